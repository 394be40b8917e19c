#include "engine/base/json_string.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/crypto/crypto.h"

namespace engine {
namespace {

constexpr bool NeedsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

constexpr std::uint64_t HasZeroByte(std::uint64_t word) { return (word - kOnes) & ~word & kHighBits; }

// True when one of the eight bytes is a control character, '"', '\\' or not ASCII.
constexpr bool NeedsLook(std::uint64_t word) {
  const std::uint64_t below_space = (word - kOnes * 0x20) & ~word & kHighBits;
  return (below_space | HasZeroByte(word ^ (kOnes * '"')) | HasZeroByte(word ^ (kOnes * '\\')) | (word & kHighBits)) !=
         0;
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
    // Eight bytes at a time while none needs a look of its own.
    if (i + 8 <= text.size()) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + i, 8);
      if (!NeedsLook(word)) {
        i += 8;
        continue;
      }
    }
    const std::size_t end = std::min(i + 8, text.size());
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
