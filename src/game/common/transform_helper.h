#pragma once
// A request-bus responder that hands out its own transform.
#include <any>

#include "engine/core/component.h"
#include "game/common/request_id.h"
#include "game/common/request_manager.h"

namespace game {

/// While it exists, answers requests under its identifier with its transform
/// (`RequestManager::RequestData<engine::Transform*>(id)`); the argument is ignored.
class TransformHelper : public engine::Component {
 public:
  explicit TransformHelper(::game::RequestID requestID = {}) : RequestID(requestID) {}

  /// The identifier answered, set when the object is made.
  ::game::RequestID RequestID;

 protected:
  /// Registers the answer under `RequestID`.
  void Awake() override;
  /// Unregisters `RequestID`.
  void OnDestroy() override;

 private:
  void Answer(const std::any& obj, const RequestManager::Reply& reply);
};

}  // namespace game
