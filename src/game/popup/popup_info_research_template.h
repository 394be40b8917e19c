#pragma once
// The template of the research summary popup "Popup_InfoResearch".

namespace engine {
class Prefab;
}

namespace game {

/// The summary text of the popup: attack, HP and base-HP percentages as "{0}", "{1}", "{2}".
inline constexpr const char* kInfoResearchText = "Unit attack: +{0}%\nUnit HP: +{1}%\nBase HP: +{2}%";

/// "Popup_InfoResearch": a panel with the title, the summary text (`PopupInfoResearch`) and the
/// close button "BtnClose". Lives for the whole run.
[[nodiscard]] const engine::Prefab& PopupInfoResearchTemplate();

}  // namespace game
