#include "game/gameplay/player/ui/ads_first_reward_dialog.h"

#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/zunbo_support.h"

namespace game {

std::string AdsFirstRewardDialog::Fill(const std::string& content, int amount) {
  const std::string placeholder = kPlaceholder;
  const std::string value = std::to_string(amount);
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = content.find(placeholder); at != std::string::npos; at = content.find(placeholder, from)) {
    out.append(content, from, at - from).append(value);
    from = at + placeholder.size();
  }
  return out.append(content, from, std::string::npos);
}

void AdsFirstRewardDialog::OnEnable() {
  // The engine's canvases draw over the main view: fitting it to the screen is what attaching the
  // main camera does.
  if (canvas && canvas->IsRootCanvas()) canvas->FitToScreen();
  if (!contentText) return;
  const zunbo::ZunboUser* user = zunbo::ZunboSupport::GetUser();
  if (!user) return;
  contentText->SetText(Fill(content, user->GetConfig<int>(kRewardKey)));
}

}  // namespace game
