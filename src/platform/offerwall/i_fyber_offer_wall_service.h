#pragma once
// The Fyber FairBid offerwall vendor service as the SDK uses it: the user id, a start with the
// app id, and shows of the offerwall. Outcomes arrive later, on the main thread, through the
// events below.
#include <string>

#include "engine/base/delegate_list.h"
#include "platform/offerwall/fyber_show_options.h"

namespace platform {

class IFyberOfferWallService {
 public:
  virtual ~IFyberOfferWallService() = default;

  /// The id completions are credited to; set before Start.
  virtual void SetUserId(const std::string& userId) = 0;
  /// Starts the service with the app id.
  virtual void Start(const std::string& appId) = 0;
  [[nodiscard]] virtual bool IsStarted() const = 0;
  /// Opens the offerwall: OnShow then, once the user leaves it, OnClose; or OnShowFailure.
  virtual void Show(const FyberShowOptions& options) = 0;

  /// Raised with the placement id of the show (empty without one).
  engine::DelegateList<void(const std::string& placementId)> OnShow;
  engine::DelegateList<void(const std::string& placementId)> OnClose;
  engine::DelegateList<void(const std::string& placementId, const std::string& error)> OnShowFailure;
};

}  // namespace platform
