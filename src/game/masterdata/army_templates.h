#pragma once
// The object templates of the units' menu portraits.

namespace game {

/// Registers with `engine::Resources` one portrait template per `ArmyModel` of the unit table, under
/// its `armyUI` name ("ArmyUI/<Unit>"): a UI element with the unit's figure (`SkeletonGraphic` of
/// its `UnitSkeletons` data, drawn by a `SkeletonRenderer`) and an `ArmyUI` pointing at it.
/// A copy is built from the unit's row as the table holds it then. Calling it again registers the
/// templates of rows added since and keeps the others (a template's identity never changes). Returns
/// the number of templates registered; 0 without a unit table.
int RegisterArmyTemplates();

}  // namespace game
