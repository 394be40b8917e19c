/*
 * Builds reward label text from a format and a profile configuration value.
 */
#include "game/gameplay/player/ui/reward_amount_format.h"

#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/zunbo_support.h"

namespace game {

std::string FormatRewardAmount(const std::string& format, const std::string& amount) {
  static const std::string kSlot = "{0}";
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = format.find(kSlot); at != std::string::npos; at = format.find(kSlot, from)) {
    out.append(format, from, at - from);
    out += amount;
    // The search resumes in the format, not in the output, so an amount that itself contains "{0}"
    // is not expanded again. "x{0}" with "50" gives "x50".
    from = at + kSlot.size();
  }
  out.append(format, from, std::string::npos);
  return out;
}

std::string ConfiguredRewardAmount(const std::string& key) {
  const zunbo::ZunboUser* user = zunbo::ZunboSupport::GetUser();
  if (!user) return "";
  return std::to_string(user->GetConfig<int>(key));
}

}  // namespace game
