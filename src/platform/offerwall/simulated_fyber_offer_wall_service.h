#pragma once
// An in-process stand-in for the Fyber offerwall. Every answer comes after a latency of unscaled
// time, on the main loop. Tests and tools script the outcome of a show (shown, failed to show,
// or closed without ever reporting the show) and how long the user keeps the wall open; the
// user id, the starts and the shows' options are recorded.
#include <optional>
#include <string>
#include <vector>

#include "platform/offerwall/i_fyber_offer_wall_service.h"

namespace platform {

class SimulatedFyberOfferWallService final : public IFyberOfferWallService {
 public:
  enum class ShowOutcome { Shown, FailToShow, ClosedWithoutShow };

  static constexpr double kDefaultLatency = 0.5;
  static constexpr double kDefaultStay = 2.0;

  void SetUserId(const std::string& userId) override { user_id_ = userId; }
  void Start(const std::string& appId) override;
  [[nodiscard]] bool IsStarted() const override { return !app_ids_.empty(); }
  void Show(const FyberShowOptions& options) override;

  // --- script ---
  /// Seconds before each answer; negative values count as 0.
  void SetLatency(double seconds) { latency_ = seconds < 0 ? 0 : seconds; }
  /// How the next shows end; `error` goes with a failure.
  void SetShowOutcome(ShowOutcome outcome, std::string error = "simulated show failure");
  /// Seconds the user keeps the wall open; none keeps it open until Close().
  void SetStaySeconds(std::optional<double> seconds) { stay_ = seconds; }
  /// The user leaves the open wall: OnClose. False when none is open.
  bool Close();

  // --- inspection ---
  [[nodiscard]] const std::string& UserId() const { return user_id_; }
  /// The app ids of the Start calls, in order.
  [[nodiscard]] const std::vector<std::string>& StartedAppIds() const { return app_ids_; }
  /// The user id in force at the first Start (empty before one).
  [[nodiscard]] const std::string& UserIdAtStart() const { return user_id_at_start_; }
  /// The options of every Show call, in order.
  [[nodiscard]] const std::vector<FyberShowOptions>& ShowCalls() const { return shows_; }
  [[nodiscard]] bool IsOpen() const { return open_.has_value(); }
  /// Every event raised, as "Show", "Close", "ShowFailure".
  [[nodiscard]] const std::vector<std::string>& History() const { return history_; }

 private:
  void Open(const std::string& placementId, bool reportShow);

  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
  double latency_ = kDefaultLatency;
  ShowOutcome outcome_ = ShowOutcome::Shown;
  std::string error_ = "simulated show failure";
  std::optional<double> stay_ = kDefaultStay;

  std::string user_id_;
  std::string user_id_at_start_;
  std::vector<std::string> app_ids_;
  std::vector<FyberShowOptions> shows_;
  std::optional<std::string> open_;  // placement of the open wall
  int open_serial_ = 0;
  std::vector<std::string> history_;
};

}  // namespace platform
