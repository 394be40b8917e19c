/*
 * Converts the ad mode to text and back; the parser takes either the member name or its digit.
 */
#include "sdk/modules/ads/ad_mode.h"

namespace zunbo {

std::string ToString(AdMode value) {
  switch (value) {
    case AdMode::IronSource: return "IronSource";
    case AdMode::Admob: return "Admob";
  }
  return std::to_string(static_cast<int>(value));
}

std::optional<AdMode> ParseAdMode(const std::string& text) {
  // The whole text must match, so "00" gives nothing.
  if (text == "IronSource" || text == "0") return AdMode::IronSource;
  if (text == "Admob" || text == "1") return AdMode::Admob;
  return std::nullopt;
}

}  // namespace zunbo
