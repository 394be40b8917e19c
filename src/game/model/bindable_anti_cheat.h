#pragma once
// An observable value that never sits in memory in plain form.
#include <string>

#include "game/model/bindable.h"
#include "sdk/modules/profile/obscured_value.h"

namespace game {

/// A `Bindable` whose value lives in the SDK's `ObscuredValue` (XOR-ed with a random key that
/// changes on every write) instead of in plain memory. Same contract as `Bindable`.
template <class T>
class BindableAntiCheat : public Bindable<T> {
 public:
  BindableAntiCheat() : BindableAntiCheat(T{}) {}
  /// A value converts to a new bindable holding it.
  BindableAntiCheat(T value)  // NOLINT(google-explicit-constructor): implicit on purpose
      : Bindable<T>(typename Bindable<T>::KeepValueElsewhere{}), _value(value) {}
  BindableAntiCheat(const BindableAntiCheat&) = delete;
  /// Copies the other's value into this one, keeping this one's bindings.
  BindableAntiCheat& operator=(const BindableAntiCheat& other) {
    SetValue(other.Value());
    return *this;
  }
  BindableAntiCheat& operator=(const Bindable<T>& other) {
    SetValue(other.Value());
    return *this;
  }
  BindableAntiCheat& operator=(T value) {
    SetValue(value);
    return *this;
  }

  [[nodiscard]] std::string ToString() const override { return Bindable<T>::TextOf(_value.Get()); }
  [[nodiscard]] T Value() const override { return _value.Get(); }
  void SetValue(T value) override {
    if (_value.Get() == value) return;
    _value.Set(value);
    this->OnPropertyChanged();
  }

 private:
  zunbo::ObscuredValue<T> _value;
};

}  // namespace game
