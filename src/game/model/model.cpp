/*
 * Persistence defaults for models that store nothing: loads are ignored, null is saved.
 */
#include "game/model/model.h"

namespace game {

void Model::ToOject(const engine::Json& /*data*/) {}

engine::Json Model::FromObject() const { return nullptr; }

}  // namespace game
