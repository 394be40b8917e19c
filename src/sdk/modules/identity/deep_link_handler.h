#pragma once
// Receives app links, takes the referral id from their "mguid" query parameter and links it
// to the account: at once when the player is logged in, otherwise with the next login.
// Lives on a persistent object.
//
// At start it handles the application's launch address (when not empty) and then every
// address of the application's link-activated event.
#include <map>
#include <string>

#include "engine/async/task.h"
#include "engine/core/component.h"

namespace zunbo {

class DeepLinkHandler : public engine::Component {
 public:
  /// Orders names without regard to ASCII case.
  struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  /// Query parameters; names compare without regard to case.
  using QueryParams = std::map<std::string, std::string, CaseInsensitiveLess>;

  /// The query parameter that carries the referral id.
  static constexpr const char* kReferralParameter = "mguid";

  /// Logs "Deep Link URL: …"; when the query has "mguid": logs "MGUID: …", stores the id as
  /// the login's referral id and, when the player is logged in, starts RunLinkUserApp().
  void HandleDeepLink(const std::string& url);
  /// Empty input gives no parameters. When "?" occurs before the last character only the text
  /// after the first "?" is read. Pieces split on "&" (empty ones skipped) at their first "=";
  /// names and values are percent-unescaped; a piece without "=" has the empty value; the
  /// first occurrence of a name wins.
  [[nodiscard]] static QueryParams ParseQueryParams(const std::string& urlOrQuery);
  /// Links the stored referral id to the account; logs "result: …" or "Error: …".
  static engine::Task<> RunLinkUserApp();

 protected:
  void Awake() override;
  /// Handles the launch address, then subscribes to engine::Application::deepLinkActivated().
  void Start() override;
  /// Unsubscribes, so a destroyed handler is never called.
  void OnDestroy() override;

 private:
  bool subscribed_ = false;
};

}  // namespace zunbo
