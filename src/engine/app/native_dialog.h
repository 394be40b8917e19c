#pragma once
// A modal yes/no dialog (title, message, two buttons) shown by the platform. Show() queues the
// dialog; the front end draws the oldest pending one and reports the button pressed with
// Answer(). Headless runs and tests set a scripted answer instead: every dialog pending then is
// answered with it on the next frame.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class NativeDialog {
 public:
  using Callback = std::function<void(bool yes)>;

  struct Request {
    int id = 0;
    std::string title;
    std::string message;
    std::string yesText;
    std::string noText;
  };

  /// Queues a dialog; `callback` gets true for the yes button, false for the no button.
  static void Show(std::string title, std::string message, std::string yesText, std::string noText, Callback callback);

  /// The oldest unanswered dialog, or null.
  [[nodiscard]] static const Request* Pending();
  [[nodiscard]] static std::size_t PendingCount();
  /// Answers the oldest pending dialog (it leaves the queue before its callback runs); false
  /// when none is pending.
  static bool Answer(bool yes);

  /// With a value, pending dialogs and those shown later are answered with it on the next frame;
  /// nothing leaves them for Answer().
  static void SetScriptedAnswer(std::optional<bool> answer);
  [[nodiscard]] static std::optional<bool> ScriptedAnswer();

  /// Drops every pending dialog unanswered and the scripted answer (tests).
  static void Reset();

 private:
  static void ScheduleScriptedAnswer(int id);
  static bool AnswerById(int id, bool yes);
};

}  // namespace engine
