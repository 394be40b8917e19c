#pragma once
// The spawn button template of the battle screen.

namespace engine {
class Prefab;
}

namespace game {

/// The `ArmyBtn` template: a 120 x 120 button whose click sends the unit (`ArmyBtn::SpamArmy`),
/// a portrait holder and the price label. Built once; lives to the end of the process.
[[nodiscard]] const engine::Prefab& ArmyBtnTemplate();

}  // namespace game
