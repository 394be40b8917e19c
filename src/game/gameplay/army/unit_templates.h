#pragma once
// The battle view templates of the fifteen unit kinds and their projectile and effect templates.
#include <string>
#include <vector>

namespace engine {
class Prefab;
}

namespace game {

/// Registers, with engine::Resources, one view template per unit kind under its
/// `ArmyModel.armyView` name ("Army/Clubman", ...), plus the pooled projectile and effect
/// templates under "Army/Fx/...". Each view template builds an active object with its
/// `ArmyView`, skeleton stand-in, skill, behaviour components, state graph and `HPBarHelper`.
/// Calling it again changes nothing.
void RegisterUnitTemplates();

/// The view template registered for a unit type's `armyView` name, or null.
[[nodiscard]] const engine::Prefab* UnitTemplate(const std::string& armyView);

/// The names under which `RegisterUnitTemplates` registers view templates, in unit order.
[[nodiscard]] std::vector<std::string> UnitTemplateNames();

}  // namespace game
