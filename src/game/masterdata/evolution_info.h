#pragma once
// One age of the evolution table.
#include <optional>
#include <string>

namespace game {

class RowReader;

/// One age: its name, the coin price of evolving into it and its picture.
struct EvolutionInfo {
  int age = 0;         ///< 1-based age
  std::string name;    ///< display name
  int money = 0;       ///< coin price of evolving into this age
  std::string sprite;  ///< a `SpriteData` name

  /// The image asset named by `sprite`, or nothing.
  [[nodiscard]] std::optional<std::string> GetSprite() const;
  /// Fills the row from its asset object.
  void ReadFields(RowReader& reader);
};

}  // namespace game
