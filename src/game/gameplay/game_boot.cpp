#include "game/gameplay/game_boot.h"

#include "engine/base/log.h"
#include "engine/core/scene_manager.h"
#include "engine/io/data_dir.h"
#include "engine/io/player_prefs.h"
#include "engine/loop/main_loop.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/ui/shop_products.h"
#include "platform/store/simulated_store_service.h"
#include "sdk/analytics/zunbo_fire_base_init.h"
#include "sdk/iap/zunbo_iap_manager.h"
#include "sdk/iap/zunbo_shop.h"
#include "sdk/ironsource/zunbo_support_ironsource.h"
#include "sdk/modules/config/zunbo_config.h"
#include "sdk/modules/server/fake_server.h"
#include "sdk/modules/zunbo_core.h"
#include "sdk/modules/zunbo_support.h"
#include "sdk/networld/zunbo_http_support.h"
#include "sdk/offerwall/zunbo_fyber_init.h"
#include "sdk/offerwall/zunbo_support_tapjoy.h"

namespace game {
namespace {

/// The simulated store stands in for the platform's store console: it sells what the offline
/// server's shop lists, at the listed prices.
void StockSimulatedStore() {
  auto store = std::dynamic_pointer_cast<platform::SimulatedStoreService>(zunbo::ZunboIAPManager::Service());
  if (!store) return;
  for (const engine::Json& item : zunbo::FakeServer::ShopItems()) {
    const zunbo::ZunboShop product = zunbo::ZunboShop::FromJson(item);
    platform::SimulatedStoreService::Listing listing;
    listing.id = product.PackageId;
    listing.localizedPrice = product.Price.Amount;
    listing.isoCurrencyCode = product.Price.Currency;
    listing.localizedPriceString = ShopProducts::PriceText(product.Price.Amount, product.Price.Currency);
    listing.localizedTitle = product.Name;
    store->AddListing(std::move(listing));
  }
}

}  // namespace

void PrepareSdk(const BootOptions& options) {
  if (!options.dataDir.empty()) engine::DataDir::Set(options.dataDir);
  if (options.newbieGiftOffered) engine::PlayerPrefs::SetInt(GameManager::kShowNewbieGiftDialog, 1);

  zunbo::ZunboConfig& config = zunbo::ZunboConfig::Instance();
  config.isFakeServer = options.serverUrl.empty();
  if (!options.serverUrl.empty()) config.productionBaseUrl = options.serverUrl;
  zunbo::ZunboCore::CreatePlugin();
  // The mediation adapter exists before the login, which initialises it with the profile's keys.
  zunbo::ZunboSupportIronsource::Create();
  zunbo::ZunboIAPManager::CreateIfMissing();
  StockSimulatedStore();
  // The mediation adapter serves no app-open ads, so none ever becomes available: the loader's
  // wait runs its course and the game scene offers the newbie gift without waiting for one.
  zunbo::ZunboSupport::SetAppOpenAdProvider([] { return false; });
  if (!options.serverUrl.empty()) zunbo::ZunboHttpSupport::EnsureInstance().domain = options.serverUrl;
  // The SDK's other persistent objects: analytics (events wait in its queue until it has
  // started) and the two offerwall wrappers.
  if (!zunbo::ZunboFireBaseInit::Instance()) zunbo::ZunboFireBaseInit::Create();
  zunbo::ZunboSupportTapjoy::CreateFromTemplate();
  zunbo::ZunboFyberInit::Create();
}

BootResult BootGame(const BootOptions& options) {
  BootResult result;
  if (!options.driver) {
    result.message = "BootGame: no driver to run the frames";
    engine::Log::Error(result.message);
    return result;
  }
  PrepareSdk(options);

  auto login = zunbo::ZunboSupport::LoginAsync();
  options.driver->RunUntil([&] { return login.IsDone(); }, options.maxSeconds);
  if (!login.IsDone()) {
    result.message = "BootGame: the login did not finish";
    engine::Log::Error(result.message);
    return result;
  }
  result.message = login.Result().message;
  // Without a server answer the profile comes from the local save; the game runs on it.
  result.loggedIn = zunbo::ZunboSupport::GetUser() != nullptr;
  if (!result.loggedIn) {
    engine::Log::Error("BootGame: no profile after the login: " + result.message);
    return result;
  }

  RegisterGamePlayScene();
  auto load = engine::SceneManager::LoadSceneAsync(GamePlayScene::kName);
  options.driver->RunUntil([&] { return load && load->isDone; }, options.maxSeconds);
  result.sceneLoaded = load && load->isDone;
  if (!result.sceneLoaded) {
    result.message = "BootGame: the scene \"GamePlay\" did not load";
    engine::Log::Error(result.message);
  }
  return result;
}

}  // namespace game
