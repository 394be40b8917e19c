/*
 * Reads one stage row and splits its unit list into numbers on demand. The list stays text when
 * the row loads, so a malformed one surfaces only when it is parsed.
 */
#include "game/masterdata/stage_info.h"

#include <charconv>
#include <string_view>

#include "game/masterdata/row_reader.h"

namespace game {
namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<std::vector<int>> StageInfo::ParseArmyIDs() const {
  std::vector<int> ids;
  std::string_view rest = ArmyIDs;
  while (true) {
    const auto comma = rest.find(',');
    std::string_view piece = Trim(rest.substr(0, comma));
    // `std::from_chars` does not accept a leading plus, so it is dropped here.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    int id = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
    // The end check refuses leftovers, as in "2x". An empty piece, from "1,,3", a trailing comma
    // or an empty list, makes the whole call yield nothing.
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    ids.push_back(id);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return ids;
}

void StageInfo::ReadFields(RowReader& reader) {
  reader.Field("Stage", Stage);
  reader.Field("Age", Age);
  reader.Field("ArmyIDs", ArmyIDs);
  reader.Field("Count", Count);
  reader.Field("Reward", Reward);
  reader.Field("Level", Level);
}

}  // namespace game
