#pragma once
// The base table: HP and picture of both bases per age.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/result.h"
#include "game/common/team.h"
#include "game/masterdata/table_holder.h"

namespace game {

class RowReader;

/// Bases per age, loaded from the asset "HomeDataObject" (member "datas").
class HomeData : public TableHolder<HomeData> {
 public:
  static constexpr const char* kResourceName = "HomeDataObject";

  /// One age of the bases.
  struct Data {
    int age = 0;          ///< the age
    int baseHP = 0;       ///< HP of the player's base, before upgrades and research
    int baseHPEnemy = 0;  ///< HP of the enemy base
    std::string sprite;   ///< a `SpriteData` name

    /// Fills the row from its asset object.
    void ReadFields(RowReader& reader);
  };

  /// Reads a table from its asset form.
  [[nodiscard]] static engine::Result<HomeData> FromJson(const engine::Json& json);

  /// Base HP of the first row of `age`: `baseHPEnemy` for the enemy, `baseHP` otherwise; 0 without a row.
  [[nodiscard]] int GetHPByAge(int age, Team team) const;
  /// The image asset named by the first row of `age`, or nothing.
  [[nodiscard]] std::optional<std::string> GetSprite(int age) const;

  /// Rows in table order.
  std::vector<Data> datas;

 private:
  [[nodiscard]] const Data* RowOfAge(int age) const;
};

}  // namespace game
