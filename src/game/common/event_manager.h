#pragma once
// The process-wide publish/subscribe bus of the battle's life cycle.
#include <any>

#include "engine/base/delegate.h"
#include "game/common/event_id.h"

namespace game {

/// Publish/subscribe bus keyed by `EventID`. Any number of handlers per identifier, called
/// synchronously in subscription order when the identifier is emitted. Handlers are identified by
/// owner and operation, so a freshly built handler removes an earlier subscription. The table
/// lives from first use to the end of the process and is never cleared by the game.
class EventManager {
 public:
  /// An event handler; it receives the event's payload (empty when there is none).
  using Action = engine::Delegate<void(std::any)>;

  EventManager() = delete;

  /// Appends `action` to the identifier's list; subscribing an equal handler twice calls it twice.
  static void Resgister(EventID eventID, Action action);
  /// Removes the last handler equal to `action` from the identifier's list, if there is one.
  static void UnResgister(EventID eventID, const Action& action);
  /// Calls every handler of the identifier, in subscription order, with `obj`. Works on the list
  /// as it was when the emission began. An error thrown by a handler stops the emission and
  /// reaches the caller.
  static void Emit(EventID eventID, const std::any& obj = {});

  /// Number of handlers subscribed to the identifier.
  [[nodiscard]] static std::size_t Count(EventID eventID);
  /// Forgets every subscription (tests and tools only; the game never clears the bus).
  static void Reset();
};

}  // namespace game
