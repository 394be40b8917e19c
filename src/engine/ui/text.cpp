/*
 * Scans a label's string for markup: one pass collects the numbers of sprite tags, another copies
 * the characters outside angle-bracket pairs.
 */
#include "engine/ui/text.h"

#include <cctype>

namespace engine {

namespace {
constexpr const char* kSpriteTag = "<sprite=";
constexpr std::size_t kSpriteTagLength = 8;
}  // namespace

std::vector<int> Text::ParseSpriteIndices(const std::string& text) {
  std::vector<int> out;
  for (std::size_t pos = text.find(kSpriteTag); pos != std::string::npos; pos = text.find(kSpriteTag, pos + 1)) {
    std::size_t i = pos + kSpriteTagLength;
    if (i < text.size() && text[i] == '"') ++i;  // <sprite="3"> is accepted too
    std::size_t digits = i;
    int value = 0;
    // Nine digits at most keep the number within a 32-bit int; a tenth digit is left unread, fails
    // the check for the closing bracket below, and the tag is skipped.
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && i - digits < 9)
      value = value * 10 + (text[i++] - '0');
    if (i == digits) continue;  // not a numeric tag
    if (i < text.size() && text[i] == '"') ++i;
    if (i < text.size() && text[i] == '>') out.push_back(value);
  }
  return out;
}

std::vector<int> Text::SpriteIndices() const { return rich_ ? ParseSpriteIndices(text_) : std::vector<int>{}; }

std::string Text::VisibleText() const {
  if (!rich_) return text_;
  std::string out;
  out.reserve(text_.size());
  for (std::size_t i = 0; i < text_.size(); ++i) {
    if (text_[i] == '<') {
      std::size_t close = text_.find('>', i);
      // An opening bracket with no closing one after it is ordinary text, so "a < b" stays whole,
      // while "a <b>c" becomes "a c".
      if (close != std::string::npos) {
        i = close;
        continue;
      }
    }
    out += text_[i];
  }
  return out;
}

}  // namespace engine
