/*
 * Checks how native dialogs are queued and answered, either by a scripted answer when a frame runs
 * or directly by the front end. Shown dialogs wait in order, and each answer goes to the oldest
 * one's callback, which notes it in a list. The queue and the script are static, so the fixture
 * resets them around each test.
 */
#include "engine/app/native_dialog.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace engine {
namespace {

class NativeDialogTest : public support::EngineTest {
 protected:
  NativeDialogTest() { NativeDialog::Reset(); }
  ~NativeDialogTest() override { NativeDialog::Reset(); }

  void ShowConfirm() {
    NativeDialog::Show("Confirm", "Leave the app?", "Continue", "Cancel", [this](bool yes) { answers.push_back(yes); });
  }
  std::vector<bool> answers;
};

TEST_F(NativeDialogTest, ScriptedAnswerComesOnTheNextFrame) {
  NativeDialog::SetScriptedAnswer(true);
  ShowConfirm();
  // Even with a script set, the callback does not run inside Show; the dialog stays pending until
  // a frame passes.
  EXPECT_TRUE(answers.empty());
  ASSERT_NE(NativeDialog::Pending(), nullptr);
  EXPECT_EQ(NativeDialog::Pending()->yesText, "Continue");
  Frames(1);
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  EXPECT_EQ(NativeDialog::Pending(), nullptr);
  Frames(2);
  EXPECT_EQ(answers.size(), 1u) << "answered once";
}

TEST_F(NativeDialogTest, ScriptingLaterAnswersWhatIsPendingAndDialogsShownByCallbacksWaitAFrame) {
  // The callback shows another dialog while being answered. That one must wait for the next frame,
  // so the answers grow by one per frame: {false}, then {false, false}.
  NativeDialog::Show("First", "", "Yes", "No", [this](bool yes) {
    answers.push_back(yes);
    ShowConfirm();
  });
  Frames(2);
  EXPECT_TRUE(answers.empty()) << "without a script, dialogs wait for the front end";
  NativeDialog::SetScriptedAnswer(false);
  Frames(1);
  EXPECT_EQ(answers, (std::vector<bool>{false}));
  EXPECT_EQ(NativeDialog::PendingCount(), 1u);
  Frames(1);
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

TEST_F(NativeDialogTest, FrontEndAnswersTheOldestFirst) {
  ShowConfirm();
  // Pushes two entries whatever the answer, so the list shows which callback ran: one false from
  // the first dialog, two trues from this one.
  NativeDialog::Show("Second", "", "Yes", "No", [this](bool) {
    answers.push_back(true);
    answers.push_back(true);
  });
  EXPECT_EQ(NativeDialog::PendingCount(), 2u);
  EXPECT_EQ(NativeDialog::Pending()->title, "Confirm");
  EXPECT_TRUE(NativeDialog::Answer(false));
  EXPECT_EQ(NativeDialog::Pending()->title, "Second");
  EXPECT_TRUE(NativeDialog::Answer(true));
  // Nothing is pending any more, so the answer is refused and no callback runs.
  EXPECT_FALSE(NativeDialog::Answer(true));
  EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
}

}  // namespace
}  // namespace engine
