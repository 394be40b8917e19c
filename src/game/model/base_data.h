#pragma once
// The persistence interface of models and view models.
#include "engine/base/json.h"

namespace game {

/// Something the game-data store can write to JSON and fill from JSON. The names say the opposite
/// of what each operation does; they are the system's names.
class BaseData {
 public:
  virtual ~BaseData() = default;

  /// Fills the object from a JSON value.
  virtual void ToOject(const engine::Json& data) = 0;
  /// The object as a JSON value (null for "nothing").
  [[nodiscard]] virtual engine::Json FromObject() const = 0;
};

}  // namespace game
