/*
 * Keeps unanswered dialogs in a queue, oldest first, and routes each answer through AnswerById().
 * The front end reads Pending() and calls Answer(), while a scripted answer arrives through a
 * scheduler wait that carries the dialog's id. Show() schedules that wait when a script is set,
 * and SetScriptedAnswer() does so for dialogs already queued.
 */
#include "engine/app/native_dialog.h"

#include <algorithm>
#include <deque>

#include "engine/base/log.h"
#include "engine/loop/scheduler.h"

namespace engine {
namespace {
struct Entry {
  NativeDialog::Request request;
  NativeDialog::Callback callback;
};
struct DialogState {
  std::deque<Entry> pending;
  std::optional<bool> scripted;
  int next_id = 1;
};
DialogState& S() {
  static DialogState state;
  return state;
}
}  // namespace

void NativeDialog::Show(std::string title, std::string message, std::string yesText, std::string noText,
                        Callback callback) {
  auto& s = S();
  const int id = s.next_id++;
  // Logged before title is moved into the request below.
  Log::Info("Dialog: " + title);
  s.pending.push_back(Entry{Request{id, std::move(title), std::move(message), std::move(yesText), std::move(noText)},
                            std::move(callback)});
  if (s.scripted) ScheduleScriptedAnswer(id);
}

const NativeDialog::Request* NativeDialog::Pending() {
  return S().pending.empty() ? nullptr : &S().pending.front().request;
}

std::size_t NativeDialog::PendingCount() { return S().pending.size(); }

bool NativeDialog::Answer(bool yes) {
  if (S().pending.empty()) return false;
  return AnswerById(S().pending.front().request.id, yes);
}

bool NativeDialog::AnswerById(int id, bool yes) {
  auto& pending = S().pending;
  auto it = std::find_if(pending.begin(), pending.end(), [id](const Entry& e) { return e.request.id == id; });
  if (it == pending.end()) return false;
  // Taken out of the queue before the callback runs, because a callback that calls Show() changes
  // the deque and would invalidate the iterator.
  Entry entry = std::move(*it);
  pending.erase(it);
  Log::Info(std::string("Dialog: ") + entry.request.title + " answered " +
            (yes ? entry.request.yesText : entry.request.noText));
  if (entry.callback) entry.callback(yes);
  return true;
}

void NativeDialog::SetScriptedAnswer(std::optional<bool> answer) {
  S().scripted = answer;
  if (!answer) return;
  for (const Entry& e : S().pending) ScheduleScriptedAnswer(e.request.id);
}

std::optional<bool> NativeDialog::ScriptedAnswer() { return S().scripted; }

void NativeDialog::ScheduleScriptedAnswer(int id) {
  // Each dialog is answered by id, so a dialog answered meanwhile (by hand or by an earlier
  // schedule) is not answered twice, and dialogs shown by a callback wait for the frame after.
  Scheduler::Add(Scheduler::Make(WaitKind::NextFrame, 0, [id](bool cancelled) {
    // The script is read when the wait ends, not when it was made: set to true and then to false
    // before the next frame, the dialog gets false; cleared, it stays pending.
    if (cancelled || !S().scripted) return;
    AnswerById(id, *S().scripted);
  }));
}

void NativeDialog::Reset() { S() = DialogState{}; }

}  // namespace engine
