#pragma once
// The busy overlay: counted show requests; it stays up until every Show has been matched by a Hide.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class SpinnerAnimation;

class LoadingManager : public engine::Component {
 public:
  /// The registered overlay, or null.
  [[nodiscard]] static LoadingManager* Instance() { return _instance.get(); }

  /// The spinner's animations, kept moving on real time while the game is not at normal speed.
  std::vector<SpinnerAnimation*> animations;
  /// Outstanding show requests.
  int countShow = 0;

  /// One more request: the overlay is shown.
  void Show();
  /// One request fewer: the overlay hides when none is left (the count never goes below zero).
  void Hide();

 protected:
  /// Registers this overlay and hides it, or destroys this object when another one is registered.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline engine::WeakRef<LoadingManager> _instance;
};

}  // namespace game
