#include "game/gameplay/army/lane_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/game_object.h"
#include "game/model/army.h"
#include "game/viewmodel/army_vm.h"

namespace game {
namespace {
// A distance is never below its x part; the margin covers the rounding of the float sum.
constexpr float kPruneMargin = 1e-5f;
}  // namespace

LaneIndex& LaneIndex::Instance() {
  // Never destroyed: transforms keep a pointer to it until the end of the program.
  static LaneIndex* index = new LaneIndex();
  return *index;
}

void LaneIndex::OnTransformChanged(engine::Transform& t) {
  if (stale_) return;
  // An ancestor of the units moves them all; a unit's own view is re-read at the next query.
  if (ancestors_.count(&t) != 0) {
    stale_ = true;
    return;
  }
  auto it = std::lower_bound(by_transform_.begin(), by_transform_.end(), &t,
                             [](const auto& a, const engine::Transform* b) { return a.first < b; });
  if (it == by_transform_.end() || it->first != &t) return;  // a unit no longer listed
  Unit& u = units_[it->second];
  if (!u.dirty) {
    u.dirty = true;
    dirty_.push_back(it->second);
  }
}

void LaneIndex::Rebuild() {
  const auto& models = ArmyVM::Instance().GetModels();
  version_ = ArmyVM::Instance().Version();
  list_data_ = models.data();
  list_size_ = models.size();
  units_.assign(models.size(), Unit{});
  sides_.clear();
  dirty_.clear();
  viewless_.clear();
  ancestors_.clear();
  by_transform_.clear();
  for (std::size_t i = 0; i < models.size(); ++i) {
    const Army* army = models[i].get();
    if (army == nullptr) continue;
    Unit& u = units_[i];
    u.team = army->team;
    u.view = army->View.get();
    if (u.view == nullptr) {
      viewless_.push_back(i);
      continue;
    }
    u.transform = u.view->transform();
    u.transform->SetListener(this);
    by_transform_.emplace_back(u.transform, i);
    for (engine::Transform* p = u.transform->Parent(); p != nullptr; p = p->Parent()) {
      if (!ancestors_.insert(p).second) break;  // the rest of the chain is already in
      p->SetListener(this);
    }
    auto side = std::find_if(sides_.begin(), sides_.end(), [&](const Side& s) { return s.team == u.team; });
    if (side == sides_.end()) side = sides_.insert(sides_.end(), Side{u.team, {}, {}});
    u.side = static_cast<std::size_t>(side - sides_.begin());
    const engine::Vector3 p = u.transform->Position();
    (std::isfinite(p.x) ? side->entries : side->odd).push_back(Entry{p.x, p.y, i});
  }
  std::sort(by_transform_.begin(), by_transform_.end());
  for (Side& side : sides_) {
    std::sort(side.entries.begin(), side.entries.end(), [](const Entry& a, const Entry& b) { return a.x < b.x; });
    for (std::size_t slot = 0; slot < side.entries.size(); ++slot) units_[side.entries[slot].unit].slot = slot;
    for (const Entry& e : side.odd) units_[e.unit].slot = kOdd;
  }
  stale_ = false;
}

void LaneIndex::Place(Side& side, std::size_t slot) {
  auto& entries = side.entries;
  auto swap = [&](std::size_t a, std::size_t b) {
    std::swap(entries[a], entries[b]);
    units_[entries[a].unit].slot = a;
    units_[entries[b].unit].slot = b;
  };
  while (slot > 0 && entries[slot - 1].x > entries[slot].x) {
    swap(slot - 1, slot);
    --slot;
  }
  while (slot + 1 < entries.size() && entries[slot + 1].x < entries[slot].x) {
    swap(slot, slot + 1);
    ++slot;
  }
}

bool LaneIndex::Reposition(std::size_t unit) {
  Unit& u = units_[unit];
  u.dirty = false;
  const auto& models = ArmyVM::Instance().GetModels();
  if (models[unit]->View.get() != u.view) return false;
  const engine::Vector3 p = u.transform->Position();
  // Moving between the sorted entries and the non-finite ones is rare: rebuild for it.
  if (u.slot == kOdd || !std::isfinite(p.x)) return false;
  Side& side = sides_[u.side];
  side.entries[u.slot].x = p.x;
  side.entries[u.slot].y = p.y;
  Place(side, u.slot);
  return true;
}

bool LaneIndex::Refresh() {
  const auto& vm = ArmyVM::Instance();
  const auto& models = vm.GetModels();
  if (stale_ || vm.Version() != version_ || models.data() != list_data_ || models.size() != list_size_) return false;
  for (std::size_t unit : viewless_)
    if (models[unit] && models[unit]->View.get() != nullptr) return false;
  while (!dirty_.empty()) {
    const std::size_t unit = dirty_.back();
    dirty_.pop_back();
    if (!Reposition(unit)) return false;
  }
  return true;
}

bool LaneIndex::Measure(const Entry& e, engine::Vector2 from, float& best, std::ptrdiff_t& nearest) const {
  const Army* army = ArmyVM::Instance().GetModels()[e.unit].get();
  const Unit& u = units_[e.unit];
  const engine::GameObject* view = army->View.get();
  if (army->team != u.team) return false;
  if (view == nullptr) return true;  // its view is gone: not a candidate, as in a plain scan
  if (view != u.view) return false;
  const float distance = engine::Vector2::Distance(from, engine::Vector2(e.x, e.y));
  // The same choice as a scan in list order keeping the last of the nearest.
  if (distance < best || (distance == best && static_cast<std::ptrdiff_t>(e.unit) > nearest)) {
    best = distance;
    nearest = static_cast<std::ptrdiff_t>(e.unit);
  }
  return true;
}

std::shared_ptr<Army> LaneIndex::NearestEnemy(Team team, engine::Vector3 from, float* best) {
  const engine::Vector2 at(from);
  float nearestDistance = std::numeric_limits<float>::max();
  std::ptrdiff_t nearest = -1;
  for (int attempt = 0;; ++attempt) {
    if (!Refresh()) Rebuild();
    nearestDistance = std::numeric_limits<float>::max();
    nearest = -1;
    bool consistent = true;
    for (const Side& side : sides_) {
      if (side.team == team) continue;
      for (const Entry& e : side.odd) consistent = consistent && Measure(e, at, nearestDistance, nearest);
      const auto& entries = side.entries;
      const auto start = static_cast<std::size_t>(
          std::lower_bound(entries.begin(), entries.end(), at.x, [](const Entry& e, float x) { return e.x < x; }) -
          entries.begin());
      auto beyond = [&](float dx) { return dx > nearestDistance + nearestDistance * kPruneMargin; };
      // A non-finite query point cannot be bounded: measure everything.
      const bool bounded = std::isfinite(at.x);
      for (std::size_t i = start; consistent && i < entries.size(); ++i) {
        if (bounded && beyond(entries[i].x - at.x)) break;
        consistent = Measure(entries[i], at, nearestDistance, nearest);
      }
      for (std::size_t i = start; consistent && i-- > 0;) {
        if (bounded && beyond(at.x - entries[i].x)) break;
        consistent = Measure(entries[i], at, nearestDistance, nearest);
      }
    }
    if (consistent) break;
    stale_ = true;  // a view or team changed under the index: rebuild and measure again
    if (attempt > 0) break;
  }
  if (best != nullptr) *best = nearestDistance;
  if (nearest < 0) return nullptr;
  return ArmyVM::Instance().GetModels()[static_cast<std::size_t>(nearest)];
}

}  // namespace game
