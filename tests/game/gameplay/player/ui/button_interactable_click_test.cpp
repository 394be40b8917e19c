/*
 * Checks the component that answers taps on a button that is not interactable. It sits on the same
 * object as the button and has its own onClick. Depending on Interactable, a tap reaches either
 * the handler, with a click sound, or the button's own listener, not both.
 */
#include "game/gameplay/player/ui/button_interactable_click.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/common/game_sounds.h"
#include "game/common/pool_manager.h"
#include "support/popup_fixture.h"

namespace game {
namespace {

class ButtonInteractableClickTest : public support::PopupTest {
 protected:
  ButtonInteractableClickTest() {
    engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    BuildAudioManager(nullptr);
    engine::GameObject* go = MakeElement("BtnLocked", canvas(), {0, -200}, {200, 80});
    go->AddComponent<engine::Image>();
    button = go->AddComponent<engine::Button>();
    button->onClick.AddListener({this, "own", [this] { ++ownClicks; }});
    // Added after the Button, which the handler is expected to find on its own object without
    // being assigned.
    handler = go->AddComponent<ButtonInteractableClick>();
    handler->onClick.AddListener({this, "locked", [this] { ++lockedClicks; }});
    Frames(1);
  }
  int Clicks() const {
    int n = 0;
    // The comparison adds 1 for each played clip named "click" and 0 for others.
    for (const auto& r : audio().Played()) n += r.clip == "click";
    return n;
  }
  void TapButton() { support::ClickScreenPoint(CentreOf(button->gameObject())); }

  engine::Button* button = nullptr;
  ButtonInteractableClick* handler = nullptr;
  int ownClicks = 0;
  int lockedClicks = 0;
};

TEST_F(ButtonInteractableClickTest, ATapOnAnUnclickableButtonPlaysTheClickAndRaisesItsEvent) {
  EXPECT_EQ(handler->button, button);  // found on the same object
  button->SetInteractable(false);
  TapButton();
  EXPECT_EQ(lockedClicks, 1);
  EXPECT_EQ(ownClicks, 0);
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(ButtonInteractableClickTest, ATapOnAClickableButtonIsLeftToTheButton) {
  TapButton();
  EXPECT_EQ(ownClicks, 1);
  EXPECT_EQ(lockedClicks, 0);
  EXPECT_EQ(Clicks(), 0);
}

}  // namespace
}  // namespace game
