// The indexed nearest-enemy search gives the same unit and distance as measuring every unit in
// list order, while units move, come, go, gain or lose views and the lane itself moves.
#include "game/gameplay/army/lane_index.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/model/army.h"
#include "game/viewmodel/army_vm.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

/// The nearest enemy by measuring every unit of the list, the later one winning a tie.
std::shared_ptr<Army> ScanNearest(Team team, engine::Vector3 from, float& best) {
  std::shared_ptr<Army> nearest;
  best = std::numeric_limits<float>::max();
  for (const auto& unit : ArmyVM::Instance().GetModels()) {
    if (!unit || unit->team == team) continue;
    const engine::GameObject* view = unit->View.get();
    if (view == nullptr) continue;
    const float distance = engine::Vector2::Distance(engine::Vector2(from),
                                                     engine::Vector2(view->transform()->Position()));
    if (distance <= best) {
      nearest = unit;
      best = distance;
    }
  }
  return nearest;
}

class LaneIndexTest : public support::EngineTest {
 protected:
  LaneIndexTest() { ArmyVM::Instance().Clear(); }
  ~LaneIndexTest() override { ArmyVM::Instance().Clear(); }

  /// A point on a coarse grid, so that equal distances (ties) are common; spread along the lane,
  /// or across it when `crowded` (units standing in a crowd).
  engine::Vector3 Point() {
    std::uniform_int_distribution<int> along(-40, 40), across(-4, 4);
    const float a = static_cast<float>(along(rng)) * 0.5f, b = static_cast<float>(across(rng)) * 0.5f;
    return crowded ? engine::Vector3{b, a, 0} : engine::Vector3{a, b, 0};
  }
  void GiveView(Army& army) {
    engine::GameObject* view = engine::GameObject::Create("unit", lane);
    view->transform()->SetPosition(Point());
    army.View = view;
  }
  void AddUnit() {
    auto army = std::make_shared<Army>();
    army->team = std::bernoulli_distribution(0.5)(rng) ? Team::Enemy : Team::Character;
    if (std::bernoulli_distribution(0.9)(rng)) GiveView(*army);
    ArmyVM::Instance().AddModel(army);
  }
  std::shared_ptr<Army> AnyUnit() {
    const auto& models = ArmyVM::Instance().GetModels();
    if (models.empty()) return nullptr;
    return models[std::uniform_int_distribution<std::size_t>(0, models.size() - 1)(rng)];
  }

  std::mt19937 rng;
  bool crowded = false;
  engine::GameObject* lane = nullptr;
};

TEST_F(LaneIndexTest, FindsTheSameUnitAsAScanOfEveryUnitOnRandomLayouts) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    rng.seed(seed);
    crowded = seed % 2 == 0;
    ArmyVM::Instance().Clear();
    lane = engine::GameObject::Create("lane");
    lane->transform()->SetLocalPosition({3, -1, 0});
    engine::GameObject* carrier = engine::GameObject::Create("carrier");
    const int units = std::uniform_int_distribution<int>(0, 60)(rng);
    for (int i = 0; i < units; ++i) AddUnit();
    for (int step = 0; step < 400; ++step) {
      const int action = std::uniform_int_distribution<int>(0, 99)(rng);
      auto unit = AnyUnit();
      engine::GameObject* view = unit ? unit->View.get() : nullptr;
      if (action < 50) {
        const Team team = std::bernoulli_distribution(0.5)(rng) ? Team::Enemy : Team::Character;
        const engine::Vector3 from = Point();
        float indexed = 0, scanned = 0;
        const auto found = LaneIndex::Instance().NearestEnemy(team, from, &indexed);
        ASSERT_EQ(found, ScanNearest(team, from, scanned)) << "step " << step;
        ASSERT_EQ(indexed, scanned) << "step " << step;
      } else if (action < 80 && view != nullptr) {
        view->transform()->SetPosition(Point());
      } else if (action < 84 && view != nullptr) {
        view->transform()->SetLocalPosition(view->transform()->LocalPosition() + engine::Vector3{0.5f, 0, 0});
      } else if (action < 88) {
        AddUnit();
      } else if (action < 92 && unit) {
        ArmyVM::Instance().RemoveModel(unit);
      } else if (action < 94 && unit && view == nullptr) {
        GiveView(*unit);
      } else if (action < 96 && view != nullptr) {
        engine::GameObject::Destroy(view);
        Frames(1);
      } else if (action < 99 || view == nullptr) {
        lane->transform()->SetLocalPosition(lane->transform()->LocalPosition() + engine::Vector3{-1, 0.5f, 0});
      } else {
        // Onto a moving carrier: the carrier's moves move the unit too.
        view->transform()->SetParent(carrier->transform(), true);
      }
      if (step % 10 == 0)
        carrier->transform()->SetLocalPosition(carrier->transform()->LocalPosition() + engine::Vector3{0.5f, 0, 0});
    }
    engine::GameObject::Destroy(lane);
    engine::GameObject::Destroy(carrier);
    Frames(1);
  }
}

TEST_F(LaneIndexTest, FollowsAUnitMovedOntoAnotherParentWhenThatParentMoves) {
  lane = engine::GameObject::Create("lane");
  engine::GameObject* carrier = engine::GameObject::Create("carrier");
  std::shared_ptr<Army> units[2];
  for (int i = 0; i < 2; ++i) {
    units[i] = std::make_shared<Army>();
    units[i]->team = Team::Enemy;
    GiveView(*units[i]);
    units[i]->View->transform()->SetPosition({static_cast<float>(i) * 10.0f, 0, 0});
    ArmyVM::Instance().AddModel(units[i]);
  }
  EXPECT_EQ(LaneIndex::Instance().NearestEnemy(Team::Character, {9, 0, 0}, nullptr), units[1]);
  units[1]->View->transform()->SetParent(carrier->transform(), true);
  EXPECT_EQ(LaneIndex::Instance().NearestEnemy(Team::Character, {9, 0, 0}, nullptr), units[1]);
  carrier->transform()->SetLocalPosition({-20, 0, 0});
  EXPECT_EQ(LaneIndex::Instance().NearestEnemy(Team::Character, {9, 0, 0}, nullptr), units[0]);
}

/// A crowd indexed standing in one file across the lane (as units leave their base), then walking
/// off along the lane and spreading out: the index follows the new spread.
class LaneIndexCrowdTest : public LaneIndexTest {
 protected:
  static constexpr int kUnits = 256;
  LaneIndexCrowdTest() {
    lane = engine::GameObject::Create("lane");
    for (int i = 0; i < kUnits; ++i) {
      auto army = std::make_shared<Army>();
      army->team = Team::Enemy;
      GiveView(*army);
      army->View->transform()->SetPosition({0, static_cast<float>(i) * 0.01f, 0});
      ArmyVM::Instance().AddModel(army);
      crowd.push_back(army);
    }
    float ignored = 0;
    (void)LaneIndex::Instance().NearestEnemy(Team::Character, {}, &ignored);  // indexed in one file
  }
  /// Every unit walks `step` along the lane, some a little further, and a little across it.
  void Walk(float step) {
    std::uniform_real_distribution<float> extra(0, 0.5f), across(-0.05f, 0.05f);
    for (const auto& army : crowd) {
      engine::Transform* t = army->View->transform();
      t->SetPosition(t->Position() + engine::Vector3{step + extra(rng), across(rng), 0});
    }
  }
  std::vector<std::shared_ptr<Army>> crowd;
};

TEST_F(LaneIndexCrowdTest, FindsTheSameUnitAsAScanWhileTheCrowdWalksOffAndSpreads) {
  rng.seed(7);
  for (int step = 0; step < 40; ++step) {
    Walk(step < 20 ? 1.0f : -0.5f);
    for (int query = 0; query < 8; ++query) {
      const engine::Vector3 from = Point();
      float indexed = 0, scanned = 0;
      const auto found = LaneIndex::Instance().NearestEnemy(Team::Character, from, &indexed);
      ASSERT_EQ(found, ScanNearest(Team::Character, from, scanned)) << "step " << step;
      ASSERT_EQ(indexed, scanned) << "step " << step;
    }
  }
}

TEST_F(LaneIndexCrowdTest, MeasuresAFewUnitsOnceTheCrowdHasWalkedAway) {
  rng.seed(3);
  for (int step = 0; step < 10; ++step) Walk(5.0f);
  float best = 0;
  (void)LaneIndex::Instance().NearestEnemy(Team::Character, {40, 1.28f, 0}, &best);  // takes in the walk
  const std::uint64_t before = LaneIndex::Instance().Measured();
  (void)LaneIndex::Instance().NearestEnemy(Team::Character, {40, 1.28f, 0}, &best);
  // Units level with the query across the lane lie much nearer than the crowd's first ones
  // along it: a search that passed over none of them would measure most of the crowd.
  EXPECT_LE(LaneIndex::Instance().Measured() - before, 16u);
}

TEST_F(LaneIndexTest, ReportsNoUnitAndTheLargestDistanceWhenThereIsNoEnemy) {
  lane = engine::GameObject::Create("lane");
  auto own = std::make_shared<Army>();
  own->team = Team::Character;
  GiveView(*own);
  ArmyVM::Instance().AddModel(own);
  float best = 0;
  EXPECT_EQ(LaneIndex::Instance().NearestEnemy(Team::Character, {}, &best), nullptr);
  EXPECT_EQ(best, std::numeric_limits<float>::max());
  EXPECT_EQ(LaneIndex::Instance().NearestEnemy(Team::Enemy, {}, &best), own);
}

}  // namespace
}  // namespace game
