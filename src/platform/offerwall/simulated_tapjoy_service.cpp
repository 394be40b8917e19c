/*
 * Answers connections, content requests and shows from scripted outcomes, raising the events
 * through delayed callbacks. A request moves its placement id first into available_, then one
 * latency later into ready_, and ShowContent accepts ids in ready_ while nothing else is showing.
 * Dismiss, called by hand or by the stay timer, frees the service for the next show.
 */
#include "platform/offerwall/simulated_tapjoy_service.h"

#include <utility>

#include "platform/offerwall/call_later.h"

namespace platform {

void SimulatedTapjoyService::Raise(const std::string& what) { history_.push_back(what); }

void SimulatedTapjoyService::Later(std::function<void()> callback) { CallLater(latency_, alive_, std::move(callback)); }

void SimulatedTapjoyService::SetConnectOutcome(ConnectOutcome outcome, std::string message) {
  connect_outcome_ = outcome;
  connect_message_ = std::move(message);
}

void SimulatedTapjoyService::SetRequestOutcome(RequestOutcome outcome, std::string error) {
  request_outcome_ = outcome;
  request_error_ = std::move(error);
}

void SimulatedTapjoyService::Connect(const std::string& sdkKey, const Flags& flags) {
  connects_.push_back(ConnectCall{sdkKey, flags});
  // Outcome and message are copied at the call, so a script change made during the latency applies
  // to later connections and not to this one.
  const ConnectOutcome outcome = connect_outcome_;
  const std::string message = connect_message_;
  Later([this, outcome, message] {
    if (outcome == ConnectOutcome::Failure) {
      Raise("ConnectFailure");
      OnConnectFailure.Invoke(1, message);
      return;
    }
    if (outcome == ConnectOutcome::WarningThenSuccess) {
      Raise("ConnectWarning");
      OnConnectWarning.Invoke(1, message);
    }
    // Set before the event, so a success handler can request content at once without being
    // answered "not connected".
    connected_ = true;
    Raise("ConnectSuccess");
    OnConnectSuccess.Invoke();
  });
}

TapjoyPlacement SimulatedTapjoyService::CreatePlacement(const std::string& name) {
  return TapjoyPlacement{next_placement_++, name};
}

void SimulatedTapjoyService::RequestContent(const TapjoyPlacement& placement) {
  ++requests_;
  // A new request voids the placement's earlier answer, so old content cannot be shown while the
  // new answer is on its way.
  available_.erase(placement.id);
  ready_.erase(placement.id);
  const RequestOutcome outcome = connected_ ? request_outcome_ : RequestOutcome::Failure;
  const std::string error = connected_ ? request_error_ : "not connected";
  Later([this, placement, outcome, error] {
    if (outcome == RequestOutcome::Failure) {
      Raise("RequestFailure " + placement.name);
      OnRequestFailure.Invoke(placement, error);
      return;
    }
    // Inserted before OnRequestSuccess, so a handler that asks IsContentAvailable gets the right
    // answer.
    if (outcome == RequestOutcome::Content) available_.insert(placement.id);
    Raise("RequestSuccess " + placement.name);
    OnRequestSuccess.Invoke(placement);
    if (outcome != RequestOutcome::Content) return;
    // Readiness takes a second latency: at the default 0.5 s, success comes 0.5 s after the
    // request and ContentReady at about 1 s.
    Later([this, placement] {
      if (!available_.count(placement.id)) return;  // asked again meanwhile
      ready_.insert(placement.id);
      Raise("ContentReady " + placement.name);
      OnContentReady.Invoke(placement);
    });
  });
}

bool SimulatedTapjoyService::IsContentAvailable(const TapjoyPlacement& placement) const {
  return available_.count(placement.id) > 0;
}

void SimulatedTapjoyService::ShowContent(const TapjoyPlacement& placement) {
  // Like the vendor, showing content that is not ready, or while other content is open, does nothing.
  if (!ready_.count(placement.id) || showing_) {
    Raise("ShowIgnored " + placement.name);
    return;
  }
  // Content is good for one show; the placement has to be requested again before the next.
  ready_.erase(placement.id);
  available_.erase(placement.id);
  showing_ = placement;
  ++shows_;
  const int serial = ++show_serial_;
  Raise("ContentShow " + placement.name);
  OnContentShow.Invoke(placement);
  if (!stay_) return;
  CallLater(*stay_, alive_, [this, serial] {
    if (showing_ && show_serial_ == serial) Dismiss();
  });
}

bool SimulatedTapjoyService::Dismiss() {
  if (!showing_) return false;
  // Emptied before the event, so a dismiss handler can show other ready content straight away.
  const TapjoyPlacement placement = *std::exchange(showing_, std::nullopt);
  Raise("ContentDismiss " + placement.name);
  OnContentDismiss.Invoke(placement);
  return true;
}

}  // namespace platform
