/*
 * Masks secrets in text and shortens it for logging. ForLog runs Mask and then Cut. Mask replaces
 * the caller's secrets first, then passes the result through three scanners, for JWT shapes, token
 * members and address credentials. Each scanner copies the text between matches to a new string
 * and moves its position forward past what it has handled.
 */
#include "sdk/networld/log_mask.h"

#include <array>

namespace zunbo {
namespace {

bool IsBase64Url(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Returns the starting position when nothing matches, which lets the caller recognise an empty
// segment.
std::size_t SkipBase64Url(std::string_view text, std::size_t at) {
  while (at < text.size() && IsBase64Url(text[at])) ++at;
  return at;
}

std::size_t SkipSpace(std::string_view text, std::size_t at) {
  while (at < text.size() && IsJsonSpace(text[at])) ++at;
  return at;
}

// Replaces "eyJ<b64>.<b64, one or more>.<b64>" runs. When a run starting at `at` is not a whole
// token, no start inside its first segment can be one either (they share the same tail), so the
// scan resumes after that segment: one pass over the text.
std::string MaskJwts(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find("eyJ", at);
    if (start == std::string_view::npos) break;
    out.append(text.substr(at, start - at));
    const std::size_t header_end = SkipBase64Url(text, start + 3);
    std::size_t end = std::string_view::npos;
    if (header_end < text.size() && text[header_end] == '.') {
      const std::size_t payload_end = SkipBase64Url(text, header_end + 1);
      // The middle segment needs at least one character, while the last may be empty: "eyJa.b." is
      // masked, "eyJa..c" is not.
      if (payload_end > header_end + 1 && payload_end < text.size() && text[payload_end] == '.') {
        end = SkipBase64Url(text, payload_end + 1);
      }
    }
    if (end == std::string_view::npos) {
      out.append(text.substr(start, header_end - start));
      at = header_end;
    } else {
      out.append(LogMask::kMask);
      at = end;
    }
  }
  if (at < text.size()) out.append(text.substr(at));
  return out;
}

// Replaces the string value of the token members: "<name>" <space> : <space> "<value>".
std::string MaskTokenMembers(std::string_view text) {
  static constexpr std::array<std::string_view, 3> kNames = {"\"accessToken\"", "\"purchaseToken\"", "\"token\""};
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t quote = text.find('"', at);
    if (quote == std::string_view::npos) break;
    std::size_t value = std::string_view::npos;
    for (const std::string_view name : kNames) {
      // The names include both quotes, so "token" does not match the start of "tokenId".
      if (text.substr(quote, name.size()) != name) continue;
      std::size_t next = SkipSpace(text, quote + name.size());
      if (next >= text.size() || text[next] != ':') break;
      next = SkipSpace(text, next + 1);
      if (next < text.size() && text[next] == '"') value = next + 1;
      break;
    }
    if (value == std::string_view::npos) {
      // Copies up to and including this quote only, so the next quote is tested as a possible name
      // start in its turn.
      out.append(text.substr(at, quote + 1 - at));
      at = quote + 1;
      continue;
    }
    out.append(text.substr(at, value - at)).append(LogMask::kMask);
    // A backslash skips the character after it, so an escaped quote does not end the value. When
    // the backslash is the last character, the step of two lands beyond the text, hence the >= in
    // the next test.
    std::size_t end = value;
    while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
    if (end >= text.size()) return out;  // unterminated: the rest may be the secret
    out.push_back('"');
    at = end + 1;
  }
  if (at < text.size()) out.append(text.substr(at));
  return out;
}

bool IsSchemeChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

std::string LogMask::WithoutUserInfo(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t marker = text.find("://", at);
    if (marker == std::string_view::npos) break;
    const std::size_t authority = marker + 3;
    out.append(text.substr(at, authority - at));
    at = authority;
    // The position already stands behind the marker, so continuing cannot find the same one again.
    if (marker == 0 || !IsSchemeChar(text[marker - 1])) continue;
    // The authority ends at the first "/", "?", "#" or white space; its user-info at the last "@".
    std::size_t end = authority;
    std::size_t last_at = std::string_view::npos;
    while (end < text.size()) {
      const char c = text[end];
      if (c == '/' || c == '?' || c == '#' || IsJsonSpace(c) || c == '"') break;
      if (c == '@') last_at = end;
      ++end;
    }
    if (last_at != std::string_view::npos) at = last_at + 1;
  }
  if (at < text.size()) out.append(text.substr(at));
  return out;
}

std::string LogMask::Mask(std::string text, const std::vector<std::string>& secrets) {
  for (const auto& secret : secrets) {
    if (secret.empty()) continue;
    // Resumes behind the three characters of the mask. Otherwise a secret such as "*" would be
    // found inside its own replacement and the loop would not end.
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3)) {
      text.replace(at, secret.size(), kMask);
    }
  }
  // Runs after the exact replacements, because these scanners rewrite the text and could break up
  // a secret that must match whole.
  return WithoutUserInfo(MaskTokenMembers(MaskJwts(text)));
}

std::string LogMask::Cut(std::string_view text, std::size_t max) {
  if (text.size() <= max) return std::string(text);
  // Here the text is longer than max, so text[keep] is valid and is the first byte dropped. If max
  // is 4 and a two-byte character fills bytes 3 and 4, keep backs off to 3 and the whole character
  // goes.
  std::size_t keep = max;
  // Back off continuation bytes so a multi-byte character is never split.
  while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
  return std::string(text.substr(0, keep)) + "... (cut, " + std::to_string(text.size()) + " bytes)";
}

std::string LogMask::ForLog(std::string text, const std::vector<std::string>& secrets) {
  // Masking comes first, because a cut through a token could leave a piece that no longer has the
  // shape the scanners look for.
  return Cut(Mask(std::move(text), secrets));
}

}  // namespace zunbo
