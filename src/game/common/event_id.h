#pragma once
// Identifiers of the battle's life-cycle events on the event bus.
#include <cstdint>

namespace game {

/// What happened; the key under which `EventManager` keeps its handlers.
enum class EventID : std::int32_t {
  OnStartGame = 0,           ///< the battle starts (no payload)
  OnStopGame = 1,            ///< a base fell; the payload is the `Team` whose base fell
  OnEndGame = 2,             ///< the result is collected and the field is rebuilt (no payload)
  InternetConnected = 3,     ///< connectivity came back (payload: ProfileReloaded, see below)
  InternetDisconnected = 4,  ///< connectivity was lost (no payload)
};

/// The payload of `InternetConnected` when the announcer reloaded the profile just before: its
/// listeners then use the profile as it is instead of reloading it once more each. Any other
/// payload (or none) leaves them to reload it themselves.
struct ProfileReloaded {};

}  // namespace game
