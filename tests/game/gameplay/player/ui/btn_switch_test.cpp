/*
 * Checks a switch whose knob slides between stops. Choosing an index stores it and raises onSwitch
 * at once, while the knob follows over half a second of unscaled time. An index without a stop is
 * logged as an error and leaves the state alone.
 */
#include "game/gameplay/player/ui/btn_switch.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/log.h"
#include "engine/loop/time.h"
#include "support/ui_fixture.h"

namespace game {
namespace {

class BtnSwitchTest : public support::UiTest {
 protected:
  BtnSwitchTest() {
    engine::GameObject* track = MakeElement("Switch", MakeCanvas("Canvas"), {}, {300, 60});
    sw = track->AddComponent<BtnSwitch>();
    // The stops sit at x = -100, 0 and 100 for indices 0 to 2, and the knob starts on the first.
    for (float x : {-100.f, 0.f, 100.f}) sw->buttonSwitchs.push_back(MakeElement("Stop", track, {x, 0}, {90, 60}));
    sw->btnSwitch = MakeElement("Knob", track, {-100, 0}, {80, 50})->transform();
    sw->onSwitch.AddListener({this, "seen", [this](int index) { seen.push_back(index); }});
  }
  [[nodiscard]] float KnobX() const { return sw->btnSwitch->LocalPosition().x; }

  BtnSwitch* sw = nullptr;
  std::vector<int> seen;
};

TEST_F(BtnSwitchTest, SettingTheIndexSlidesTheKnobInHalfARealSecondAndRaisesTheEvent) {
  engine::Time::SetTimeScale(0);
  sw->SetIndex(2);
  EXPECT_EQ(sw->index(), 2);
  EXPECT_EQ(seen, std::vector<int>{2});
  RunFor(0.25);
  EXPECT_GT(KnobX(), -100);
  EXPECT_LT(KnobX(), 100);
  RunFor(0.3);
  EXPECT_FLOAT_EQ(KnobX(), 100);
  sw->SwitchButton(1);  // a new switch takes over from wherever the knob is
  RunFor(0.55);
  EXPECT_FLOAT_EQ(KnobX(), 0);
  EXPECT_EQ(seen, (std::vector<int>{2, 1}));
}

TEST_F(BtnSwitchTest, AnIndexWithoutAStopIsRefusedAndChangesNothing) {
  engine::LogCapture log;
  sw->SwitchButton(1);
  // -1 and 3 are the nearest values outside the valid range 0 to 2.
  for (int bad : {-1, 3}) sw->SwitchButton(bad);
  EXPECT_EQ(sw->index(), 1);
  EXPECT_EQ(seen, std::vector<int>{1});
  EXPECT_TRUE(log.ContainsError("BtnSwitch: no stop for index 3"));
}

}  // namespace
}  // namespace game
