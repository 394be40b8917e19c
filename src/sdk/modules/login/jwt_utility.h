#pragma once
// Reading and making JWT bearer tokens: payload decoding, the expiry check against an injectable
// clock, Base64url and HS256 signing.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/base/json.h"
#include "engine/crypto/crypto.h"

namespace zunbo {

/// Raised when a token is not three dot-separated parts or its payload is not JSON.
class JwtException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JwtUtility {
 public:
  /// Preference key of the stored random device id.
  static constexpr const char* DeviceIdKey = "DeviceId";

  /// The payload text of a token; nothing (after logging "Invalid JWT token") when it is not three
  /// parts. Throws JwtException when the payload does not decode to JSON.
  [[nodiscard]] static std::optional<std::string> DecodeJwt(const std::string& token);
  /// True when the payload's "exp" (Unix seconds) is strictly before now. Throws JwtException for
  /// a malformed token or a payload without a numeric "exp".
  [[nodiscard]] static bool IsTokenExpired(const std::string& jwt);
  /// Standard Base64 after mapping "-" to "+" and "_" to "/" and restoring the padding; the bytes
  /// as text. Throws JwtException when the text is not Base64.
  [[nodiscard]] static std::string Base64UrlDecode(const std::string& input);
  /// Standard Base64 cut at the first "=", with "+" as "-" and "/" as "_".
  [[nodiscard]] static std::string Base64UrlEncode(const engine::crypto::Bytes& bytes);
  /// header.payload.signature with the header {"alg":"HS256","typ":"JWT"} and an HMAC-SHA256
  /// signature keyed by the UTF-8 bytes of the secret.
  [[nodiscard]] static std::string EncodeJwt(const engine::Json& payload, const std::string& secret);
  /// The random device id kept under DeviceIdKey in the preference store, created on first use.
  [[nodiscard]] static std::string GetDeviceId();

  /// Current UTC time in Unix seconds, from the installed source (the system clock by default).
  [[nodiscard]] static std::int64_t Now();
  /// Replaces the time source (tests); an empty function restores the system clock.
  static void SetNowSource(std::function<std::int64_t()> source);
};

}  // namespace zunbo
