#include "engine/crypto/crypto.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <random>

#include "engine/base/log.h"

namespace engine::crypto {
namespace {

constexpr std::size_t kAesBlock = 16;

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// OpenSSL lengths are ints; larger inputs are refused instead of truncated.
bool FitsInt(std::size_t n) { return n <= static_cast<std::size_t>(INT32_MAX) - kAesBlock; }

// The context of this thread's AES passes, made once: a context per pass costs more than a
// small save's encryption.
EVP_CIPHER_CTX* ThreadCipherContext() {
  thread_local const CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  return ctx.get();
}

// Runs one AES-128-CBC pass with PKCS#7 padding in the given direction from `input` into `out`,
// which has room for the input and one more block; the length written.
Result<std::size_t> AesCbcInto(bool encrypt, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                               std::span<const std::uint8_t> input, std::uint8_t* out) {
  using R = Result<std::size_t>;
  if (key.size() != kAesBlock) return R::Fail("AES-128 key must be 16 bytes");
  if (iv.size() != kAesBlock) return R::Fail("AES-CBC IV must be 16 bytes");
  if (!FitsInt(input.size())) return R::Fail("AES input too large");
  if (!encrypt && (input.empty() || input.size() % kAesBlock != 0)) {
    return R::Fail("AES ciphertext is not a whole number of blocks");
  }
  EVP_CIPHER_CTX* ctx = ThreadCipherContext();
  if (!ctx || EVP_CipherInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
    return R::Fail("AES initialisation failed");
  }
  int written = 0;
  int final_len = 0;
  if (EVP_CipherUpdate(ctx, out, &written, input.data(), static_cast<int>(input.size())) != 1) {
    return R::Fail("AES update failed");
  }
  if (EVP_CipherFinal_ex(ctx, out + written, &final_len) != 1) {
    return R::Fail(encrypt ? "AES finalisation failed" : "AES bad padding");
  }
  return R::Ok(static_cast<std::size_t>(written) + static_cast<std::size_t>(final_len));
}

Result<Bytes> AesCbc(bool encrypt, const Bytes& key, const Bytes& iv, const Bytes& input) {
  Bytes out(input.size() + kAesBlock);
  auto written = AesCbcInto(encrypt, key, iv, input, out.data());
  if (!written.ok()) return Result<Bytes>::Fail(written.error());
  out.resize(written.value());
  return Result<Bytes>::Ok(std::move(out));
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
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

Bytes ToBytes(std::string_view text) {
  const auto bytes = AsBytes(text);
  return Bytes(bytes.begin(), bytes.end());
}

std::string ToString(const Bytes& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Result<Bytes> AesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain) {
  return AesCbc(true, key, iv, plain);
}

Result<Bytes> AesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher) {
  return AesCbc(false, key, iv, cipher);
}

Result<bool> AppendAesCbcEncrypted(Bytes& out, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                   std::string_view plain) {
  const std::size_t start = out.size();
  if (!FitsInt(plain.size())) return Result<bool>::Fail("AES input too large");
  out.resize(start + plain.size() + kAesBlock);
  auto written = AesCbcInto(true, key, iv, AsBytes(plain), out.data() + start);
  if (!written.ok()) {
    out.resize(start);
    return Result<bool>::Fail(written.error());
  }
  out.resize(start + written.value());
  return Result<bool>::Ok(true);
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
  std::string out;
  AppendBase64(out, bytes);
  return out;
}

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The two characters of every 12-bit value: one look-up per half of a 3-byte group.
constexpr std::array<std::array<char, 2>, 4096> kBase64Pairs = [] {
  std::array<std::array<char, 2>, 4096> pairs{};
  for (std::size_t v = 0; v < pairs.size(); ++v) pairs[v] = {kBase64Alphabet[v >> 6], kBase64Alphabet[v & 0x3f]};
  return pairs;
}();

// The six bytes at `from` as the high 48 bits of a number (the first byte highest); eight bytes
// must be readable there.
std::uint64_t SixBytes(const std::uint8_t* from) {
  std::uint64_t word = 0;
  std::memcpy(&word, from, 8);
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return word;
}

#if defined(__x86_64__) || defined(__i386__)
// Base64 of twelve bytes a step into sixteen characters with SSSE3 shuffles (W. Mula's method):
// the bytes of each group of three are spread over a 32-bit lane, cut into four 6-bit indices by
// two multiplications, and each index is moved into its alphabet range by a table of offsets.
// Steps stop before `whole` (the bytes of complete groups) and where sixteen bytes could not be
// read; the bytes encoded.
__attribute__((target("ssse3"))) std::size_t Base64Ssse3(const std::uint8_t* from, std::size_t size, std::size_t whole,
                                                         char* to) {
  const __m128i spread = _mm_set_epi8(10, 11, 9, 10, 7, 8, 6, 7, 4, 5, 3, 4, 1, 2, 0, 1);
  const __m128i offsets = _mm_setr_epi8('a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                                        '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0);
  std::size_t i = 0;
  for (; i + 16 <= size && i + 12 <= whole; i += 12, to += 16) {
    const __m128i in = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)), spread);
    const __m128i high = _mm_mulhi_epu16(_mm_and_si128(in, _mm_set1_epi32(0x0fc0fc00)), _mm_set1_epi32(0x04000040));
    const __m128i low = _mm_mullo_epi16(_mm_and_si128(in, _mm_set1_epi32(0x003f03f0)), _mm_set1_epi32(0x01000010));
    const __m128i indices = _mm_or_si128(high, low);
    __m128i range = _mm_subs_epu8(indices, _mm_set1_epi8(51));
    const __m128i letter = _mm_cmpgt_epi8(_mm_set1_epi8(26), indices);
    range = _mm_or_si128(range, _mm_and_si128(letter, _mm_set1_epi8(13)));
    const __m128i chars = _mm_add_epi8(_mm_shuffle_epi8(offsets, range), indices);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), chars);
  }
  return i;
}

bool HasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
#endif

void AppendBase64(std::string& out, std::span<const std::uint8_t> bytes) {
  const std::size_t start = out.size();
  out.resize(start + Base64Length(bytes.size()));
  char* to = out.data() + start;
  const std::uint8_t* from = bytes.data();
  const std::size_t whole = bytes.size() / 3 * 3;
  std::size_t i = 0;
#if defined(__x86_64__) || defined(__i386__)
  if (HasSsse3()) {
    i = Base64Ssse3(from, bytes.size(), whole, to);
    to += i / 3 * 4;
  }
#endif
  // Two groups of three bytes a step, read as one word and written as eight characters at once.
  for (; i + 8 <= bytes.size() && i + 6 <= whole; i += 6, to += 8) {
    const std::uint64_t word = SixBytes(from + i);
    char chars[8];
    std::memcpy(chars, kBase64Pairs[(word >> 52) & 0xfff].data(), 2);
    std::memcpy(chars + 2, kBase64Pairs[(word >> 40) & 0xfff].data(), 2);
    std::memcpy(chars + 4, kBase64Pairs[(word >> 28) & 0xfff].data(), 2);
    std::memcpy(chars + 6, kBase64Pairs[(word >> 16) & 0xfff].data(), 2);
    std::memcpy(to, chars, 8);
  }
  for (; i < whole; i += 3, to += 4) {
    const std::uint32_t group = static_cast<std::uint32_t>(from[i]) << 16 |
                                static_cast<std::uint32_t>(from[i + 1]) << 8 | from[i + 2];
    std::memcpy(to, kBase64Pairs[group >> 12].data(), 2);
    std::memcpy(to + 2, kBase64Pairs[group & 0xfff].data(), 2);
  }
  const std::size_t rest = bytes.size() - whole;
  if (rest == 0) return;
  const std::uint32_t group = static_cast<std::uint32_t>(from[whole]) << 16 |
                              (rest == 2 ? static_cast<std::uint32_t>(from[whole + 1]) << 8 : 0u);
  to[0] = kBase64Alphabet[group >> 18];
  to[1] = kBase64Alphabet[(group >> 12) & 0x3f];
  to[2] = rest == 2 ? kBase64Alphabet[(group >> 6) & 0x3f] : '=';
  to[3] = '=';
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
    // Thirty-two ASCII bytes at a time: most texts (every Base64 or JSON number) are all ASCII.
    if (i + 32 <= text.size()) {
      std::uint64_t words[4];
      std::memcpy(words, text.data() + i, sizeof words);
      if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL) == 0) {
        i += 32;
        continue;
      }
    }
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
