#include "engine/base/json_string.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/crypto/crypto.h"

namespace engine {
namespace {

constexpr bool NeedsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

/// Bytes a look-up step covers: the bytes after a plain run are looked at one by one up to here.
#if defined(__SSE2__)
constexpr std::size_t kStep = 16;
#else
constexpr std::size_t kStep = 8;
#endif

// Length of the longest run of whole steps from `p` (at most `n` bytes) in which no byte is a
// control character, '"', '\\' or not ASCII.
std::size_t PlainRun(const char* p, std::size_t n) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i space = _mm_set1_epi8(0x20);
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  // Signed: below 0x20 holds both the control characters and every byte from 0x80 up.
  const auto look = [&](std::size_t at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    return _mm_or_si128(_mm_cmplt_epi8(bytes, space),
                        _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)));
  };
  for (; i + 32 <= n && _mm_movemask_epi8(_mm_or_si128(look(i), look(i + 16))) == 0; i += 32) {
  }
  for (; i + 16 <= n && _mm_movemask_epi8(look(i)) == 0; i += 16) {
  }
#else
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  const auto has_zero_byte = [](std::uint64_t word) { return (word - kOnes) & ~word & kHighBits; };
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    const std::uint64_t below_space = (word - kOnes * 0x20) & ~word & kHighBits;
    if ((below_space | has_zero_byte(word ^ (kOnes * '"')) | has_zero_byte(word ^ (kOnes * '\\')) |
         (word & kHighBits)) != 0)
      break;
  }
#endif
  return i;
}

void AppendEscape(std::string& out, unsigned char c) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
}

}  // namespace

bool JsonString::AppendQuoted(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  out.reserve(start + text.size() + 2);
  out += '"';
  bool ascii = true;
  std::size_t run = 0;  // start of the bytes not yet appended
  std::size_t i = 0;
  while (i < text.size()) {
    i += PlainRun(text.data() + i, text.size() - i);
    const std::size_t end = std::min(i + kStep, text.size());
    for (; i < end; ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c >= 0x80) ascii = false;
      if (!NeedsEscape(c)) continue;
      out.append(text.data() + run, i - run);
      AppendEscape(out, c);
      run = i + 1;
    }
  }
  if (!ascii && !crypto::IsValidUtf8(text)) {
    out.resize(start);
    return false;
  }
  out.append(text.data() + run, text.size() - run);
  out += '"';
  return true;
}

}  // namespace engine
