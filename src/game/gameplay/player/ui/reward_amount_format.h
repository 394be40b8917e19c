#pragma once
// The reward-amount label of the ad buttons: a format with "{0}" for the amount, read from the
// profile's game configuration.
#include <string>

namespace game {

/// `format` with every "{0}" replaced by `amount`.
[[nodiscard]] std::string FormatRewardAmount(const std::string& format, const std::string& amount);
/// The profile's integer configuration value for `key` as text; empty when there is no profile.
[[nodiscard]] std::string ConfiguredRewardAmount(const std::string& key);

}  // namespace game
