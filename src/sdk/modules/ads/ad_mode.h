#pragma once
// Which ad stack the server configures for the account.
#include <optional>
#include <string>

namespace zunbo {

enum class AdMode { IronSource = 0, Admob = 1 };

/// "IronSource" or "Admob", or the number for a value outside the enumeration.
[[nodiscard]] std::string ToString(AdMode value);
/// The mode named by its member name (exact case) or its number; nothing for anything else.
[[nodiscard]] std::optional<AdMode> ParseAdMode(const std::string& text);

}  // namespace zunbo
