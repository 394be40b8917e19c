#pragma once
// The Fyber offerwall's start-up as the game reaches it. The offerwall itself is installed by
// its own module through SetInitializer; until then Init() does nothing.
#include <functional>

namespace zunbo {

class ZunboFyberInit {
 public:
  /// The one start-up object of the run.
  [[nodiscard]] static ZunboFyberInit& Instance();

  /// Starts the Fyber offerwall through the installed start-up; nothing while none is installed.
  void Init();
  /// Installs what Init() runs; empty removes it.
  static void SetInitializer(std::function<void()> initializer);

 private:
  ZunboFyberInit() = default;
  std::function<void()> initializer_;
};

}  // namespace zunbo
