#pragma once
// Against a server, a headless run on the manual clock ends every frame by waiting for the answers
// of the transfers in flight (at most kMaxWaitSeconds of real time a frame): the manual clock would
// otherwise run ahead of the network, and a script's "wait 8" would pass before a request sent in
// it was answered. The offline server answers within the frame, so offline runs do not wait.
namespace render {

class ServerPace {
 public:
  /// The longest real time one frame waits (the SDK's longest request time-out).
  static constexpr double kMaxWaitSeconds = 60.0;

  /// Paces the frames from now on when `on`, until destroyed.
  explicit ServerPace(bool on);
  ~ServerPace();
  ServerPace(const ServerPace&) = delete;
  ServerPace& operator=(const ServerPace&) = delete;

 private:
  int hook_ = -1;
};

}  // namespace render
