#pragma once
// The enemy bot templates, one per bot level of the stage table.
#include <vector>

namespace engine {
class Prefab;
}

namespace game {

/// Number of bot levels the templates cover (levels 1 to this).
constexpr int kBotLevelCount = 5;

/// The `BotNode` templates for `BotManager::botLevel`: element `Level` - 1 plays the stages of that
/// bot level. Each is a `BotNode` with a state graph (`engine::StateGraphOwner`). The templates
/// live to the end of the process.
[[nodiscard]] std::vector<const engine::Prefab*> BotTemplates();

}  // namespace game
