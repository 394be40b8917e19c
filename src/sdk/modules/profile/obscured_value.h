#pragma once
// A value kept scrambled in memory, so that a memory scanner cannot find or patch it by its
// plain number: the bytes are XORed with a per-instance random key stream, and a new key is
// drawn on every write. Reading yields the plain value. Not a cryptographic protection; it
// only defeats naive searching and editing.
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace zunbo {

namespace detail {
/// A fresh 64-bit scrambling key (from a generator seeded once from the system's secure
/// source; it never touches the game's seedable random numbers).
[[nodiscard]] std::uint64_t NextObscureKey();
/// XORs the bytes with the key stream that `key` seeds.
void ObscureBytes(std::uint64_t key, char* bytes, std::size_t size);
}  // namespace detail

template <class T>
class ObscuredValue {
  static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(std::uint64_t),
                "ObscuredValue holds small plain values or std::string");

 public:
  ObscuredValue() { Set(T{}); }
  ObscuredValue(T value) { Set(value); }  // NOLINT(google-explicit-constructor): reads like its value
  ObscuredValue(const ObscuredValue& o) { Set(o.Get()); }
  ObscuredValue& operator=(const ObscuredValue& o) {
    Set(o.Get());
    return *this;
  }
  ObscuredValue& operator=(T value) {
    Set(value);
    return *this;
  }

  /// The plain value.
  [[nodiscard]] T Get() const {
    std::uint64_t bits = stored_ ^ key_;
    T value;
    std::memcpy(&value, &bits, sizeof(T));
    return value;
  }
  operator T() const { return Get(); }  // NOLINT(google-explicit-constructor)
  /// Stores the value under a new key.
  void Set(T value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(T));
    key_ = detail::NextObscureKey();
    stored_ = bits ^ key_;
  }

 private:
  std::uint64_t key_ = 0;
  std::uint64_t stored_ = 0;
};

template <>
class ObscuredValue<std::string> {
 public:
  ObscuredValue() { Set(std::string()); }
  ObscuredValue(const std::string& value) { Set(value); }  // NOLINT(google-explicit-constructor)
  ObscuredValue(const char* value) { Set(value); }         // NOLINT(google-explicit-constructor)
  ObscuredValue(const ObscuredValue& o) { Set(o.Get()); }
  ObscuredValue& operator=(const ObscuredValue& o) {
    Set(o.Get());
    return *this;
  }
  ObscuredValue& operator=(const std::string& value) {
    Set(value);
    return *this;
  }
  ObscuredValue& operator=(const char* value) {
    Set(value);
    return *this;
  }

  /// The plain text.
  [[nodiscard]] std::string Get() const {
    std::string plain = stored_;
    detail::ObscureBytes(key_, plain.data(), plain.size());
    return plain;
  }
  operator std::string() const { return Get(); }  // NOLINT(google-explicit-constructor)
  /// Stores the text under a new key.
  void Set(const std::string& value) {
    key_ = detail::NextObscureKey();
    stored_ = value;
    detail::ObscureBytes(key_, stored_.data(), stored_.size());
  }

 private:
  std::uint64_t key_ = 0;
  std::string stored_;
};

}  // namespace zunbo
