#pragma once
// The research screen of the game scene and the research badge of the home screen.
#include "engine/core/vector.h"

namespace engine {
class GameObject;
}

namespace game {

class UIResearch;

/// Builds the research screen "UIResearch" under the canvas: the ladder ("Viewport" clipping
/// "Content" with rows "UIResearchButton", the bar "ResearchProcess"), the next research's text,
/// the buy button "BtnResearch" with its gem price, and "BtnInfo", "BtnShop", "BtnBack".
UIResearch* BuildResearchScreen(engine::GameObject* canvas);

/// Builds the badge "NotiResearch" (`ShowNotiResearch`) under `parent` at a position from its
/// centre: shown while the player can pay for a research.
engine::GameObject* BuildNotiResearch(engine::GameObject* parent, engine::Vector2 position);

}  // namespace game
