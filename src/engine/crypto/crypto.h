#pragma once
// Cryptographic primitives and encodings over OpenSSL's EVP interfaces.
// Every failure is an error value, never a crash.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"

namespace engine::crypto {

using Bytes = std::vector<std::uint8_t>;

[[nodiscard]] Bytes ToBytes(std::string_view text);
[[nodiscard]] std::string ToString(const Bytes& bytes);

/// AES-128-CBC with PKCS#7 padding; key and IV must be 16 bytes.
[[nodiscard]] Result<Bytes> AesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain);
/// Fails on a wrong key or IV size, a length that is not a whole number of blocks, or bad padding.
[[nodiscard]] Result<Bytes> AesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher);
/// Appends the AES-128-CBC/PKCS#7 ciphertext of `plain` to `out` (key and IV of 16 bytes): the
/// cipher reads the text in place and writes into `out` directly. `out` is unchanged on failure.
[[nodiscard]] Result<bool> AppendAesCbcEncrypted(Bytes& out, std::span<const std::uint8_t> key,
                                                 std::span<const std::uint8_t> iv, std::string_view plain);
[[nodiscard]] Bytes HmacSha256(const Bytes& key, const Bytes& data);
/// Bytes from the system's secure generator.
[[nodiscard]] Bytes RandomBytes(std::size_t count);

/// Standard Base64 with padding.
[[nodiscard]] std::string Base64Encode(const Bytes& bytes);
/// Appends the standard Base64 text (with padding) of the bytes to `out`.
void AppendBase64(std::string& out, std::span<const std::uint8_t> bytes);
/// Length of the Base64 text of `size` bytes.
[[nodiscard]] constexpr std::size_t Base64Length(std::size_t size) { return (size + 2) / 3 * 4; }
/// Fails on characters outside the alphabet or a wrong length/padding.
[[nodiscard]] Result<Bytes> Base64Decode(std::string_view text);
/// Base64url without padding (the alphabet of JSON web tokens): "-" for "+", "_" for "/".
[[nodiscard]] std::string Base64UrlEncode(const Bytes& bytes);

[[nodiscard]] bool IsValidUtf8(std::string_view text);
/// Number of code points of valid UTF-8 text.
[[nodiscard]] std::size_t Utf8Length(std::string_view text);
/// Lowercase hex.
[[nodiscard]] std::string ToHex(const Bytes& bytes);
/// A random version-4 GUID in its 36-character text form, lowercase.
[[nodiscard]] std::string NewGuid();

}  // namespace engine::crypto
