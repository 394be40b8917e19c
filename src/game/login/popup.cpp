/*
 * Fills, wires and toggles a dialog object that is reused between questions. A click runs its
 * callback and leaves the dialog open, so a callback that should close it has to call Hide.
 */
#include "game/login/popup.h"

#include <utility>

#include "engine/base/delegate.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

namespace {
void Wire(engine::Button* button, Popup* owner, const char* operation, std::function<void()> click) {
  if (!button) return;
  // Without this, the callbacks of an earlier Show would run again next to the new one.
  button->onClick.RemoveAllListeners();
  // Calling an empty std::function throws, hence the test inside the click.
  button->onClick.AddListener(engine::Delegate<void()>(owner, operation, [click = std::move(click)] {
    if (click) click();
  }));
}
}  // namespace

void Popup::Show(const std::string& desrciption, std::function<void()> BtnYesClick, std::function<void()> BtnNoClick,
                 const std::string& btnYesText, const std::string& btnNoText) {
  if (Description) Description->SetText(desrciption);
  if (textBtnYes) textBtnYes->SetText(btnYesText);
  if (textBtnNo) textBtnNo->SetText(btnNoText);
  Wire(BtnYes, this, "BtnYesClick", std::move(BtnYesClick));
  Wire(BtnNo, this, "BtnNoClick", std::move(BtnNoClick));
  gameObject()->SetActive(true);
}

void Popup::Hide() { gameObject()->SetActive(false); }

}  // namespace game
