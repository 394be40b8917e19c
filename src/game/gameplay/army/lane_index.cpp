#include "game/gameplay/army/lane_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "game/model/army.h"
#include "game/viewmodel/army_vm.h"

namespace game {
namespace {

/// Starts fetching the fields of a unit that `Measure` reads, while the unit before it is
/// measured: units lie far apart in memory, and a search reads several of them in a row.
void PrefetchUnit(const std::vector<std::shared_ptr<Army>>& models, std::size_t unit) {
#if defined(__GNUC__)
  const Army* army = models[unit].get();
  __builtin_prefetch(&army->View);
  __builtin_prefetch(&army->team);
#else
  (void)models, (void)unit;
#endif
}

/// About as many bands as units in a band, so a query looks at a few entries of a few bands.
std::size_t BandCount(std::size_t units) {
  return std::clamp<std::size_t>(static_cast<std::size_t>(std::sqrt(units)), 1, 64);
}

/// Fewer units than this on a side are quick to search however they are laid out.
constexpr std::size_t kTidyMinimum = 16;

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
  std::vector<std::vector<Entry>> placed;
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
    u.parent = u.transform->Parent();
    u.transform->SetListener(this);
    by_transform_.emplace_back(u.transform, i);
    for (engine::Transform* p = u.transform->Parent(); p != nullptr; p = p->Parent()) {
      if (!ancestors_.insert(p).second) break;  // the rest of the chain is already in
      p->SetListener(this);
    }
    auto side = std::find_if(sides_.begin(), sides_.end(), [&](const Side& s) { return s.team == u.team; });
    if (side == sides_.end()) {
      Side fresh;
      fresh.team = u.team;
      side = sides_.insert(sides_.end(), std::move(fresh));
      placed.emplace_back();
    }
    u.side = static_cast<std::size_t>(side - sides_.begin());
    const engine::Vector3 p = u.transform->Position();
    if (std::isfinite(p.x) && std::isfinite(p.y)) {
      placed[u.side].push_back(Entry{p.x, p.y, i});
    } else {
      u.slot = kOdd;
      side->odd.push_back(Entry{p.x, p.y, i});
    }
  }
  std::sort(by_transform_.begin(), by_transform_.end());
  placed_ = 0;
  moves_ = 0;
  for (std::size_t s = 0; s < sides_.size(); ++s) {
    placed_ += placed[s].size();
    LayOutSide(sides_[s], placed[s]);
  }
  stale_ = false;
}

void LaneIndex::LayOutSide(Side& side, std::vector<Entry>& entries) {
  // Sorted along the axis the units spread most on (along the lane as they walk, across it
  // when they stand in a crowd); entries and query points of a side swap x and y for the other
  // axis, which changes no distance.
  float lowX = std::numeric_limits<float>::max(), highX = std::numeric_limits<float>::lowest();
  float lowY = lowX, highY = highX;
  for (const Entry& e : entries) {
    lowX = std::min(lowX, e.x), highX = std::max(highX, e.x);
    lowY = std::min(lowY, e.y), highY = std::max(highY, e.y);
  }
  side.swapped = !entries.empty() && highY - lowY > highX - lowX;
  if (side.swapped) {
    for (Entry& e : entries) std::swap(e.x, e.y);
    for (Entry& e : side.odd) std::swap(e.x, e.y);
  }
  float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
  for (const Entry& e : entries) low = std::min(low, e.y), high = std::max(high, e.y);
  const std::size_t count = BandCount(entries.size());
  side.origin = entries.empty() ? 0 : low;
  side.height = entries.empty() || high <= low ? 0 : (high - low) / static_cast<float>(count);
  side.bands.assign(side.height > 0 ? count : 1, Band{});
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.x < b.x; });
  for (const Entry& e : entries) {
    const std::size_t b = BandOf(side, e.y);
    Band& band = side.bands[b];
    if (band.entries.empty()) band.low = band.high = e.y;
    band.low = std::min(band.low, e.y);
    band.high = std::max(band.high, e.y);
    units_[e.unit].band = b;
    units_[e.unit].slot = band.entries.size();
    band.entries.push_back(e);
  }
}

engine::Vector2 LaneIndex::Frame(const Side& side, engine::Vector2 p) {
  return side.swapped ? engine::Vector2(p.y, p.x) : p;
}

std::size_t LaneIndex::BandOf(const Side& side, float y) {
  if (side.height <= 0) return 0;
  const float k = std::floor((y - side.origin) / side.height);
  if (!(k > 0)) return 0;
  return std::min(static_cast<std::size_t>(k), side.bands.size() - 1);
}

void LaneIndex::Insert(std::size_t side, std::size_t band, Entry entry) {
  Band& b = sides_[side].bands[band];
  if (b.entries.empty()) b.low = b.high = entry.y;
  b.low = std::min(b.low, entry.y);
  b.high = std::max(b.high, entry.y);
  units_[entry.unit].band = band;
  units_[entry.unit].slot = b.entries.size();
  b.entries.push_back(entry);
  Place(b, b.entries.size() - 1);
}

void LaneIndex::Erase(std::size_t side, std::size_t band, std::size_t slot) {
  auto& entries = sides_[side].bands[band].entries;
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(slot));
  for (std::size_t i = slot; i < entries.size(); ++i) units_[entries[i].unit].slot = i;
}

void LaneIndex::Place(Band& band, std::size_t slot) {
  auto& entries = band.entries;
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
  // A view moved under another parent has ancestors the index does not listen to yet.
  // A view moved under another parent has ancestors the index does not listen to yet.
  if (models[unit]->View.get() != u.view || u.transform->Parent() != u.parent) return false;
  const engine::Vector3 p = u.transform->Position();
  // Moving between the sorted entries and the non-finite ones is rare: rebuild for it.
  if (u.slot == kOdd || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  Side& side = sides_[u.side];
  const engine::Vector2 at = Frame(side, engine::Vector2(p));
  const std::size_t band = BandOf(side, at.y);
  if (band != u.band) {
    Erase(u.side, u.band, u.slot);
    Insert(u.side, band, Entry{at.x, at.y, unit});
    return true;
  }
  Band& b = side.bands[band];
  b.entries[u.slot].x = at.x;
  b.entries[u.slot].y = at.y;
  b.low = std::min(b.low, at.y);
  b.high = std::max(b.high, at.y);
  Place(b, u.slot);
  return true;
}

bool LaneIndex::Tidy() {
  constexpr float kMax = std::numeric_limits<float>::max(), kLowest = std::numeric_limits<float>::lowest();
  for (Side& side : sides_) {
    float lowX = kMax, highX = kLowest, lowY = kMax, highY = kLowest;
    std::size_t count = 0;
    for (Band& band : side.bands) {
      if (band.entries.empty()) continue;
      float low = kMax, high = kLowest;
      for (const Entry& e : band.entries) {
        low = std::min(low, e.y), high = std::max(high, e.y);
        lowX = std::min(lowX, e.x), highX = std::max(highX, e.x);
      }
      band.low = low, band.high = high;
      lowY = std::min(lowY, low), highY = std::max(highY, high);
      count += band.entries.size();
    }
    if (count >= kTidyMinimum && !Suits(side, count, highX - lowX, highY - lowY)) return false;
  }
  return true;
}

bool LaneIndex::Suits(const Side& side, std::size_t count, float along, float across) {
  // Sorted along the narrower axis, a query walks past every unit level with it across the lane.
  if (across > 2 * along) return false;
  const std::size_t bands = BandCount(count);
  if (bands == 1) return true;
  const float wanted = across / static_cast<float>(bands);
  if (!(side.height > 0)) return !(wanted > 0);
  return wanted <= 2 * side.height && 2 * wanted >= side.height;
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
    ++moves_;
  }
  // About one move per unit since the last tidy: the cost of a tidy is spread over the moves.
  if (moves_ >= std::max(placed_, kTidyMinimum)) {
    moves_ = 0;
    if (!Tidy()) return false;
  }
  return true;
}

bool LaneIndex::Measure(const Entry& e, engine::Vector2 from, float& best, std::ptrdiff_t& nearest) const {
  ++measured_;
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

bool LaneIndex::Search(const Band& band, engine::Vector2 from, float& best, std::ptrdiff_t& nearest) const {
  // No entry of the band is nearer in y than `gap`, nor nearer in x than the entries met so far
  // on its way out from `from.x`: past the best, the rest of that way is passed over.
  const float below = band.low - from.y, above = from.y - band.high;
  const float gap = below > 0 ? below : above > 0 ? above : 0;
  // Each float step of this bound is the one of the distance on parts no larger, and rounding
  // keeps order, so it never exceeds the distance of an entry it passes over.
  auto beyond = [&](float dx) { return std::sqrt(dx * dx + gap * gap) > best; };
  if (beyond(0)) return true;
  const auto& entries = band.entries;
  const auto start = static_cast<std::size_t>(
      std::lower_bound(entries.begin(), entries.end(), from.x, [](const Entry& e, float x) { return e.x < x; }) -
      entries.begin());
  const auto& models = ArmyVM::Instance().GetModels();
  for (std::size_t i = start; i < entries.size(); ++i) {
    if (beyond(entries[i].x - from.x)) break;
    if (i + 1 < entries.size()) PrefetchUnit(models, entries[i + 1].unit);
    if (!Measure(entries[i], from, best, nearest)) return false;
  }
  for (std::size_t i = start; i-- > 0;) {
    if (beyond(from.x - entries[i].x)) break;
    if (i > 0) PrefetchUnit(models, entries[i - 1].unit);
    if (!Measure(entries[i], from, best, nearest)) return false;
  }
  return true;
}

std::shared_ptr<Army> LaneIndex::NearestEnemy(Team team, engine::Vector3 from, float* best) {
  const engine::Vector2 from2(from);
  float nearestDistance = std::numeric_limits<float>::max();
  std::ptrdiff_t nearest = -1;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!Refresh()) Rebuild();
    nearestDistance = std::numeric_limits<float>::max();
    nearest = -1;
    bool consistent = true;
    for (const Side& side : sides_) {
      if (side.team == team) continue;
      const engine::Vector2 at = Frame(side, from2);
      for (const Entry& e : side.odd) consistent = consistent && Measure(e, at, nearestDistance, nearest);
      if (!consistent) break;
      // Its own band first: a near unit found early lets the others be passed over.
      const std::size_t home = BandOf(side, at.y);
      consistent = Search(side.bands[home], at, nearestDistance, nearest);
      for (std::size_t step = 1; consistent && step < side.bands.size(); ++step) {
        if (home >= step) consistent = Search(side.bands[home - step], at, nearestDistance, nearest);
        if (consistent && home + step < side.bands.size())
          consistent = Search(side.bands[home + step], at, nearestDistance, nearest);
      }
      if (!consistent) break;
    }
    if (consistent) break;
    stale_ = true;  // a view or team changed under the index: rebuild and measure again
  }
  if (best != nullptr) *best = nearestDistance;
  if (nearest < 0) return nullptr;
  return ArmyVM::Instance().GetModels()[static_cast<std::size_t>(nearest)];
}

}  // namespace game
