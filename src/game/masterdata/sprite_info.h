#pragma once
// One named picture of the sprite table.
#include <string>

namespace game {

class RowReader;

/// A picture under the name the other tables use for it.
struct SpriteInfo {
  std::string name;    ///< the name other rows refer to (case-sensitive)
  std::string sprite;  ///< the image asset, a path below the asset folder

  /// Fills the row from its asset object.
  void ReadFields(RowReader& reader);
};

}  // namespace game
