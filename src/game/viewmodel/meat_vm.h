#pragma once
// The battle's one meat model.
#include <memory>

#include "game/viewmodel/view_models_base.h"

namespace game {

/// The view model holding the one meat model (`TMeat`); not persisted.
template <class TMeat>
class MeatVMOf : public ViewModelsBase<TMeat> {
 public:
  /// The shared instance, made when first requested.
  [[nodiscard]] static MeatVMOf& Instance() {
    static MeatVMOf instance;
    return instance;
  }

  /// The first model; when the list is empty, first makes one and adds it (announced as `Add`).
  [[nodiscard]] std::shared_ptr<TMeat> Meat() {
    if (this->models.empty()) this->AddModel(std::make_shared<TMeat>());
    return this->models.front();
  }
};

class Meat;

/// The view model of the battle's `Meat`, reached as `MeatVM::Instance().Meat()`. Include the
/// `Meat` model's header to use it.
using MeatVM = MeatVMOf<Meat>;

}  // namespace game
