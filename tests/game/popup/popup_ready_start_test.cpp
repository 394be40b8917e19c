/*
 * Drives the get-ready popup through real seconds and watches what it gives back: the slider, the
 * start event and the optional callback. The fixture counts the event, Open hands the popup the
 * event with the callback, and RunFor moves time on until the bar is full.
 */
#include "game/popup/popup_ready_start.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <vector>

#include "engine/loop/time.h"
#include "engine/ui/slider.h"
#include "game/popup/popup_id.h"
#include "support/popup_fixture.h"

namespace game {
namespace {

using ID = Constans::PopupID;

class PopupReadyStartTest : public support::PopupTest {
 protected:
  PopupReadyStartTest() {
    EventManager::Resgister(EventID::OnStartGame, {this, "start", [this](std::any) { ++started; }});
  }
  void Open(std::any callback) {
    popups().ShowPopup(ID::PopupReadyStart, std::vector<std::any>{EventID::OnStartGame, std::move(callback)});
  }
  float Bar() const { return Part(ID::PopupReadyStart, "Slider")->GetComponent<engine::Slider>()->Value(); }
  int started = 0;
};

TEST_F(PopupReadyStartTest, TheBarFillsForSevenSecondsOfGameTimeThenStartsTheGame) {
  struct Case {
    float scale;
    double realSeconds;  // until the bar is full
  };
  // Seven game seconds at scale 2 take 7 / 2 = 3.5 real seconds. The checks bracket that moment,
  // at 3.4 s and then 3.6 s.
  for (const Case& c : {Case{1, 7.0}, Case{2, 3.5}}) {
    SCOPED_TRACE(c.scale);
    started = 0;
    int calls = 0;
    engine::Time::SetTimeScale(c.scale);
    Open(std::function<void()>([&calls] { ++calls; }));
    EXPECT_FLOAT_EQ(Bar(), 0);
    RunFor(c.realSeconds - 0.1);
    EXPECT_EQ(started, 0);
    EXPECT_GT(Bar(), 90);
    EXPECT_TRUE(Controller(ID::PopupReadyStart)->isShow);
    RunFor(0.2);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Controller(ID::PopupReadyStart)->isShow);
    RunFor(0.3);
    EXPECT_FALSE(Controller(ID::PopupReadyStart)->gameObject()->ActiveSelf());
  }
}

TEST_F(PopupReadyStartTest, AnEmptyCallbackOnlyRaisesTheEventAndEachShowingStartsAtZero) {
  Open(std::any{});
  RunFor(7.5);
  EXPECT_EQ(started, 1);
  // This any is not empty but holds an empty function, which would throw std::bad_function_call if
  // called, so both kinds of emptiness need a check.
  Open(std::function<void()>{});
  EXPECT_FLOAT_EQ(Bar(), 0);
  RunFor(7.5);
  EXPECT_EQ(started, 2);
}

}  // namespace
}  // namespace game
