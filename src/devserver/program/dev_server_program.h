#pragma once
// The zunbo-devserver program: reads the command line, opens the store, and either runs an admin
// command or serves until it is told to stop. Exit status 0 when done, 1 when the store, the shop
// or the address failed (an admin command's refusal too), 2 for bad usage.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace devserver {

class DevServerProgram {
 public:
  /// The shortest and longest --secret taken, in bytes.
  static constexpr std::size_t kMinSecretBytes = 16;
  static constexpr std::size_t kMaxSecretBytes = 1024;

  /// Runs the program; `waitForStop` blocks while the server serves (the program's waits for
  /// SIGINT or SIGTERM) and is called once the server listens.
  static int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const std::function<void()>& waitForStop);
};

}  // namespace devserver
