#pragma once
// A view model with one process-wide instance.
#include "game/viewmodel/view_models_base.h"

namespace game {

/// A `ViewModelsBase` of `T` with one shared instance, made at the first request of `Instance()`
/// and kept to the end of the process. Other instances may be made (tests, tools).
template <class T>
class SharedViewModel : public ViewModelsBase<T> {
 public:
  /// The shared instance.
  [[nodiscard]] static SharedViewModel& Instance() {
    static SharedViewModel instance;
    return instance;
  }
};

}  // namespace game
