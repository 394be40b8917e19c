// Resetting the process between runs also drops the simulated services a run used.
#include "game/sim/sim_process.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/mediation/simulated_mediation_service.h"
#include "platform/offerwall/simulated_fyber_offer_wall_service.h"
#include "platform/offerwall/simulated_tapjoy_service.h"
#include "platform/store/simulated_store_service.h"
#include "sdk/iap/zunbo_iap_manager.h"
#include "sdk/ironsource/zunbo_support_ironsource.h"
#include "sdk/offerwall/zunbo_fyber_init.h"
#include "sdk/offerwall/zunbo_support_tapjoy.h"

namespace game {
namespace {

// Installs one simulated service each for ads, store, Tapjoy and Fyber, resets the process and
// checks that no getter still returns the installed object. The local shared pointers keep the old
// services alive across the reset, so a new service cannot reuse an old address and look like the
// same one.
TEST(SimProcess, ResetLeavesNoServiceOfTheRunBeforeSoNoAdOrPanelOfItStaysOnShow) {
  auto ads = std::make_shared<platform::SimulatedMediationService>();
  auto store = std::make_shared<platform::SimulatedStoreService>();
  auto tapjoy = std::make_shared<platform::SimulatedTapjoyService>();
  auto fyber = std::make_shared<platform::SimulatedFyberOfferWallService>();
  zunbo::ZunboSupportIronsource::UseService(ads);
  zunbo::ZunboIAPManager::UseService(store);
  zunbo::ZunboSupportTapjoy::UseService(tapjoy);
  zunbo::ZunboFyberInit::UseService(fyber);

  SimProcess::Reset();

  // Only identity is compared: an empty pointer passes, and so does a fresh service.
  EXPECT_NE(zunbo::ZunboSupportIronsource::Service(), ads);
  EXPECT_NE(zunbo::ZunboIAPManager::Service(), store);
  EXPECT_NE(zunbo::ZunboSupportTapjoy::Service(), tapjoy);
  EXPECT_NE(zunbo::ZunboFyberInit::Service(), fyber);
}

}  // namespace
}  // namespace game
