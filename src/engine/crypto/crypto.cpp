#include "engine/crypto/crypto.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <random>

#include "engine/base/log.h"

namespace engine::crypto {
namespace {

constexpr std::size_t kAesBlock = 16;

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// OpenSSL lengths are ints; larger inputs are refused instead of truncated.
bool FitsInt(std::size_t n) { return n <= static_cast<std::size_t>(INT32_MAX) - kAesBlock; }

// Runs one AES-128-CBC pass with PKCS#7 padding in the given direction.
Result<Bytes> AesCbc(bool encrypt, const Bytes& key, const Bytes& iv, const Bytes& input) {
  if (key.size() != kAesBlock) return Result<Bytes>::Fail("AES-128 key must be 16 bytes");
  if (iv.size() != kAesBlock) return Result<Bytes>::Fail("AES-CBC IV must be 16 bytes");
  if (!FitsInt(input.size())) return Result<Bytes>::Fail("AES input too large");
  if (!encrypt && (input.empty() || input.size() % kAesBlock != 0)) {
    return Result<Bytes>::Fail("AES ciphertext is not a whole number of blocks");
  }
  CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
    return Result<Bytes>::Fail("AES initialisation failed");
  }
  Bytes out(input.size() + kAesBlock);
  int written = 0;
  int final_len = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
    return Result<Bytes>::Fail("AES update failed");
  }
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &final_len) != 1) {
    return Result<Bytes>::Fail(encrypt ? "AES finalisation failed" : "AES bad padding");
  }
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(final_len));
  return Result<Bytes>::Ok(std::move(out));
}

// Value of a Base64 alphabet character, or -1.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Length of the UTF-8 sequence starting at text[i] when it is well formed (shortest form,
// no surrogates, at most U+10FFFF), else 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) return 1;
  std::size_t len = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    if (b0 == 0xE0) lo = 0xA0;  // overlong
    if (b0 == 0xED) hi = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    if (b0 == 0xF0) lo = 0x90;  // overlong
    if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  if (i + len > text.size()) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  return len;
}

}  // namespace

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string ToString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

Result<Bytes> AesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain) {
  return AesCbc(true, key, iv, plain);
}

Result<Bytes> AesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher) {
  return AesCbc(false, key, iv, cipher);
}

Bytes HmacSha256(const Bytes& key, const Bytes& data) {
  // A null key pointer means "keep the previous key" to EVP_MAC, so an empty key
  // still needs a valid address.
  static const std::uint8_t kNoKey = 0;
  const std::uint8_t* key_ptr = key.empty() ? &kNoKey : key.data();
  Bytes out(EVP_MAX_MD_SIZE);
  std::size_t out_len = 0;
  if (EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, key_ptr, key.size(), data.data(), data.size(), out.data(),
                out.size(), &out_len) == nullptr) {
    Log::Error("HMAC-SHA256 failed");
    return {};
  }
  out.resize(out_len);
  return out;
}

Bytes RandomBytes(std::size_t count) {
  Bytes out(count);
  if (count == 0) return out;
  if (count <= static_cast<std::size_t>(INT32_MAX) && RAND_bytes(out.data(), static_cast<int>(count)) == 1) {
    return out;
  }
  // The OS generator behind std::random_device is also cryptographically secure on
  // the supported platforms; it keeps callers working if OpenSSL's pool is unavailable.
  Log::Error("RAND_bytes failed; using the system random device");
  std::random_device device;
  for (auto& b : out) b = static_cast<std::uint8_t>(device());
  return out;
}

std::string Base64Encode(const Bytes& bytes) {
  if (bytes.empty()) return {};
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                static_cast<int>(bytes.size()));
  out.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
  return out;
}

Result<Bytes> Base64Decode(std::string_view text) {
  if (text.empty()) return Result<Bytes>::Ok({});
  if (text.size() % 4 != 0) return Result<Bytes>::Fail("Base64 length is not a multiple of 4");
  if (!FitsInt(text.size())) return Result<Bytes>::Fail("Base64 input too large");
  std::size_t padding = 0;
  if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  const std::size_t body = text.size() - padding;
  for (std::size_t i = 0; i < body; ++i) {
    if (Base64Value(text[i]) < 0) return Result<Bytes>::Fail("invalid Base64 character");
  }
  // EVP_DecodeBlock is lenient (skips blanks, counts padding as data), so the text is
  // checked above and the padding bytes are removed from its result here.
  Bytes out(text.size() / 4 * 3);
  const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
  if (n < 0 || static_cast<std::size_t>(n) != out.size()) {
    return Result<Bytes>::Fail("invalid Base64 text");
  }
  out.resize(out.size() - padding);
  return Result<Bytes>::Ok(std::move(out));
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t len = Utf8SequenceLength(text, i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::size_t Utf8Length(std::string_view text) {
  // Counts lead bytes; for valid text that is the number of code points.
  std::size_t count = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

std::string ToHex(const Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const auto b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0x0F]);
  }
  return out;
}

std::string NewGuid() {
  Bytes b = RandomBytes(16);
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  const std::string hex = ToHex(b);
  return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' + hex.substr(16, 4) + '-' +
         hex.substr(20, 12);
}

std::string Base64UrlEncode(const Bytes& bytes) {
  std::string text = Base64Encode(bytes);
  if (const auto pad = text.find('='); pad != std::string::npos) text.erase(pad);
  for (char& c : text) {
    if (c == '+') c = '-';
    else if (c == '/') c = '_';
  }
  return text;
}

}  // namespace engine::crypto
