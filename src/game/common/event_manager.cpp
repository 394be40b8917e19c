#include "game/common/event_manager.h"

#include <unordered_map>

#include "engine/base/delegate_list.h"

namespace game {
namespace {

using HandlerList = engine::DelegateList<void(std::any)>;

// An identifier is entered at its first subscription; an emptied list stays.
std::unordered_map<EventID, HandlerList>& Events() {
  static std::unordered_map<EventID, HandlerList> _events;
  return _events;
}

}  // namespace

void EventManager::Resgister(EventID eventID, Action action) { Events()[eventID].Add(std::move(action)); }

void EventManager::UnResgister(EventID eventID, const Action& action) {
  auto& events = Events();
  if (auto it = events.find(eventID); it != events.end()) it->second.Remove(action);
}

void EventManager::Emit(EventID eventID, const std::any& obj) {
  auto& events = Events();
  auto it = events.find(eventID);
  if (it == events.end()) return;
  // Invoke calls a snapshot, so handlers may subscribe and unsubscribe during the emission.
  it->second.Invoke(obj);
}

std::size_t EventManager::Count(EventID eventID) {
  auto& events = Events();
  auto it = events.find(eventID);
  return it == events.end() ? 0 : it->second.Size();
}

void EventManager::Reset() { Events().clear(); }

}  // namespace game
