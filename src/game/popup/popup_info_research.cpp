/*
 * Fills the research summary from the opener's parameter each time the popup begins to show.
 */
#include "game/popup/popup_info_research.h"

#include <any>
#include <vector>

#include "engine/base/log.h"
#include "engine/ui/text.h"
#include "game/common/text_format.h"
#include "game/popup/popup_manager.h"

namespace game {

void PopupInfoResearch::Awake() {
  // Kept with its placeholders, so that a second showing formats the original text and not the
  // filled one.
  if (Description) rootText = Description->GetText();
}

void PopupInfoResearch::OnBeginShow() {
  // The pointer form gives null on a wrong type instead of throwing.
  const auto* values = std::any_cast<std::vector<std::string>>(&param);
  if (!values || values->size() < 3) {
    engine::Log::Error("PopupInfoResearch: " + PopupID + " was shown without its three values");
  }
  const std::vector<std::string> none;
  if (Description) Description->SetText(TextFormat::Format(rootText, values ? *values : none));
}

void PopupInfoResearch::Close() {
  if (auto* popups = PopupManager::Instance()) popups->HidePopup(PopupID);
}

}  // namespace game
