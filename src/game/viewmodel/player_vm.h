#pragma once
// The view model holding the one player.
#include <memory>

#include "engine/base/json.h"
#include "game/common/data_manager.h"
#include "game/viewmodel/view_models_base.h"

namespace game {

/// The view model of the one player model (`TPlayer`), persisted as that player's JSON object.
template <class TPlayer>
class PlayerVMOf : public ViewModelsBase<TPlayer> {
 public:
  /// Key of the player in the game-data store.
  static constexpr const char* kStoreKey = "Player";

  /// The shared instance. On first request: the game-data store's "Player" when it has one (a
  /// view model already holding its player, filled from the stored object); otherwise a new one
  /// with one fresh player, put into the store under "Player".
  [[nodiscard]] static PlayerVMOf& Instance() {
    if (!instance) {
      auto& store = DataManager::Instance();
      if (auto stored = store.template GetValue<PlayerVMOf>(kStoreKey)) {
        instance = std::move(stored);
      } else {
        instance = std::make_shared<PlayerVMOf>();
        instance->AddModel(std::make_shared<TPlayer>());
        store.SetValue(kStoreKey, instance);
      }
    }
    return *instance;
  }

  /// Forgets the shared instance, so the next `Instance()` asks the store again (tests).
  static void ResetForTests() { instance.reset(); }

  /// The first model (the player), or null when there is none.
  [[nodiscard]] std::shared_ptr<TPlayer> Player() const {
    return this->models.empty() ? nullptr : this->models.front();
  }

  /// Makes one new player, fills it from `data` (a JSON object) and adds it (announced).
  void ToOject(const engine::Json& data) override {
    auto player = std::make_shared<TPlayer>();
    player->ToOject(data);
    this->AddModel(std::move(player));
  }

  /// The player's own JSON object (null without a player).
  [[nodiscard]] engine::Json FromObject() const override {
    auto player = Player();
    return player ? player->FromObject() : engine::Json();
  }

 private:
  static inline std::shared_ptr<PlayerVMOf> instance;
};

class Player;

/// The view model of the game's `Player`, reached as `PlayerVM::Instance().Player()`. Include the
/// `Player` model's header to use it.
using PlayerVM = PlayerVMOf<Player>;

}  // namespace game
