#pragma once
// The live units of `ArmyVM` kept sorted by x per team, so the nearest enemy of a unit is found
// by looking outward from its x instead of measuring every unit. Each unit's view transform tells
// the index when it moves; its ancestors' changes and any change to the list rebuild the index.
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/transform.h"
#include "engine/vector.h"
#include "game/common/team.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class Army;

class LaneIndex final : public engine::TransformListener {
 public:
  static LaneIndex& Instance();

  /// The unit of `ArmyVM` not of `team` whose view is nearest to `from` in x and y, the later in
  /// list order among equally near ones; `best` receives its distance (the largest float when
  /// there is none). Null when there is none.
  [[nodiscard]] std::shared_ptr<Army> NearestEnemy(Team team, engine::Vector3 from, float* best);

  void OnTransformChanged(engine::Transform& t) override;

 private:
  LaneIndex() = default;

  static constexpr std::size_t kOdd = static_cast<std::size_t>(-1);  // `slot` of a non-finite entry
  /// A unit of the list, by its place in it.
  struct Unit {
    engine::GameObject* view = nullptr;  // the view whose position is indexed; null: none yet
    engine::Transform* transform = nullptr;
    Team team = Team::None;
    std::size_t side = 0;  // its team's place in `sides_`
    std::size_t slot = 0;  // its place in that side's entries
    bool dirty = false;
  };
  struct Entry {
    float x = 0, y = 0;
    std::size_t unit = 0;  // place in the list
  };
  /// One team's units with a view, by x; those at a non-finite x are kept apart and always measured.
  struct Side {
    Team team = Team::None;
    std::vector<Entry> entries;
    std::vector<Entry> odd;
  };

  /// Brings the index up to the list and the units' current positions; false when a unit's view
  /// changed, which needs a rebuild.
  bool Refresh();
  void Rebuild();
  /// Re-reads a moved unit's position and walks its entry to its place by x; false when that
  /// needs a rebuild.
  bool Reposition(std::size_t unit);
  void Place(Side& side, std::size_t slot);
  /// Measures one entry against the best so far; false when its view changed.
  bool Measure(const Entry& e, engine::Vector2 from, float& best, std::ptrdiff_t& nearest) const;

  std::vector<Unit> units_;
  std::vector<Side> sides_;
  std::vector<std::size_t> dirty_;
  std::vector<std::pair<const engine::Transform*, std::size_t>> by_transform_;  // sorted: view transform, unit
  std::unordered_set<const engine::Transform*> ancestors_;
  std::vector<std::size_t> viewless_;  // units without a view at the last rebuild
  std::uint64_t version_ = 0;
  const void* list_data_ = nullptr;
  std::size_t list_size_ = 0;
  bool stale_ = true;
};

}  // namespace game
