/*
 * Forwards facade calls to the login, HTTP, ad and offerwall code and keeps little state itself:
 * two replaceable callbacks and the shared Fyber, analytics and purchase objects. These sit in
 * function-local statics, created on first use, so callers need not care about initialisation
 * order among source files. Tapjoy and cooldown queries fetch the profile anew on each call, since
 * it is null before a login attempt and may be reloaded later.
 */
#include "sdk/modules/zunbo_support.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/app/application.h"
#include "engine/app/native_dialog.h"
#include "engine/base/log.h"
#include "sdk/iap/in_app_purchase.h"
#include "sdk/modules/config/app_identity.h"
#include "sdk/modules/login/zunbo_login_support.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/networld/zunbo_http_support.h"
#include "sdk/offerwall/fyber_offer_wall.h"
#include "sdk/offerwall/zunbo_support_tapjoy.h"

namespace zunbo::ZunboSupport {
namespace {

// Returned by reference so that the setter assigns to the same object the query reads. It starts
// empty, and calling an empty std::function throws, hence the test before each use.
std::function<bool()>& AppOpenAdProvider() {
  static std::function<bool()> provider;
  return provider;
}

std::function<void()>& TapJoyInitializer() {
  static std::function<void()> initializer;
  return initializer;
}

}  // namespace

ZunboUser* GetUser() { return ZunboLoginSupport::User(); }

bool IsLoggeds() { return ZunboLoginSupport::IsLoggeds(); }

engine::Task<ZunboResultRequest> LoginAsync() { return ZunboLoginSupport::LoginAsync(); }

engine::Task<ZunboResultRequest> RefreshUserAsync() { return ZunboLoginSupport::LoadUser(); }

engine::Task<> Init() {
  try {
    co_await zunboAds().Init();
  } catch (const std::exception& e) {
    // A login stays a login when the ad network cannot start; the adapter simply shows nothing.
    engine::Log::Error(std::string("Ad adapter initialisation failed: ") + e.what());
  }
}

bool IsAppOpenAdAvailable() {
  const auto& provider = AppOpenAdProvider();
  return !provider || provider();
}

void SetAppOpenAdProvider(std::function<bool()> provider) { AppOpenAdProvider() = std::move(provider); }

void InitTapJoy() {
  if (const auto& initializer = TapJoyInitializer()) {
    initializer();
    return;
  }
  // A null result means there is no wrapper to start, and the call then ends without an error.
  if (ZunboSupportTapjoy* tapjoy = ZunboSupportTapjoy::CreateFromTemplate()) tapjoy->Init();
}

void SetTapJoyInitializer(std::function<void()> initializer) { TapJoyInitializer() = std::move(initializer); }

// --- Offerwalls ---

bool IsHasTapJoy() {
  const ZunboUser* user = GetUser();
  return user && user->tapJoy.has_value();
}

bool IsHasFyber() { return fyberOfferWall().isHas(); }

// Not a coroutine: it hands back the wrapper's own task, or an already finished one holding false.
// Unlike InitTapJoy it does not create a missing wrapper, so InitTapJoy or start-up has to come
// first.
engine::Task<bool> ShowTapJoyAsync() {
  ZunboSupportTapjoy* tapjoy = ZunboSupportTapjoy::Instance();
  if (!tapjoy) {
    engine::Log::Info("Tapjoy is not prepared, require login again");
    return engine::FromResult(false);
  }
  return tapjoy->TapjoyShowOfferWallAsync();
}

void OpenDeepLinkOfferTapJoy(std::function<void(bool)> callback) {
  // Wraps the callback so that an empty one is accepted on every path. The dialog's handler takes
  // its own copy, because it can run after this function has returned.
  auto answer = [callback = std::move(callback)](bool result) {
    if (callback) callback(result);
  };
  if (!IsHasTapJoy()) return answer(false);
  engine::NativeDialog::Show(
      "Confirm",
      "Before you leave the app, you will be redirected to an external Tapjoy website to view offers that may earn "
      "in-game rewards. This website may collect data to provide personalized offers. Would you like to continue?",
      "Continue", "Cancel", [answer](bool yes) {
        if (!yes) return answer(false);
        // The profile may have been reloaded while the dialog was open.
        const ZunboUser* user = GetUser();
        if (!user || !user->tapJoy || user->tapJoy->tOffer.empty()) {
          engine::Log::Error("Tapjoy: no offer page address in the profile");
          return answer(false);
        }
        engine::Application::OpenURL(user->tapJoy->tOffer);
        // True means that the browser was asked to open the page, not that an offer was completed.
        answer(true);
      });
}

FyberOfferWall& fyberOfferWall() {
  static FyberOfferWall offerWall;
  return offerWall;
}

// --- end of offerwalls ---

int GetAdCountDownInfo(const std::string& type) {
  const ZunboUser* user = GetUser();
  if (!user) return 0;
  // The package id is part of the key: type "shopGemRewardCD" in package "com.example.game" looks
  // up "shopGemRewardCD_com.example.game".
  return user->adCooldownHelper.GetCooldown(type + "_" + AppIdentity::PackageId());
}

ZunboAnalytics& Analytics() {
  static ZunboAnalytics analytics;
  return analytics;
}

// The reference leads to the one callback stored in the HTTP component, so assigning replaces the
// previous callback instead of adding a listener.
std::function<void()>& onInternetConnected() { return ZunboHttpSupport::EnsureInstance().onInternetConnected; }

std::function<void()>& onInternetDisconnected() { return ZunboHttpSupport::EnsureInstance().onInternetDisconnected; }

bool IsInternetConnected() { return ZunboHttpSupport::EnsureInstance().isInternetConnected; }

// --- In-app purchases ---
InAppPurchase& IAP() {
  static InAppPurchase iap;
  return iap;
}
// --- end of in-app purchases ---

}  // namespace zunbo::ZunboSupport
