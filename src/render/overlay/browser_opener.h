#pragma once
// Opens web addresses in the desktop's browser: `xdg-open` started directly (no shell), the
// address as its one argument, its output discarded, never waited for (finished children are
// reaped later). Only http and https addresses without spaces or control characters are
// opened; anything else is refused with a reason.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/result.h"

namespace render {

class BrowserOpener {
 public:
  /// Starts a program with these arguments (the first is the program, looked up on PATH); its
  /// process id, or why not.
  using Launcher = std::function<engine::Result<pid_t>(const std::vector<std::string>& argv)>;

  /// Opens with xdg-open.
  BrowserOpener();
  /// Opens with another launcher (tests).
  explicit BrowserOpener(Launcher launcher) : launcher_(std::move(launcher)) {}
  ~BrowserOpener();
  BrowserOpener(const BrowserOpener&) = delete;  // reaps its children
  BrowserOpener& operator=(const BrowserOpener&) = delete;

  /// Why the address may not be opened; empty when it may.
  [[nodiscard]] static std::string Refusal(const std::string& url);
  /// Opens the address; the process id, or why not (a refused address, or the launch failed).
  engine::Result<pid_t> Open(const std::string& url);
  /// Starts `argv` with posix_spawnp, stdin, stdout and stderr on /dev/null.
  [[nodiscard]] static engine::Result<pid_t> Spawn(const std::vector<std::string>& argv);

 private:
  /// Collects the children that have ended.
  void Reap();

  Launcher launcher_;
  std::vector<pid_t> children_;
};

}  // namespace render
