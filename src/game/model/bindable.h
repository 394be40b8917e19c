#pragma once
// An observable value that writes its text into bound text widgets and calls bound callbacks.
#include <array>
#include <charconv>
#include <concepts>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/delegate_list.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace game {

/// One observable value. A change (a write of a different value) sets the text of every bound
/// widget that still exists, drops the widgets found destroyed, then calls the bound callbacks in
/// binding order with the new value. Writing the value already held does nothing.
///
/// Widgets are kept in three lists, updated in this order: plain texts, rich texts outside any
/// canvas (world space) and rich texts on a canvas; a widget's list is chosen when it is bound.
template <class T>
class Bindable {
 public:
  /// A change callback; it receives the new value.
  using Action = engine::Delegate<void(T)>;

  Bindable() : Bindable(T{}) {}
  /// A value converts to a new bindable holding it.
  Bindable(T value) : _value(std::move(value)) {}  // NOLINT(google-explicit-constructor): implicit on purpose
  Bindable(const Bindable&) = delete;              // bindings belong to one object; copy values with `=`
  /// Copies the other's value into this one, keeping this one's bindings (and notifying them).
  Bindable& operator=(const Bindable& other) {
    SetValue(other.Value());
    return *this;
  }
  /// Writes a value, as `SetValue`.
  Bindable& operator=(T value) {
    SetValue(std::move(value));
    return *this;
  }
  virtual ~Bindable() = default;

  /// Text form of the value: decimal digits for integers, "True"/"False" for booleans.
  [[nodiscard]] virtual std::string ToString() const { return TextOf(_value); }
  /// The current value.
  [[nodiscard]] virtual T Value() const { return _value; }
  /// Stores the value and notifies, unless it equals the current one.
  virtual void SetValue(T value) {
    if (_value == value) return;
    _value = std::move(value);
    OnPropertyChanged();
  }
  /// Reads the value.
  operator T() const { return Value(); }  // NOLINT(google-explicit-constructor): implicit on purpose

  /// Binds a text widget and sets its text at once.
  void OnBind(engine::Text* text) {
    if (text == nullptr) return;
    _texts[static_cast<std::size_t>(KindOf(*text))].emplace_back(text);
    text->SetText(ToString());
  }
  /// Removes the first binding of the widget.
  void UnBind(engine::Text* text) {
    for (auto& list : _texts) {
      for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == text) {
          list.erase(it);
          return;
        }
      }
    }
  }
  /// Appends a callback. It is not called now: callers call their handler once themselves.
  void OnBind(Action action) { _actionBind.Add(std::move(action)); }
  /// Removes the last callback equal to `action` (same owner and operation).
  void UnBind(const Action& action) { _actionBind.Remove(action); }

  /// Updates the widgets (dropping destroyed ones) and calls the callbacks with the value. An
  /// error thrown by a callback stops the notification there and reaches the writer.
  void OnPropertyChanged() {
    std::string text;
    bool textReady = false;
    for (auto& list : _texts) {
      std::size_t kept = 0;
      for (std::size_t i = 0; i < list.size(); ++i) {
        engine::Text* widget = list[i].get();
        if (widget == nullptr || widget->IsDestroyed()) continue;  // noted: dropped below
        if (!textReady) {
          text = ToString();
          textReady = true;
        }
        widget->SetText(text);
        if (kept != i) list[kept] = list[i];
        ++kept;
      }
      list.resize(kept);
    }
    if (!_actionBind.Empty()) _actionBind.Invoke(Value());
  }

  /// Number of bound widgets (destroyed ones are counted until the next change).
  [[nodiscard]] std::size_t TextCount() const {
    std::size_t n = 0;
    for (const auto& list : _texts) n += list.size();
    return n;
  }
  /// Number of bound callbacks.
  [[nodiscard]] std::size_t ActionCount() const { return _actionBind.Size(); }

 protected:
  /// For kinds that keep the value elsewhere: the plain slot stays at `T{}`.
  struct KeepValueElsewhere {};
  explicit Bindable(KeepValueElsewhere) {}

  /// The text form of a value.
  [[nodiscard]] static std::string TextOf(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
      std::array<char, 64> buf{};
      auto result = std::to_chars(buf.data(), buf.data() + buf.size(), value);
      return std::string(buf.data(), result.ptr);
    } else if constexpr (std::is_enum_v<T>) {
      return TextOf(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string>) {
      return std::string(value);
    } else {
      std::ostringstream out;
      out << value;
      return out.str();
    }
  }

 private:
  enum class TextKind : std::size_t { Plain = 0, RichWorld = 1, RichUI = 2 };

  static TextKind KindOf(const engine::Text& text) {
    if (!text.RichText()) return TextKind::Plain;
    return text.gameObject()->GetComponentInParent<engine::Canvas>() ? TextKind::RichUI : TextKind::RichWorld;
  }

  std::array<std::vector<engine::WeakRef<engine::Text>>, 3> _texts;
  engine::DelegateList<void(T)> _actionBind;
  T _value{};
};

}  // namespace game
