/*
 * Switches an offerwall button's object on or off according to IsOffered, which derived classes
 * supply. The rule is applied at Start and again on each connection event: at once when the
 * payload says the profile was just reloaded, otherwise after a reload started here.
 */
#include "game/gameplay/ui/offerwall_button_visibility.h"

#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/common/event_id.h"
#include "game/common/event_manager.h"
#include "sdk/modules/zunbo_support.h"

namespace game {
namespace {

EventManager::Action Handler(OfferwallButtonVisibility* self) {
  return {self, &OfferwallButtonVisibility::OnInternetConnected};
}

}  // namespace

void OfferwallButtonVisibility::Awake() { EventManager::Resgister(EventID::InternetConnected, Handler(this)); }

void OfferwallButtonVisibility::Start() { ApplyVisibility(); }

void OfferwallButtonVisibility::OnDestroy() { EventManager::UnResgister(EventID::InternetConnected, Handler(this)); }

void OfferwallButtonVisibility::OnInternetConnected(const std::any& obj) {
  // The reconnection reloaded the profile just before announcing it: one reload is enough.
  if (obj.type() == typeid(ProfileReloaded)) ApplyVisibility();
  else ReloadAndApply().Forget();
}

void OfferwallButtonVisibility::ApplyVisibility() { gameObject()->SetActive(IsOffered()); }

engine::Task<> OfferwallButtonVisibility::ReloadAndApply() {
  const engine::WeakRef<OfferwallButtonVisibility> self(this);
  // The outcome of the reload is not examined: after a failed one the rule is still applied, using
  // whatever IsOffered reports then.
  const zunbo::ZunboResultRequest reload = co_await zunbo::ZunboSupport::RefreshUserAsync();
  (void)reload;
  if (self) self->ApplyVisibility();  // the button may have gone with its scene meanwhile
}

}  // namespace game
