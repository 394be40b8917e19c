/*
 * Copies the format in a single pass from left to right. Inserted arguments are not scanned again,
 * so an argument containing "{1}" appears as it is.
 */
#include "game/common/text_format.h"

#include <cctype>

namespace game {

std::string TextFormat::Format(const std::string& format, std::span<const std::string> args) {
  std::string out;
  out.reserve(format.size());
  std::size_t i = 0;
  while (i < format.size()) {
    if (format[i] == '{') {
      std::size_t end = i + 1;
      std::size_t index = 0;
      // At most three digits are read, so the index cannot overflow and "{1000}" stays as written.
      while (end < format.size() && end - i <= 3 && std::isdigit(static_cast<unsigned char>(format[end]))) {
        index = index * 10 + static_cast<std::size_t>(format[end] - '0');
        ++end;
      }
      if (end > i + 1 && end < format.size() && format[end] == '}' && index < args.size()) {
        out += args[index];
        i = end + 1;
        continue;
      }
    }
    out += format[i++];
  }
  return out;
}

}  // namespace game
