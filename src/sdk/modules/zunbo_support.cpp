#include "sdk/modules/zunbo_support.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "sdk/iap/in_app_purchase.h"
#include "sdk/modules/config/app_identity.h"
#include "sdk/modules/login/zunbo_login_support.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/networld/zunbo_http_support.h"

namespace zunbo::ZunboSupport {
namespace {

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
  if (const auto& initializer = TapJoyInitializer()) initializer();
}

void SetTapJoyInitializer(std::function<void()> initializer) { TapJoyInitializer() = std::move(initializer); }

int GetAdCountDownInfo(const std::string& type) {
  const ZunboUser* user = GetUser();
  if (!user) return 0;
  return user->adCooldownHelper.GetCooldown(type + "_" + AppIdentity::PackageId());
}

ZunboAnalytics& Analytics() {
  static ZunboAnalytics analytics;
  return analytics;
}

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
