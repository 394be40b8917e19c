#pragma once
// A zunbo-devserver process of the load test, on a free port of 127.0.0.1: started with the
// database address, told to stop (SIGTERM, then SIGKILL after a bounded wait) when the object
// ends, and killed by the kernel if the load test itself dies first. A database password goes
// through PGPASSWORD in its environment, never on its command line.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/result.h"

namespace loadtest {

class ServerProcess {
 public:
  /// Starts `binary` on `database` and waits (bounded) until it answers its health page; its
  /// output goes to `log`. The error says why, with the end of the log.
  static engine::Result<std::unique_ptr<ServerProcess>> Start(const std::filesystem::path& binary,
                                                              const std::string& database, const std::string& password,
                                                              const std::filesystem::path& log);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  /// "http://127.0.0.1:PORT".
  [[nodiscard]] std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  ServerProcess(pid_t pid, int port) : pid_(pid), port_(port) {}
  pid_t pid_;
  int port_;
};

}  // namespace loadtest
