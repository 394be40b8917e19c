#pragma once
// Runs a bot strategy asset from battle start to battle stop.
#include <any>
#include <memory>

#include "engine/core/component.h"

namespace game {

class BotController;

/// Scene component holding an optional strategy asset: `OnStart()` at `OnStartGame`, `OnEnd()` at
/// `OnStopGame` and when the component is destroyed during a run. Without an asset it does nothing.
class BotRandomRunner : public engine::Component {
 public:
  BotRandomRunner() = default;
  explicit BotRandomRunner(std::shared_ptr<BotController> controller) : asset(std::move(controller)) {}

  /// The strategy to run, or null.
  std::shared_ptr<BotController> asset;

  /// Bus handler: starts the asset.
  void OnStartGame(const std::any& obj);
  /// Bus handler: ends the asset.
  void OnStopGame(const std::any& obj);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool _running = false;
};

}  // namespace game
