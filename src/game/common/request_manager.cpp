/*
 * Keeps the handler table in a function-local static, built at first use, so a registration made
 * while other statics are being initialised already finds it. Nothing here takes a lock.
 */
#include "game/common/request_manager.h"

#include <unordered_map>

namespace game {
namespace {

std::unordered_map<RequestID, RequestManager::Action>& Handlers() {
  static std::unordered_map<RequestID, RequestManager::Action> _events;
  return _events;
}

}  // namespace

void RequestManager::Register(RequestID requestID, Action action) {
  // Assigning over an existing entry makes the last registration win; a plain insert would keep
  // the old handler.
  Handlers().insert_or_assign(requestID, std::move(action));
}

void RequestManager::UnRegister(RequestID requestID) { Handlers().erase(requestID); }

bool RequestManager::HasHandler(RequestID requestID) { return Handlers().contains(requestID); }

std::optional<RequestManager::Action> RequestManager::Find(RequestID requestID) {
  auto& handlers = Handlers();
  auto it = handlers.find(requestID);
  if (it == handlers.end()) return std::nullopt;
  return it->second;
}

void RequestManager::Reset() { Handlers().clear(); }

}  // namespace game
