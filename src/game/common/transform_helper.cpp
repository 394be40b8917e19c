/*
 * Puts this component on the request bus in Awake and takes it off in OnDestroy, since the
 * registered delegate points at this object.
 */
#include "game/common/transform_helper.h"

#include "engine/core/transform.h"

namespace game {

void TransformHelper::Awake() {
  RequestManager::Register(RequestID, RequestManager::Action(this, &TransformHelper::Answer));
}

void TransformHelper::OnDestroy() { RequestManager::UnRegister(RequestID); }

void TransformHelper::Answer(const std::any& /*obj*/, const RequestManager::Reply& reply) { reply(transform()); }

}  // namespace game
