#include "game/sim/screen_snapshot.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/login/scene.h"
#include "game/login/scene_loader.h"
#include "game/mainmenu/player_ui_controller.h"
#include "game/model/player.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_manager.h"
#include "game/viewmodel/player_vm.h"

namespace game {
namespace {

/// The full screens of "GamePlay" by object name.
constexpr std::array<std::pair<const char*, const char*>, 5> kScreens{{
    {GamePlayScene::kUIHome, "home"},
    {GamePlayScene::kUIGamePlay, "battle"},
    {"UIShop", "shop"},
    {"UIUpgrade", "upgrade"},
    {"UIResearch", "research"},
}};

/// The top-most full screen drawn now.
std::string GamePlayScreen() {
  std::string shown;
  for (engine::RectTransform* element : engine::Canvas::DrawOrder()) {
    const std::string& name = element->gameObject()->Name();
    for (const auto& [object, screen] : kScreens)
      if (name == object) shown = screen;
  }
  return shown;
}

/// The last whole number in a label ("MAP 12" gives 12).
std::optional<int> NumberIn(const std::string& text) {
  std::size_t end = text.size();
  while (end > 0 && !std::isdigit(static_cast<unsigned char>(text[end - 1]))) --end;
  std::size_t begin = end;
  while (begin > 0 && std::isdigit(static_cast<unsigned char>(text[begin - 1]))) --begin;
  if (begin == end || end - begin > 9) return std::nullopt;
  return std::stoi(text.substr(begin, end - begin));
}

}  // namespace

ScreenSnapshot ScreenSnapshot::Take() {
  ScreenSnapshot now;
  // The loading screen draws over everything, in the start scene and while it loads the game.
  const SceneLoader* loader = SceneLoader::Instance();
  const std::string& scene = engine::SceneManager::ActiveSceneName();
  if ((loader && loader->gameObject()->ActiveInHierarchy()) || scene == Constans::Scene::Login) {
    now.screen = "login";
  } else if (scene == Constans::Scene::GamePlay) {
    now.screen = GamePlayScreen();
  }
  if (const PopupManager* popups = PopupManager::Instance()) {
    for (const auto& [id, popup] : popups->_popuController)
      if (popup && popup->isShow) now.popups.push_back(id);
  }
  // The currency bar is read once nothing covers it: it exists once the game scene is up, after
  // the login (asking for the player earlier would make one before the profile is there).
  const PlayerUIController* bar = now.screen == "login" ? nullptr : PlayerUIController::Instance();
  if (bar) {
    if (auto player = PlayerVM::Instance().Player()) {
      now.coins = player->Coin().Value();
      now.gems = player->Gem().Value();
    }
    if (bar->map) now.map = NumberIn(bar->map->VisibleText());
  }
  return now;
}

std::vector<std::string> ScreenSnapshot::ChangesSince(const ScreenSnapshot& before) const {
  std::vector<std::string> lines;
  if (screen != before.screen && !screen.empty()) lines.push_back("screen " + screen);
  for (const std::string& id : before.popups)
    if (!Shows(id)) lines.push_back("closed " + id);
  for (const std::string& id : popups)
    if (!before.Shows(id)) lines.push_back("popup " + id);
  const std::pair<const char*, std::pair<std::optional<int>, std::optional<int>>> numbers[] = {
      {"coins", {coins, before.coins}}, {"gems", {gems, before.gems}}, {"map", {map, before.map}}};
  for (const auto& [name, values] : numbers)
    if (values.first && values.first != values.second) lines.push_back(name + (" " + std::to_string(*values.first)));
  return lines;
}

void ScreenSnapshot::KeepMissingFrom(const ScreenSnapshot& before) {
  if (screen.empty()) screen = before.screen;
  if (!coins) coins = before.coins;
  if (!gems) gems = before.gems;
  if (!map) map = before.map;
}

bool ScreenSnapshot::Shows(const std::string& popup) const {
  return std::find(popups.begin(), popups.end(), popup) != popups.end();
}

}  // namespace game
