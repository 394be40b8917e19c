/*
 * Starts counting routines through StartCrt and StopCrt, then reads the counters after a few
 * frames to see which routine still runs. The handle ties the calls together. StartCrt stops the
 * routine it holds and puts the new one there, and StopCrt leaves it empty.
 */
#include "game/common/routine_extensions.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

// Counts frames until stopped.
engine::Routine Tick(int* ticks) {
  for (;;) {
    // Counted before the wait, so a started routine shows 1 at once and one more per frame: 1 + 2
    // = 3 after two frames.
    ++*ticks;
    co_yield engine::NextFrame{};
  }
}

struct Button : engine::Component {};

class RoutineExtensionsTest : public support::EngineTest {
 protected:
  Button* button = engine::GameObject::Create("Button")->AddComponent<Button>();
  engine::Coroutine handle;
  int oldTicks = 0;
  int newTicks = 0;
};

TEST_F(RoutineExtensionsTest, StartCrtReplacesTheRoutineHeldInTheHandle) {
  RoutineExtensions::StartCrt(button, handle, Tick(&oldTicks));
  RoutineExtensions::StartCrt(button, handle, Tick(&newTicks));
  Frames(2);
  EXPECT_EQ(oldTicks, 1);  // ran up to its first wait, then stopped
  EXPECT_EQ(newTicks, 3);
  EXPECT_TRUE(handle.Running());
}

TEST_F(RoutineExtensionsTest, StartCrtOnAnInactiveObjectStopsTheOldRoutineAndStartsNothing) {
  RoutineExtensions::StartCrt(button, handle, Tick(&oldTicks));
  engine::GameObject* parent = engine::GameObject::Create("Panel");
  button->transform()->SetParent(parent->transform());
  parent->SetActive(false);  // inactive in the scene, though active itself
  RoutineExtensions::StartCrt(button, handle, Tick(&newTicks));
  EXPECT_FALSE(static_cast<bool>(handle));
  // Active again for two frames, to show that the new routine was dropped and not merely put off.
  parent->SetActive(true);
  Frames(2);
  EXPECT_EQ(oldTicks, 1);
  EXPECT_EQ(newTicks, 0);
}

TEST_F(RoutineExtensionsTest, StopCrtStopsAndClearsTheHandle) {
  RoutineExtensions::StartCrt(button, handle, Tick(&oldTicks));
  RoutineExtensions::StopCrt(button, handle);
  EXPECT_FALSE(static_cast<bool>(handle));
  RoutineExtensions::StopCrt(button, handle);  // already empty: nothing
  Frames(2);
  EXPECT_EQ(oldTicks, 1);
}

}  // namespace
}  // namespace game
