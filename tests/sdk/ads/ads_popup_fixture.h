#pragma once
// The SDK's ad popups on a fresh engine: templates of a popup type built by the test (a canvas
// with its input receiver, an animator and the buttons), and the popups' process-wide events and
// flags cleared around each test.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace support {

template <class Popup>
class AdsPopupTest : public EngineTest {
 protected:
  AdsPopupTest() { Clear(); }
  ~AdsPopupTest() override { Clear(); }

  /// A template root named `name` with the popup of `priority`; `build` adds the popup's own parts.
  template <class Build>
  static engine::GameObject* BuildPopup(engine::GameObject* parent, const std::string& name, int priority,
                                        Build build) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    auto* popup = root->AddComponent<Popup>();
    popup->_priority = priority;
    popup->_animator = root->AddComponent<engine::Animator>();
    popup->_closeButton = Button(root, "Close");
    popup->_getButton = Button(root, "Get");
    build(*popup, root);
    return root;
  }
  static engine::Button* Button(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
  }
  /// Counts the three events until the test ends.
  void CountEvents() {
    Popup::OnOpen += engine::Delegate<void()>(this, "open", [this] { events += "open;"; });
    Popup::OnClose += engine::Delegate<void()>(this, "close", [this] { events += "close;"; });
    Popup::OnGetReward += engine::Delegate<void()>(this, "get", [this] { events += "get;"; });
  }
  static Popup& live() { return *Popup::Instance(); }
  static engine::Animator& animator() { return *live()._animator; }
  static bool receivesInput() {
    return live().gameObject()->template GetComponent<engine::GraphicRaycaster>()->Enabled();
  }

  std::string events;

 private:
  static void Clear() {
    Popup::OnOpen.Clear();
    Popup::OnClose.Clear();
    Popup::OnGetReward.Clear();
    Popup::isShowing = false;
  }
};

}  // namespace support
