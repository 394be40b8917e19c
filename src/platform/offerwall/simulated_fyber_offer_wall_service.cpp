/*
 * Plays the offerwall from scripted values: Show fixes the result at the call and queues it, and
 * the queued callback either reports a failure or goes on to Open. Close ends the wall, called by
 * hand or by the stay timer that Open sets. open_ holds the placement while a wall is up.
 */
#include "platform/offerwall/simulated_fyber_offer_wall_service.h"

#include <utility>

#include "platform/offerwall/call_later.h"

namespace platform {

void SimulatedFyberOfferWallService::Start(const std::string& appId) {
  // Must come before the push_back: an empty app_ids_ is what marks the first Start.
  if (app_ids_.empty()) user_id_at_start_ = user_id_;
  app_ids_.push_back(appId);
}

void SimulatedFyberOfferWallService::SetShowOutcome(ShowOutcome outcome, std::string error) {
  outcome_ = outcome;
  error_ = std::move(error);
}

void SimulatedFyberOfferWallService::Show(const FyberShowOptions& options) {
  shows_.push_back(options);
  const std::string placement = options.placementId;
  // Not started, or a wall already open: the show fails, as the vendor's does.
  const bool refused = !IsStarted() || open_.has_value();
  const ShowOutcome outcome = refused ? ShowOutcome::FailToShow : outcome_;
  const std::string error = !IsStarted() ? "not started" : open_ ? "an offerwall is already open" : error_;
  CallLater(latency_, alive_, [this, placement, outcome, error] {
    if (outcome == ShowOutcome::FailToShow) {
      history_.push_back("ShowFailure");
      OnShowFailure.Invoke(placement, error);
      return;
    }
    Open(placement, outcome == ShowOutcome::Shown);
  });
}

void SimulatedFyberOfferWallService::Open(const std::string& placementId, bool reportShow) {
  open_ = placementId;
  // Ties the stay timer to this wall: if wall 1 is closed by hand and wall 2 opens before timer 1
  // fires, the serials differ and wall 2 stays open.
  const int serial = ++open_serial_;
  if (reportShow) {
    history_.push_back("Show");
    OnShow.Invoke(placementId);
  }
  if (!stay_) return;
  CallLater(*stay_, alive_, [this, serial] {
    if (open_ && open_serial_ == serial) Close();
  });
}

bool SimulatedFyberOfferWallService::Close() {
  if (!open_) return false;
  // Cleared before OnClose, so a handler already sees no open wall and may call Show again.
  const std::string placement = *std::exchange(open_, std::nullopt);
  history_.push_back("Close");
  OnClose.Invoke(placement);
  return true;
}

}  // namespace platform
