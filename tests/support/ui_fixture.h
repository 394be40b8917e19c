#pragma once
// A fresh engine for UI tests, on the default 1280 x 720 screen, with helpers that build elements.
#include "engine/app/screen.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace support {

class UiTest : public EngineTest {
 protected:
  UiTest() { engine::Screen::Reset(); }
  ~UiTest() override { engine::Screen::Reset(); }

  /// A root canvas covering the screen.
  static engine::GameObject* MakeCanvas(const char* name, int sort_order = 0) {
    auto* go = engine::GameObject::Create(name);
    go->AddComponent<engine::Canvas>()->SetSortOrder(sort_order);
    return go;
  }
  /// An element of the given size, anchored at its parent's centre.
  static engine::GameObject* MakeElement(const char* name, engine::GameObject* parent, engine::Vector2 position,
                                         engine::Vector2 size) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
  }
  static engine::RectTransform* Rt(engine::GameObject* go) { return go->GetComponent<engine::RectTransform>(); }
};

}  // namespace support
