#pragma once
// The base of every model held by a view model.
#include "engine/base/json.h"
#include "game/model/base_data.h"

namespace game {

/// A model: a reference object (held by shared pointer) with a destroyed mark. Models that
/// persist override `ToOject` / `FromObject`.
class Model : public BaseData {
 public:
  Model() = default;
  Model(const Model&) = delete;  // models have identity; listeners compare them by address
  Model& operator=(const Model&) = delete;

  /// Whether `Destroy()` has been called.
  [[nodiscard]] bool IsDestroy() const { return _isDestroy; }
  /// Marks the model destroyed; it stays usable as an object.
  void Destroy() { _isDestroy = true; }

  /// Does nothing.
  void ToOject(const engine::Json& data) override;
  /// Nothing (a JSON null).
  [[nodiscard]] engine::Json FromObject() const override;

 private:
  bool _isDestroy = false;
};

}  // namespace game
