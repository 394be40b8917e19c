#pragma once
// The live units of `ArmyVM` kept sorted by x per team, so the nearest enemy of a unit is found
// by looking outward from its x instead of measuring every unit. Each unit's view transform tells
// the index when it moves; its ancestors' changes and any change to the list rebuild the index.
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/vector.h"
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

  /// Entries measured by the queries so far: what a query costs, for tests and measurements.
  [[nodiscard]] std::uint64_t Measured() const { return measured_; }

 private:
  LaneIndex() = default;

  static constexpr std::size_t kOdd = static_cast<std::size_t>(-1);  // `slot` of a non-finite entry
  /// A unit of the list, by its place in it.
  struct Unit {
    engine::GameObject* view = nullptr;  // the view whose position is indexed; null: none yet
    engine::Transform* transform = nullptr;
    const engine::Transform* parent = nullptr;  // the transform's parent when indexed
    Team team = Team::None;
    std::size_t side = 0;  // its team's place in `sides_`
    std::size_t band = 0;  // its band in that side
    std::size_t slot = 0;  // its place in that band's entries (`kOdd`: among the odd ones)
    bool dirty = false;
  };
  struct Entry {
    float x = 0, y = 0;
    std::size_t unit = 0;  // place in the list
  };
  /// Units of one team within a range of y, by x. `low` and `high` bound the y of every entry it
  /// ever held since the rebuild, so they bound its distance from any point from below.
  struct Band {
    std::vector<Entry> entries;
    float low = 0, high = 0;
  };
  /// One team's units with a view, sorted along one axis in bands of the other (the lane is wide
  /// as well as long); those at a non-finite position are kept apart and always measured.
  struct Side {
    Team team = Team::None;
    bool swapped = false;          // entries hold (y, x): sorted along y, banded along x
    float origin = 0, height = 0;  // band k starts at origin + k * height (the outer ones are open)
    std::vector<Band> bands;
    std::vector<Entry> odd;
  };

  /// Brings the index up to the list and the units' current positions; false when a unit's view
  /// changed, or the units' spread no longer suits the layout, which needs a rebuild.
  bool Refresh();
  /// Tightens every band's bounds to the entries it holds now (moves only ever widen them), so
  /// a band left behind by the units that walked out of it is passed over again; false when a
  /// side's units now spread so differently from its layout (the other axis wider, or bands far
  /// too narrow or too wide) that it is better laid out afresh.
  bool Tidy();
  /// Whether a side's layout still suits `count` units spread `along` its sorted axis and
  /// `across` its bands.
  [[nodiscard]] static bool Suits(const Side& side, std::size_t count, float along, float across);
  void Rebuild();
  /// Sorts one side's placed entries along the axis they spread most on and deals them into bands.
  void LayOutSide(Side& side, std::vector<Entry>& entries);
  /// Re-reads a moved unit's position and walks its entry to its place by x; false when that
  /// needs a rebuild.
  bool Reposition(std::size_t unit);
  /// A point in the side's frame: x and y swapped when its entries are.
  [[nodiscard]] static engine::Vector2 Frame(const Side& side, engine::Vector2 p);
  /// The band a position at `y` (in the side's frame) belongs in.
  [[nodiscard]] static std::size_t BandOf(const Side& side, float y);
  /// Puts a unit's entry in a band at its place by x.
  void Insert(std::size_t side, std::size_t band, Entry entry);
  void Erase(std::size_t side, std::size_t band, std::size_t slot);
  /// Walks the entry at `slot` to its place by x after its x changed.
  void Place(Band& band, std::size_t slot);
  /// Measures the entries of a band that can be nearer than the best so far; false when a view changed.
  bool Search(const Band& band, engine::Vector2 from, float& best, std::ptrdiff_t& nearest) const;
  /// Measures one entry against the best so far; false when its view changed.
  bool Measure(const Entry& e, engine::Vector2 from, float& best, std::ptrdiff_t& nearest) const;

  std::vector<Unit> units_;
  std::vector<Side> sides_;
  std::vector<std::size_t> dirty_;
  std::vector<std::pair<const engine::Transform*, std::size_t>> by_transform_;  // sorted: view transform, unit
  std::unordered_set<const engine::Transform*> ancestors_;
  std::vector<std::size_t> viewless_;  // units without a view at the last rebuild
  mutable std::uint64_t measured_ = 0;
  std::size_t placed_ = 0;  // entries in the sides' bands
  std::size_t moves_ = 0;   // repositions since the bands were last tidied
  std::uint64_t version_ = 0;
  const void* list_data_ = nullptr;
  std::size_t list_size_ = 0;
  bool stale_ = true;
};

}  // namespace game
