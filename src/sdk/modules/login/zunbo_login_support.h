#pragma once
// Logs the player in against the maker's server with device and package identity (no account
// screen), reloads the profile with the session token, links referral ids and keeps the
// process-wide login state. Main thread only; nothing here is persisted.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "sdk/modules/ads/ad_mode.h"
#include "sdk/networld/zunbo_result_request.h"

namespace zunbo {

class ZunboUser;

class ZunboLoginSupport {
 public:
  /// Supplies the platform advertising id (nothing when there is none).
  using AdsIdProvider = std::function<engine::Task<std::optional<std::string>>()>;

  /// Which ad stack the server should configure; overwritten from ZunboConfig at each login.
  static inline zunbo::AdMode adMode = zunbo::AdMode::IronSource;
  /// Referral id received through a deep link; sent with every login and by LinkUserApp.
  static inline std::string UidReward;

  /// True after a login or profile load the server accepted; false after a transport failure of a login.
  [[nodiscard]] static bool IsLoggeds();
  /// The one profile of the run; null before the first login attempt.
  [[nodiscard]] static ZunboUser* User();

  /// LoginUser(), then the analytics event "Login" with "Login Success" or "Login Fail" (value 1).
  [[nodiscard]] static engine::Task<ZunboResultRequest> LoginAsync();
  /// Posts the device and package identity to the login endpoint; on success stores the token,
  /// creates or reloads the profile and initialises the ads. Without a server answer the profile
  /// comes from the local save and IsLoggeds is false.
  [[nodiscard]] static engine::Task<ZunboResultRequest> LoginUser();
  /// The codes of a LoadUser() that had no usable token to send.
  static constexpr const char* kNoToken = "No Token";
  static constexpr const char* kTokenExpired = "Token Expired";

  /// Reloads the profile with the current token: kNoToken / kTokenExpired without one.
  [[nodiscard]] static engine::Task<ZunboResultRequest> LoadUser();
  /// Whether a failed LoadUser() failed for want of a session (no token, or an expired one), so
  /// that only a new login can bring the profile.
  [[nodiscard]] static bool NeedsLogin(const ZunboResultRequest& reload);
  /// The platform advertising id, or nothing.
  [[nodiscard]] static engine::Task<std::optional<std::string>> GetAdsID();
  /// Links UidReward to the account.
  [[nodiscard]] static engine::Task<ZunboResultRequest> LinkUserApp();

  /// Replaces the advertising-id source (the platform's by default).
  static void SetAdsIdProvider(AdsIdProvider provider);
  /// A token cancelled when the login state is reset; delayed profile work waits on it.
  [[nodiscard]] static engine::CancellationToken SessionToken();
  /// Forgets the profile, the token and the state, as at process start (tests and tools).
  static void ResetForTests();

 private:
  static void EnsureLocalProfile();
};

}  // namespace zunbo
