#pragma once
// The dev server's command line:
//   zunbo-devserver [--listen HOST:PORT] [--db ADDRESS] [--secret S] [--token-lifetime SECONDS]
//                   [--shop FILE.json] [--reward-delay SECONDS] [--purchase-delay SECONDS]
//   zunbo-devserver admin [--db ADDRESS] [--package ID] COMMAND ARGS...
// Every value is range-checked; a refusal is one line naming the option and what it takes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/result.h"

namespace devserver {

struct DevServerOptions {
  static constexpr std::int64_t kMaxTokenLifetime = 366LL * 24 * 3600;
  static constexpr int kMaxDelay = 3600;

  std::string host = "127.0.0.1";
  int port = 8080;
  /// The database address; empty means the default file in the data folder.
  std::string db;
  /// The token secret; empty means the one kept in the database (generated at its first start).
  std::string secret;
  std::int64_t tokenLifetime = 3600;
  /// A shop file in the SDK's member names; empty for the built-in shop.
  std::string shopFile;
  /// Seconds from a rewarded video's placement report until its reward poll confirms.
  int rewardDelay = 2;
  /// Seconds from a purchase's first verification until it completes.
  int purchaseDelay = 4;
  bool help = false;

  /// Admin mode: the command and its operands ("grant-money", "DEVICE", "N").
  bool admin = false;
  std::string package;
  std::vector<std::string> command;

  /// Reads the arguments (without the program name).
  [[nodiscard]] static engine::Result<DevServerOptions> Parse(const std::vector<std::string>& args);
  /// The usage text of --help.
  [[nodiscard]] static std::string Help();
  /// The database of a run without --db: sqlite: + the data folder + "/zunbo-devserver.sqlite".
  [[nodiscard]] static std::string DefaultDatabase();
  /// "HOST:PORT" split and checked (port 1 to 65535).
  [[nodiscard]] static engine::Result<std::pair<std::string, int>> ParseListen(const std::string& value);
};

}  // namespace devserver
