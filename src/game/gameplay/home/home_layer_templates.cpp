/*
 * Turns the base table into a list of building templates for each side and hands out the cached
 * list. The first request for a team walks the ages and stores one factory per age. The objects
 * are made later, when a template is instantiated under a base and BuildLayer puts together the
 * images and marker points. Both sides share the same geometry and differ in tint and in the
 * direction of the lane's middle.
 */
#include "game/gameplay/home/home_layer_templates.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/home/home_layer.h"
#include "game/masterdata/home_data.h"

namespace game {
namespace {

engine::Transform* Point(const char* name, engine::GameObject* parent, engine::Vector3 local) {
  auto* go = engine::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(local);
  return go->transform();
}

engine::Image* Picture(const char* name, engine::GameObject* parent, const std::string& sprite, engine::Color color,
                       engine::Vector2 size, engine::Vector3 local) {
  auto* go = engine::GameObject::Create(name, parent);
  go->AddComponent<engine::RectTransform>(size);
  go->transform()->SetLocalPosition(local);
  auto* image = go->AddComponent<engine::Image>(sprite);
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

engine::GameObject* BuildLayer(engine::GameObject* parent, Team team, int age, const std::string& sprite) {
  auto* go = engine::GameObject::Create("HomeLayer_Age" + std::to_string(age), parent);
  auto* layer = go->AddComponent<HomeLayer>();
  const bool player = team == Team::Character;
  // Mirrors the spawn points: with an unscaled base at x -8 the player's units start at -6.8, and
  // with one at x 8 the enemy's start at 6.8.
  const float toMiddle = player ? 1.0f : -1.0f;
  const engine::Color side = player ? engine::Color{0.35f, 0.6f, 1.0f, 1} : engine::Color{1.0f, 0.38f, 0.32f, 1};
  const float h = HomeLayerLayout::kHeight;
  layer->layer1 = Picture("Layer1", go, sprite, engine::Color::White(), {HomeLayerLayout::kWidth, h},
                          {0, h / 2 - 0.8f});
  layer->layer2 = Picture("Layer2", go, "", side, {HomeLayerLayout::kWidth * 0.4f, h * 0.25f}, {0, h - 0.6f});
  layer->spanPos = Point("SpanPos", go, {toMiddle * HomeLayerLayout::kSpawnOffset, 0, 0});
  layer->center = Point("Center", go, {0, HomeLayerLayout::kCenterHeight, 0});
  layer->startPoint = Point("StartPoint", go,
                            {toMiddle * HomeLayerLayout::kSpawnOffset, HomeLayerLayout::kSpawnMinY, 0});
  layer->endPoint = Point("EndPoint", go, {toMiddle * HomeLayerLayout::kSpawnOffset, HomeLayerLayout::kSpawnMaxY, 0});
  return go;
}

}  // namespace

const std::vector<const engine::Prefab*>& HomeLayerTemplates(Team team) {
  static std::deque<engine::Prefab> storage;  // stable addresses: pools and bases key by them
  static std::map<Team, std::vector<const engine::Prefab*>> byTeam;
  static const std::vector<const engine::Prefab*> none;
  if (auto it = byTeam.find(team); it != byTeam.end()) return it->second;
  const HomeData* table = HomeData::Instance();
  // A missing table is not cached, so a later call can still build the list.
  if (!table) return none;
  auto& templates = byTeam[team];
  // Element age - 1 serves an age, so the templates follow the ages 1, 2, ... of the table.
  for (int age = 1;; ++age) {
    // The list ends at the first absent age, and a repeated age uses its first row: ages 1, 2 and
    // 4 give two templates, and age 4 is not reached.
    auto row = std::find_if(table->datas.begin(), table->datas.end(),
                            [age](const HomeData::Data& d) { return d.age == age; });
    if (row == table->datas.end()) break;
    // Copied because the factory runs later and must not depend on the table row.
    const std::string sprite = row->sprite;
    const std::string name = std::string(team == Team::Character ? "HomeLayer/Character/" : "HomeLayer/Enemy/") +
                             std::to_string(age);
    storage.emplace_back(
        name, [team, age, sprite](engine::GameObject* parent) { return BuildLayer(parent, team, age, sprite); });
    templates.push_back(&storage.back());
  }
  return templates;
}

}  // namespace game
