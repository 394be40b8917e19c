#pragma once
// What the two offerwall wrappers share: one live wrapper per run on a persistent object, and a
// start-up that waits for the login (looking every 0.91 s), then connects the service when the
// profile carries its settings.
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace zunbo {

class ZunboUser;

class OfferwallWrapper : public engine::Component {
 public:
  /// Seconds between looks at the login state while waiting for it.
  static constexpr double kLoginPollSeconds = 0.91;

  /// The service was connected for the current profile.
  bool IsPrepared = false;

  /// Unprepares, waits until the player is logged in, then connects when the profile has the
  /// service's settings (and only then is prepared). While a wait for the login runs, a new
  /// call joins it.
  void Init();

 protected:
  /// Whether the profile carries the service's settings.
  [[nodiscard]] virtual bool HasSettings(const ZunboUser& user) const = 0;
  /// Connects the service for the profile.
  virtual void Connect(const ZunboUser& user) = 0;

  /// At creation: becomes the live wrapper in `live` and survives scene loads, or, when another
  /// one lives, destroys its own object and returns false.
  template <class T>
  bool TakeInstance(T*& live) {
    if (live && live != this) {
      duplicate_ = true;
      engine::GameObject::Destroy(gameObject());
      return false;
    }
    live = static_cast<T*>(this);
    if (!gameObject()->Parent()) engine::GameObject::DontDestroyOnLoad(gameObject());
    return true;
  }
  /// Takes the handler off the list and, when `add`, puts it on again: never twice.
  template <class List, class Handler>
  static void Resubscribe(List& list, const Handler& handler, bool add) {
    list -= handler;
    if (add) list += handler;
  }

  /// This wrapper destroyed itself at creation because another one lives.
  bool duplicate_ = false;

 private:
  engine::Task<> InitAsync();

  engine::Task<> init_task_;
};

}  // namespace zunbo
