/*
 * Fills the notice popup from its parameter at each showing; without a valid one it logs an error
 * and leaves texts and buttons untouched.
 */
#include "game/popup/popup_yes_no_simple.h"

#include <any>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

void PopupYesNoSimple::OnBeginShow() {
  const auto* notice = std::any_cast<NoticationParam>(&param);
  if (!notice) {
    engine::Log::Error("PopupYesNoSimple: " + PopupID + " was shown without a NoticationParam");
    return;
  }
  if (Title) Title->SetText(notice->title);
  if (Description) Description->SetText(notice->description);
  SetUpButton(BtnYes, textBtnYes, notice->btnYes);
  SetUpButton(BtnNo, textBtnNo, notice->btnNo);
}

void PopupYesNoSimple::SetUpButton(engine::Button* button, engine::Text* label,
                                   const std::optional<NoticationParam::btn>& record) {
  if (!button) return;
  if (!record || record->isDisable) {
    button->gameObject()->SetActive(false);
    return;
  }
  button->gameObject()->SetActive(true);
  if (label) label->SetText(record->text);
  // The popup can be shown repeatedly: without this, a click would also run the actions of earlier
  // notices.
  button->onClick.RemoveAllListeners();
  // Keeps its own copy of the action; an empty one makes the click do nothing.
  button->onClick.AddListener([onClick = record->onClick] {
    if (onClick) onClick();
  });
}

}  // namespace game
