/*
 * Lists the buttons the canvases draw now and answers questions about them by label. Drawn builds
 * the list afresh on each call, and both Find and WhyNot work from it, while ShowsText walks the
 * drawn elements itself. Entries hold raw object pointers, so they describe the moment of the call
 * and should not be kept across frames.
 */
#include "game/sim/screen_buttons.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/sim/sim_player.h"

namespace game {

// The whole label must match, including case.
bool ScreenButtons::Entry::Matches(const std::string& label) const {
  if (object->Name() == label) return true;
  for (const std::string& text : texts)
    if (text == label) return true;
  return false;
}

std::string ScreenButtons::Entry::Describe() const {
  for (const std::string& text : texts)
    if (!text.empty()) return "\"" + text + "\" (" + object->Name() + ")";
  return object->Name();
}

std::vector<ScreenButtons::Entry> ScreenButtons::Drawn() {
  std::vector<Entry> entries;
  for (engine::RectTransform* element : engine::Canvas::DrawOrder()) {
    engine::GameObject* object = element->gameObject();
    auto* button = object->GetComponent<engine::Button>();
    if (!button || object->IsDestroyed()) continue;
    Entry entry;
    entry.object = object;
    for (engine::Text* text : object->GetComponentsInChildren<engine::Text>()) {
      // The nearest button above the text must be this one, so a nested button's label does not
      // also name the outer button.
      if (text->Enabled() && text->gameObject()->GetComponentInParent<engine::Button>() == button)
        entry.texts.push_back(text->VisibleText());
    }
    // Buttons that cannot be pressed stay in the list, which lets WhyNot tell a blocked button
    // from a missing one.
    entry.pressable = button->Enabled() && button->Interactable() && SimPlayer::CanTap(object);
    entries.push_back(std::move(entry));
  }
  return entries;
}

engine::GameObject* ScreenButtons::Find(const std::string& label) {
  const std::vector<Entry> entries = Drawn();
  // Drawing runs back to front, so the reverse walk meets the top-most match first.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (it->pressable && it->Matches(label)) return it->object;
  return nullptr;
}

std::string ScreenButtons::WhyNot(const std::string& label) {
  std::string why = "no button \"" + label + "\" can be pressed";
  std::string pressable;
  bool shown = false;
  for (const Entry& entry : Drawn()) {
    // One blocked match is enough for the hint, while the list names only pressable buttons.
    if (entry.Matches(label)) shown = true;
    if (entry.pressable) pressable += (pressable.empty() ? "" : ", ") + entry.Describe();
  }
  if (shown) why += " (it is there but disabled or covered)";
  return why + "; buttons on screen: " + (pressable.empty() ? "none" : pressable);
}

bool ScreenButtons::ShowsText(const std::string& text) {
  for (engine::RectTransform* element : engine::Canvas::DrawOrder()) {
    // A text scrolled out of a clipping viewport cannot be read: its centre must be inside the clip.
    if (const auto clip = engine::RectMask2D::ClipOf(*element); clip && !clip->Contains(element->ScreenRect().Center()))
      continue;
    // A part of the text is enough here, unlike the exact match for button labels.
    for (engine::Text* label : element->gameObject()->GetComponents<engine::Text>())
      if (label->Enabled() && label->Alpha() > 0 && label->VisibleText().find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace game
