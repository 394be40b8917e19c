// Finding what a person can press and read: matching by text or name, the top-most of several,
// covered and disabled buttons, and visible texts (not faded, hidden or clipped away).
#include "game/sim/screen_buttons.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "game/popup/ui_factory.h"
#include "support/ui_fixture.h"

namespace game {
namespace {

// Builds small screens on one canvas. Drawing order follows creation order here, so the order of
// the calls in a test decides what lies on top.
class ScreenButtonsTest : public support::UiTest {
 protected:
  ScreenButtonsTest() : canvas(MakeCanvas("Canvas")) {}
  // Every button is 160 by 60, so those placed 300 apart do not overlap. Without a parent it goes
  // straight on the canvas.
  engine::GameObject* Button(const std::string& name, const std::string& text, engine::Vector2 at,
                             engine::GameObject* parent = nullptr) {
    return UiFactory::MakeButton(name, parent ? parent : canvas, text, {160, 60}, at)->gameObject();
  }
  engine::GameObject* canvas;
};

TEST_F(ScreenButtonsTest, PressesTheTopMostButtonWithThatTextOrName) {
  engine::GameObject* first = Button("BtnFirst", "OK", {-300, 0});
  engine::GameObject* second = Button("BtnSecond", "OK", {300, 0});
  // The two do not overlap; the second wins because it was created later and is drawn later.
  EXPECT_EQ(ScreenButtons::Find("OK"), second);
  EXPECT_EQ(ScreenButtons::Find("BtnFirst"), first);
  EXPECT_EQ(ScreenButtons::Find("ok"), nullptr) << "labels match exactly";
  second->SetActive(false);
  EXPECT_EQ(ScreenButtons::Find("OK"), first);
}

TEST_F(ScreenButtonsTest, ACoveredOrDisabledButtonCannotBePressedAndTheMessageSaysWhatCan) {
  Button("BtnPlay", "PLAY", {0, 200});
  engine::GameObject* covered = Button("BtnBuy", "BUY", {-300, 0});
  // Created after BtnBuy at the same position, and 400 by 200 against 160 by 60, so it hides the
  // whole button from a press.
  UiFactory::Panel("Cover", canvas, {400, 200}, {-300, 0}, UiFactory::kPanel);
  engine::GameObject* locked = Button("BtnLocked", "LOCKED", {300, 0});
  locked->GetComponent<engine::Button>()->SetInteractable(false);

  EXPECT_EQ(ScreenButtons::Find("BUY"), nullptr);
  EXPECT_EQ(ScreenButtons::Find("LOCKED"), nullptr);
  EXPECT_EQ(ScreenButtons::WhyNot("BUY"),
            "no button \"BUY\" can be pressed (it is there but disabled or covered); buttons on screen: "
            "\"PLAY\" (BtnPlay)");
  // An inactive button is not on screen at all, so the hint about being disabled or covered must
  // go from the message.
  covered->SetActive(false);
  EXPECT_EQ(ScreenButtons::WhyNot("BUY"), "no button \"BUY\" can be pressed; buttons on screen: \"PLAY\" (BtnPlay)");
}

TEST_F(ScreenButtonsTest, AButtonIsNotNamedByTheTextOfAButtonInsideIt) {
  engine::GameObject* row = Button("Row", "BUY", {0, 0});
  row->GetComponent<engine::RectTransform>()->SetSizeDelta({600, 120});
  // The row spans -300 to 300 and the inner button 140 to 300, so the row's middle stays free to
  // press. If the row also took its child's text, INFO would find the row although the button of
  // that name is disabled.
  engine::GameObject* info = Button("BtnInfo", "INFO", {220, 0}, row);
  info->GetComponent<engine::Button>()->SetInteractable(false);
  EXPECT_EQ(ScreenButtons::Find("INFO"), nullptr);
  EXPECT_EQ(ScreenButtons::Find("BUY"), row);
}

TEST_F(ScreenButtonsTest, OnlyDrawnOpaqueTextsAreVisible) {
  UiFactory::Label("Map", canvas, "MAP 3", {200, 40}, {0, 300}, 24);
  engine::Text* faded = UiFactory::Label("Faded", canvas, "VICTORY", {200, 40}, {0, 0}, 24);
  engine::Text* hidden = UiFactory::Label("Hidden", canvas, "DEFEAT", {200, 40}, {0, -100}, 24);
  engine::GameObject* viewport = UiFactory::Element("Viewport", canvas, {200, 100}, {300, 0});
  // The viewport is 100 high, reaching 50 each way from its middle. ROW 2 lies from -120 to -80,
  // wholly outside, so the mask clips all of it.
  viewport->AddComponent<engine::RectMask2D>();
  UiFactory::Label("Shown", viewport, "ROW 1", {200, 40}, {0, 0}, 24);
  UiFactory::Label("Scrolled", viewport, "ROW 2", {200, 40}, {0, -100}, 24);
  faded->SetAlpha(0);
  hidden->gameObject()->SetActive(false);
  EXPECT_TRUE(ScreenButtons::ShowsText("ROW 1"));
  EXPECT_FALSE(ScreenButtons::ShowsText("ROW 2")) << "scrolled out of its viewport";
  EXPECT_TRUE(ScreenButtons::ShowsText("MAP 3"));
  // Part of a text is enough here, as AP is found in MAP 3, whereas a button's label must match in
  // full.
  EXPECT_TRUE(ScreenButtons::ShowsText("AP"));
  EXPECT_FALSE(ScreenButtons::ShowsText("VICTORY"));
  EXPECT_FALSE(ScreenButtons::ShowsText("DEFEAT"));
}

}  // namespace
}  // namespace game
