/*
 * Loads the per-age base rows and answers lookups on them. Both lookups go through one linear
 * search by age, so they agree on which row counts when an age appears twice, and each turns a
 * missing row into its own empty result.
 */
#include "game/masterdata/home_data.h"

#include <algorithm>

#include "game/masterdata/row_reader.h"
#include "game/masterdata/sprite_data.h"

namespace game {

void HomeData::Data::ReadFields(RowReader& reader) {
  reader.Field("age", age);
  reader.Field("baseHP", baseHP);
  reader.Field("baseHPEnemy", baseHPEnemy);
  reader.Field("sprite", sprite);
}

engine::Result<HomeData> HomeData::FromJson(const engine::Json& json) {
  return ReadTable(json, "datas", &HomeData::datas);
}

// The pointer leads into `datas`, so it holds only until that vector changes.
const HomeData::Data* HomeData::RowOfAge(int age) const {
  auto it = std::ranges::find_if(datas, [age](const Data& row) { return row.age == age; });
  return it == datas.end() ? nullptr : &*it;
}

int HomeData::GetHPByAge(int age, Team team) const {
  const Data* row = RowOfAge(age);
  if (row == nullptr) return 0;
  return team == Team::Enemy ? row->baseHPEnemy : row->baseHP;
}

std::optional<std::string> HomeData::GetSprite(int age) const {
  const Data* row = RowOfAge(age);
  if (row == nullptr) return std::nullopt;
  return SpriteData::GetSprite(row->sprite);
}

}  // namespace game
