#pragma once
// The SDK's facade: the one way game code reaches login, the profile, ad cooldowns, analytics and
// connectivity. It is a namespace so that each feature folder adds its own operations in its own
// header (ads, offerwalls and purchases live beside their features); this header holds the core.
#include <functional>
#include <string>

#include "engine/async/task.h"
#include "sdk/analytics/zunbo_analytics.h"
#include "sdk/networld/zunbo_result_request.h"

namespace zunbo {

class ZunboUser;
class FyberOfferWall;
class InAppPurchase;

namespace ZunboSupport {

/// The profile; null before the first login attempt.
[[nodiscard]] ZunboUser* GetUser();
/// The login state: true after a login or reload the server accepted.
[[nodiscard]] bool IsLoggeds();
/// Logs in (or builds the profile from the local save without a server); see ZunboLoginSupport.
[[nodiscard]] engine::Task<ZunboResultRequest> LoginAsync();
/// Reloads the profile from the server with the current token.
[[nodiscard]] engine::Task<ZunboResultRequest> RefreshUserAsync();
/// Awaits the ad adapter's Init() (after a login, with the profile's keys).
[[nodiscard]] engine::Task<> Init();
/// Whether an app-open advertisement may be waited for: true unless a readiness provider is
/// installed, which then answers.
[[nodiscard]] bool IsAppOpenAdAvailable();
/// Installs what IsAppOpenAdAvailable() asks (an ad adapter's readiness); empty removes it.
void SetAppOpenAdProvider(std::function<bool()> provider);
/// Starts the Tapjoy wrapper's initialisation (creating the wrapper from its template when
/// start-up has not), or runs the initializer installed in its place.
void InitTapJoy();
/// Replaces what InitTapJoy() runs (tests record the call); empty restores the Tapjoy wrapper's
/// initialisation.
void SetTapJoyInitializer(std::function<void()> initializer);

// --- Offerwalls ---
/// A profile exists and has Tapjoy settings.
[[nodiscard]] bool IsHasTapJoy();
/// fyberOfferWall().isHas(): a profile exists and has Fyber settings.
[[nodiscard]] bool IsHasFyber();
/// Shows the Tapjoy offerwall: true once it was shown and dismissed, false otherwise (also when
/// no Tapjoy wrapper exists).
[[nodiscard]] engine::Task<bool> ShowTapJoyAsync();
/// Without Tapjoy for this player: callback(false). Otherwise asks in a native dialog whether to
/// leave for the Tapjoy offer page; "Continue" opens the profile's offer address in the browser
/// and calls back true, "Cancel" calls back false. An offer address that is missing by then is
/// not opened (logged, callback false).
void OpenDeepLinkOfferTapJoy(std::function<void(bool)> callback);
/// The shared Fyber offerwall front.
[[nodiscard]] FyberOfferWall& fyberOfferWall();
// --- end of offerwalls ---
/// Seconds left of the cooldown `type` (e.g. "shopGemRewardCD") for this package: 0 without a
/// profile, -1 when the server never sent the key.
[[nodiscard]] int GetAdCountDownInfo(const std::string& type);
/// The shared analytics logger.
[[nodiscard]] ZunboAnalytics& Analytics();

/// The connectivity callbacks of the HTTP component, to read or assign.
[[nodiscard]] std::function<void()>& onInternetConnected();
[[nodiscard]] std::function<void()>& onInternetDisconnected();
/// The HTTP component's connectivity flag (true until the watcher sees a failure).
[[nodiscard]] bool IsInternetConnected();

// --- In-app purchases ---
/// The shared purchase flow: shop list, store start-up, purchases verified by the server.
[[nodiscard]] InAppPurchase& IAP();
// --- end of in-app purchases ---

}  // namespace ZunboSupport
}  // namespace zunbo

// The facade's ad half.
#include "sdk/ads/zunbo_support_ads.h"
