#pragma once
// A list of models that announces every addition and removal.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/delegate_list.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "game/model/base_data.h"
#include "game/model/binding_status.h"
#include "game/model/model.h"

namespace game {

/// An ordered list of models of kind `T` (a `Model` that can be made without arguments) whose
/// callbacks hear each `Add` and `Remove`. No model in the list is marked destroyed. `T` may be
/// incomplete where the class is only named; it must be complete where members are used.
template <class T>
class ViewModelsBase : public BaseData {
 public:
  using ModelPtr = std::shared_ptr<T>;
  /// A change callback: the model and what happened to it.
  using Action = engine::Delegate<void(ModelPtr, BindingStatus)>;

  ViewModelsBase() {
    static_assert(std::derived_from<T, Model>, "view models hold models");
    static_assert(std::default_initializable<T>, "view models make their models without arguments");
  }
  ViewModelsBase(const ViewModelsBase&) = delete;  // listeners are bound to one instance
  ViewModelsBase& operator=(const ViewModelsBase&) = delete;

  /// The list itself, for reading and iterating; change it only through the operations below.
  [[nodiscard]] virtual const std::vector<ModelPtr>& GetModels() const { return models; }

  /// Appends the model (duplicates are not checked) and announces it as `Add`.
  virtual void AddModel(ModelPtr model) {
    models.push_back(model);
    ++version;
    Notication(model, BindingStatus::Add);
  }

  /// Unless the model is already marked destroyed (or null): removes its first occurrence, marks
  /// it destroyed and announces it as `Remove`, also when it was not in the list.
  virtual void RemoveModel(ModelPtr model) {  // by value: `model` may be an element of the list
    if (!model || model->IsDestroy()) return;
    if (auto it = std::find(models.begin(), models.end(), model); it != models.end()) {
      models.erase(it);
      ++version;
    }
    model->Destroy();
    Notication(model, BindingStatus::Remove);
  }

  /// Empties the list without a notice and without marking the models destroyed.
  virtual void Clear() {
    models.clear();
    ++version;
  }

  /// Appends a callback; the current models are not replayed to it.
  virtual void OnBind(Action callback) { _action.Add(std::move(callback)); }
  /// Removes the last callback equal to `callback` (same owner and operation).
  virtual void Unbind(const Action& callback) { _action.Remove(callback); }

  /// Calls every callback in binding order with the model and the status. An error thrown by a
  /// callback stops the notice there and reaches the caller.
  virtual void Notication(ModelPtr model, BindingStatus status) { _action.Invoke(model, status); }

  /// Fills the list from a JSON array, one new model per element (its own `ToOject`), without
  /// notices. Anything but an array is logged and ignored.
  void ToOject(const engine::Json& data) override {
    if (!data.is_array()) {
      engine::Log::Error("ViewModel: expected a JSON array, got " + std::string(data.type_name()));
      return;
    }
    for (const auto& element : data) {
      auto model = std::make_shared<T>();
      model->ToOject(element);
      models.push_back(std::move(model));
    }
    ++version;
  }

  /// A JSON array of each model's `FromObject()`, in list order.
  [[nodiscard]] engine::Json FromObject() const override {
    engine::Json array = engine::Json::array();
    for (const auto& model : models) array.push_back(model->FromObject());
    return array;
  }

  /// Number of bound callbacks.
  [[nodiscard]] std::size_t ActionCount() const { return _action.Size(); }
  /// Counts the changes to the list (additions, removals, clears, loads), so a reader can tell it
  /// is unchanged without walking it.
  [[nodiscard]] std::uint64_t Version() const { return version; }

 protected:
  std::vector<ModelPtr> models;
  std::uint64_t version = 0;  // bumped by every change to `models`

 private:
  engine::DelegateList<void(ModelPtr, BindingStatus)> _action;
};

}  // namespace game
