#pragma once
// One simulated player of the load test. It talks to one instance of the server, its own, as a
// game does, and logs in, then sends a random mix of money spends and additions (each with an
// Idempotency-Key of its own), deliberate repeats of an earlier money request (sent to another
// instance), twins (one money request sent to two instances at the same moment), win and loss
// reports and profile uploads. It keeps the ledger of what the server said
// it accepted, and notes every answer that breaks a rule: a repeated key answered differently
// from its first answer, a negative balance, an answer that is not the API's envelope.
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/base/json.h"

namespace loadtest {

/// What a request does.
enum class Op { Login, Spend, Add, Repeat, Twin, WinLose, Upload, Info };

/// One HTTP request of a client, sent to one of the server instances.
struct LoadRequest {
  Op op = Op::Login;
  std::string method;
  std::string path;
  std::string body;
  std::string key;  ///< Idempotency-Key; empty for none
  int instance = 0;
  /// Sent on a connection of its own that is closed after it (a copy to another instance than
  /// the client's own, which would otherwise leave an idle connection there).
  bool freshConnection = false;
};

/// What a client saw the server accept, and what it found wrong.
struct ClientLedger {
  std::int64_t moneyAccepted = 0;  ///< sum of the accepted money changes
  int wins = 0;                    ///< accepted win reports
  int losses = 0;                  ///< accepted loss reports
  int acceptedSpends = 0;
  int refusedSpends = 0;
  int repeatsAnswered = 0;  ///< repeats and twins whose answer matched the first answer
  std::vector<std::string> problems;
};

/// The account as the login answered it.
struct LoginState {
  std::string token;
  std::string accountId;
  int money = 0;
  int win = 0;
  int lose = 0;
};

class LoadClient {
 public:
  /// Client `index` plays the account of `device` (shared with other clients) on instance
  /// `index % instances`; the same seed gives the same choices.
  LoadClient(int index, std::string device, int instances, std::uint64_t seed);

  /// The requests to send now: the login first, then one request, or two copies of one at once.
  [[nodiscard]] std::vector<LoadRequest> Next();
  /// A GET of the profile, for the check at the end.
  [[nodiscard]] LoadRequest InfoRequest() const;
  /// Takes the final answer of a request (`status` 0 when none arrived).
  void Take(const LoadRequest& request, long status, const std::string& body);

  [[nodiscard]] bool loggedIn() const { return !login_.token.empty(); }
  [[nodiscard]] const LoginState& login() const { return login_; }
  [[nodiscard]] const std::string& device() const { return device_; }
  [[nodiscard]] const ClientLedger& ledger() const { return ledger_; }
  /// The profile the Info request answered (null before).
  [[nodiscard]] const engine::Json& info() const { return info_; }

 private:
  /// A money change with a new key.
  LoadRequest Money(Op op, int delta);
  void TakeMoney(const LoadRequest& request, const engine::Json& envelope, const std::string& body);
  void Problem(const std::string& what);
  /// An instance other than the client's own (its own when there is one only).
  [[nodiscard]] int OtherInstance() const;

  int index_;
  std::string device_;
  int instances_;
  int home_;
  std::mt19937_64 random_;
  int sequence_ = 0;
  LoginState login_;
  ClientLedger ledger_;
  engine::Json info_;
  std::vector<LoadRequest> sent_money_;         ///< money requests whose first answer came
  std::map<std::string, std::string> answers_;  ///< key -> the first answer's body
};

}  // namespace loadtest
