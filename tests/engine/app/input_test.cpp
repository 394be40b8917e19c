/*
 * Checks in which frame a key event becomes visible to components. Events are fed to Input between
 * or during frames, a reader component writes down what the key queries say in each Update, and
 * the tests compare that list frame by frame. Input is static, so the fixture resets it before and
 * after each test.
 */
#include "engine/app/input.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/loop/main_loop.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// Writes what it sees of the back key in every Update.
class BackKeyReader : public Component {
 public:
  std::vector<std::string> frames;

 protected:
  void Update() override {
    // The fixed order of the queries gives each state one spelling: a tap, which is down, up and
    // held in a single frame, reads "downupheld".
    std::string s;
    if (Input::GetKeyDown(KeyCode::Escape)) s += "down";
    if (Input::GetKeyUp(KeyCode::Escape)) s += "up";
    if (Input::GetKey(KeyCode::Escape)) s += "held";
    // A quiet frame still writes an entry, so the position in the list tells the frame.
    frames.push_back(s.empty() ? "-" : s);
  }
};

class InputTest : public support::EngineTest {
 protected:
  InputTest() {
    Input::Reset();
    reader = GameObject::Create("Reader")->AddComponent<BackKeyReader>();
  }
  ~InputTest() override { Input::Reset(); }
  BackKeyReader* reader = nullptr;
};

TEST_F(InputTest, BackKeyTapIsSeenDuringTheNextFrameOnly) {
  Frames(1);
  Input::PressBackKey();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "not in the frame that already ran";
  Frames(2);
  EXPECT_EQ(reader->frames, (std::vector<std::string>{"-", "downupheld", "-"}));
}

TEST_F(InputTest, PressDuringAFrameIsSeenInTheFollowingOne) {
  // The press happens while frame 1 runs, so the reader has "-" for that frame and the tap in
  // frame 2.
  const int hook = MainLoop::AddFrameHook([] {
    if (Time::FrameCount() == 1) Input::PressBackKey();
  });
  Frames(3);
  MainLoop::RemoveFrameHook(hook);
  EXPECT_EQ(reader->frames, (std::vector<std::string>{"-", "downupheld", "-"}));
}

TEST_F(InputTest, HeldKeyIsDownOnceThenHeldUntilReleased) {
  Input::KeyDownEvent(KeyCode::Escape);
  Frames(2);
  // The repeat must not count as a new press: the third entry stays "held", not "downheld".
  Input::KeyDownEvent(KeyCode::Escape);  // key repeat while held
  Frames(1);
  Input::KeyUpEvent(KeyCode::Escape);
  Frames(2);
  EXPECT_EQ(reader->frames, (std::vector<std::string>{"downheld", "held", "held", "up", "-"}));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
}

TEST_F(InputTest, AKeyReportedBeforeTheLoopIsResetIsNotSeenWhenTheNewCountReachesItsFrame) {
  Frames(3);
  Input::PressBackKey();                 // stamped for frame 4
  Input::KeyDownEvent(KeyCode::Return);  // held from frame 4
  MainLoop::Reset();                     // the frame count starts again at 0
  reader = GameObject::Create("Reader")->AddComponent<BackKeyReader>();
  // Five frames carry the new count past 4, where a leftover stamp would show up as the fourth
  // entry.
  Frames(5);
  EXPECT_EQ(reader->frames, (std::vector<std::string>(5, "-")));
  EXPECT_FALSE(Input::GetKey(KeyCode::Return));
}

}  // namespace
}  // namespace engine
