#pragma once
// Shows an offerwall button exactly when its offerwall is offered to the player, and checks again
// with a fresh profile whenever the network comes back.
#include <any>

#include "engine/async/task.h"
#include "engine/core/component.h"

namespace game {

/// Base of the components on the offerwall buttons' objects. The network subscription is made at
/// creation, not on enabling, so a hidden button still hears the event and can show itself again.
class OfferwallButtonVisibility : public engine::Component {
 public:
  /// Bus handler of `InternetConnected`: reloads the profile (unless the payload is
  /// ProfileReloaded: the profile is fresh already), then applies the rule.
  void OnInternetConnected(const std::any& obj);

 protected:
  /// Subscribes to `InternetConnected`.
  void Awake() override;
  /// Applies the visibility rule.
  void Start() override;
  /// Removes the subscription.
  void OnDestroy() override;

  /// Whether this offerwall is offered to the player now.
  [[nodiscard]] virtual bool IsOffered() const = 0;

 private:
  void ApplyVisibility();
  engine::Task<> ReloadAndApply();
};

}  // namespace game
