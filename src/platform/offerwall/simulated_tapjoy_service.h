#pragma once
// An in-process stand-in for the Tapjoy service. Every answer comes after a latency of unscaled
// time, on the main loop. Tests and tools script the connection (success, a warning then
// success, failure), the answer to a content request (content, no content, failure) and how
// long the user keeps a shown offerwall open; what the SDK asked for is recorded.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/offerwall/i_tapjoy_service.h"

namespace platform {

class SimulatedTapjoyService final : public ITapjoyService {
 public:
  enum class ConnectOutcome { Success, WarningThenSuccess, Failure };
  enum class RequestOutcome { Content, NoContent, Failure };

  /// One Connect call as made.
  struct ConnectCall {
    std::string sdkKey;
    Flags flags;
  };

  /// Seconds before each answer of the service (default 0.5).
  static constexpr double kDefaultLatency = 0.5;
  /// Seconds a shown offerwall stays open unless told otherwise (default 2).
  static constexpr double kDefaultStay = 2.0;

  void Connect(const std::string& sdkKey, const Flags& flags) override;
  [[nodiscard]] bool IsConnected() const override { return connected_; }
  void SetUserSegment(TapjoyUserSegment segment) override { segments_.push_back(segment); }
  [[nodiscard]] TapjoyPlacement CreatePlacement(const std::string& name) override;
  void RequestContent(const TapjoyPlacement& placement) override;
  [[nodiscard]] bool IsContentAvailable(const TapjoyPlacement& placement) const override;
  void ShowContent(const TapjoyPlacement& placement) override;

  // --- script ---
  /// Seconds before each answer; negative values count as 0.
  void SetLatency(double seconds) { latency_ = seconds < 0 ? 0 : seconds; }
  /// How the next connections end; `message` goes with a warning or a failure.
  void SetConnectOutcome(ConnectOutcome outcome, std::string message = "simulated connect problem");
  /// How the next content requests are answered; `error` goes with a failure.
  void SetRequestOutcome(RequestOutcome outcome, std::string error = "simulated request failure");
  /// Seconds the user keeps a shown offerwall open; none keeps it open until Dismiss().
  void SetStaySeconds(std::optional<double> seconds) { stay_ = seconds; }
  /// The user closes the shown offerwall: OnContentDismiss. False when none is shown.
  bool Dismiss();

  // --- inspection ---
  [[nodiscard]] const std::vector<ConnectCall>& ConnectCalls() const { return connects_; }
  /// The segments set, in order.
  [[nodiscard]] const std::vector<TapjoyUserSegment>& Segments() const { return segments_; }
  [[nodiscard]] int RequestCount() const { return requests_; }
  /// Content shown so far (ShowContent calls that showed something).
  [[nodiscard]] int ShowCount() const { return shows_; }
  [[nodiscard]] bool IsShowing() const { return showing_.has_value(); }
  /// Every event raised, as "Event placement" ("ConnectSuccess", "RequestSuccess offerwall"...).
  [[nodiscard]] const std::vector<std::string>& History() const { return history_; }

 private:
  void Raise(const std::string& what);
  void Later(std::function<void()> callback);

  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
  double latency_ = kDefaultLatency;
  ConnectOutcome connect_outcome_ = ConnectOutcome::Success;
  std::string connect_message_ = "simulated connect problem";
  RequestOutcome request_outcome_ = RequestOutcome::Content;
  std::string request_error_ = "simulated request failure";
  std::optional<double> stay_ = kDefaultStay;

  bool connected_ = false;
  int next_placement_ = 1;
  int requests_ = 0;
  int shows_ = 0;
  std::set<int> available_;  // placements whose last answer carried content
  std::set<int> ready_;      // placements whose content is ready to show
  std::optional<TapjoyPlacement> showing_;
  int show_serial_ = 0;  // tells a stale automatic dismissal from the current show
  std::vector<ConnectCall> connects_;
  std::vector<TapjoyUserSegment> segments_;
  std::vector<std::string> history_;
};

}  // namespace platform
