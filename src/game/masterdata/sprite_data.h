#pragma once
// The sprite table: pictures by name.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/result.h"
#include "game/masterdata/sprite_info.h"
#include "game/masterdata/table_holder.h"

namespace game {

/// Named pictures, loaded from the asset "SpriteData" (member "sprites").
class SpriteData : public TableHolder<SpriteData> {
 public:
  static constexpr const char* kResourceName = "SpriteData";

  /// Reads a table from its asset form.
  [[nodiscard]] static engine::Result<SpriteData> FromJson(const engine::Json& json);

  /// The image asset of the first row whose `name` equals `name` exactly, or nothing
  /// (also when the table cannot be loaded).
  [[nodiscard]] static std::optional<std::string> GetSprite(const std::string& name);

  /// Rows in table order.
  std::vector<SpriteInfo> sprites;
};

}  // namespace game
