/*
 * Each round turns one random roll into the requests to send, then books the answers for a check
 * after the run. Next returns the login until Take has stored a token, and after that money,
 * win-lose or upload requests, all drawing key numbers from the shared sequence_. Take parses the
 * final answer and sorts it by op, handing the four money ops to TakeMoney. The first answer to
 * each money key is kept in answers_, and its request may go into sent_money_, from which Next
 * picks repeats.
 */
#include "load_client.h"

#include <limits>

namespace loadtest {
namespace {

using engine::Json;

constexpr const char* kPackage = "com.lanewar.loadtest";
constexpr const char* kMoneyPath = "/api/v1/user/money";

/// A member that is a whole number in the int range, or nothing.
std::optional<int> IntIn(const Json& object, const char* name) {
  // A null value is accepted here, so callers can pass an answer's absent data without testing it
  // first.
  if (!object.is_object()) return std::nullopt;
  const auto it = object.find(name);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  const auto value = it->get<std::int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

// A missing or non-boolean member counts as failure, so a malformed envelope can't be booked as
// accepted.
bool Succeeded(const Json& envelope) {
  const auto it = envelope.find("isSuccess");
  return it != envelope.end() && it->is_boolean() && it->get<bool>();
}

std::string Code(const Json& envelope) {
  const auto success = envelope.find("success");
  if (success == envelope.end() || !success->is_object()) return {};
  const auto code = success->find("code");
  return code != success->end() && code->is_string() ? code->get<std::string>() : std::string();
}

}  // namespace

// The index is mixed into the seed, so clients given the same seed still make different choices;
// index + 1 keeps client 0 from using the bare seed. With 2 instances, client 3 gets home 1. The
// modulo needs instances above 0.
LoadClient::LoadClient(int index, std::string device, int instances, std::uint64_t seed)
    : index_(index),
      device_(std::move(device)),
      instances_(instances),
      home_(index % instances),
      random_(seed ^ (0x9e3779b97f4a7c15ULL * static_cast<std::uint64_t>(index + 1))) {}

int LoadClient::OtherInstance() const { return (home_ + 1) % instances_; }

// The key joins the client's index and its next number, such as load-7-12, so clients sharing one
// account don't collide on a key.
LoadRequest LoadClient::Money(Op op, int delta) {
  LoadRequest request{op, "PUT", kMoneyPath, Json{{"money", delta}}.dump(), "", home_};
  request.key = "load-" + std::to_string(index_) + "-" + std::to_string(++sequence_);
  return request;
}

std::vector<LoadRequest> LoadClient::Next() {
  if (!loggedIn()) {
    return {{Op::Login, "POST", "/api/v1/user/login", Json{{"gamePackageId", kPackage}, {"deviceId", device_}}.dump(),
             "", home_}};
  }
  std::uniform_int_distribution<int> percent(1, 100);
  const int roll = percent(random_);
  // The roll runs from 1 to 100, so the limits are cumulative: 30% spends, 25% additions, 7%
  // repeats, 6% twins, 18% win-lose reports and 14% uploads. While sent_money_ is empty, rolls 56
  // to 62 fall through to the twins.
  if (roll <= 30) return {Money(Op::Spend, -std::uniform_int_distribution<int>(1, 20)(random_))};
  if (roll <= 55) return {Money(Op::Add, std::uniform_int_distribution<int>(1, 15)(random_))};
  if (roll <= 62 && !sent_money_.empty()) {
    // A deliberate re-send of an earlier money request, to the other instance.
    LoadRequest again = sent_money_[std::uniform_int_distribution<std::size_t>(0, sent_money_.size() - 1)(random_)];
    // Key and body stay as first sent; only the op and the route change, so TakeMoney finds the
    // earlier answer under the same key.
    again.op = Op::Repeat;
    again.instance = OtherInstance();
    again.freshConnection = again.instance != home_;
    return {again};
  }
  if (roll <= 68) {
    // The same new request to two instances at once: exactly one of them may apply it.
    LoadRequest first = Money(Op::Twin, std::uniform_int_distribution<int>(-10, 10)(random_));
    LoadRequest second = first;
    second.instance = OtherInstance();
    // Set even when there is only one instance, so the two copies still travel on separate
    // connections.
    second.freshConnection = true;
    return {first, second};
  }
  const int stamp = ++sequence_;
  const std::string key = "load-" + std::to_string(index_) + "-" + std::to_string(stamp);
  if (roll <= 86) {
    const bool win = percent(random_) <= 60;
    return {{Op::WinLose, "PUT", "/api/v1/user/win-lose", Json{{"result", win}}.dump(), key, home_}};
  }
  // The values derive from the stamp, so uploads differ: stamp 41 gives coin 41, exp 123, level 1
  // and record 287. Money, win and lose are left out, as the final check compares exactly those
  // three.
  const Json profile = {{"coin", stamp},
                        {"exp", stamp * 3},
                        {"levelMapCurrent", stamp % 40},
                        {"highRecord", stamp * 7},
                        {"gameData", "bG9hZHRlc3QgcHJvZmlsZQ=="}};
  return {{Op::Upload, "PUT", "/api/v1/user", profile.dump(), key, home_}};
}

LoadRequest LoadClient::InfoRequest() const { return {Op::Info, "GET", "/api/v1/user/info", "", "", 0}; }

void LoadClient::Problem(const std::string& what) {
  // A handful per client tells what went wrong; thousands of copies would not.
  if (ledger_.problems.size() < 5)
    ledger_.problems.push_back(device_ + " (client " + std::to_string(index_) + "): " + what);
}

void LoadClient::Take(const LoadRequest& request, long status, const std::string& body) {
  if (status == 0) return Problem("no answer to " + request.method + " " + request.path + " after every retry");
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
  // reports as a problem.
  const Json envelope = Json::parse(body, nullptr, false);
  if (envelope.is_discarded() || !envelope.is_object()) {
    return Problem("HTTP " + std::to_string(status) + " answer to " + request.path + " is not a JSON envelope");
  }
  // The conditional yields a temporary, a copy of the data or null, and the reference keeps it
  // alive until the function returns.
  const Json& data = envelope.contains("data") ? envelope["data"] : Json();
  switch (request.op) {
    case Op::Login: {
      const auto token = data.is_object() ? data.find("accessToken") : data.end();
      const auto money = IntIn(data, "money"), win = IntIn(data, "win"), lose = IntIn(data, "lose");
      if (status != 200 || !Succeeded(envelope) || token == data.end() || !token->is_string() || !money || !win ||
          !lose || !data.contains("id")) {
        return Problem("login failed: HTTP " + std::to_string(status) + " " + body.substr(0, 200));
      }
      // The checks above must come first: they prove that the token, the numbers and the id are
      // there before they are read. An id that isn't a string is stored as empty and doesn't fail
      // the login.
      login_ = {token->get<std::string>(), data["id"].is_string() ? data["id"].get<std::string>() : "", *money, *win,
                *lose};
      return;
    }
    case Op::Spend:
    case Op::Add:
    case Op::Repeat:
    case Op::Twin: return TakeMoney(request, envelope, body);
    case Op::WinLose: {
      if (status != 200 || !Succeeded(envelope)) return Problem("win-lose refused: " + body.substr(0, 200));
      // Whether it was a win is read from the request that was sent, not from the answer.
      const bool win = Json::parse(request.body)["result"].get<bool>();
      ++(win ? ledger_.wins : ledger_.losses);
      return;
    }
    case Op::Upload:
      if (status != 200 || !Succeeded(envelope)) Problem("profile upload refused: " + body.substr(0, 200));
      return;
    case Op::Info:
      if (status != 200 || !Succeeded(envelope) || !data.is_object())
        return Problem("info failed: " + body.substr(0, 200));
      info_ = data;
      return;
  }
}

void LoadClient::TakeMoney(const LoadRequest& request, const engine::Json& envelope, const std::string& body) {
  const auto first = answers_.find(request.key);
  // Returning here for a known key keeps a change from being added to the ledger twice. Whichever
  // twin is answered first sets the reference for the other.
  if (first != answers_.end()) {
    // A repeat or the second twin: the answer must be the first answer, to the byte.
    if (body != first->second) {
      return Problem("key " + request.key + " answered differently the second time: " + first->second.substr(0, 120) +
                     " then " + body.substr(0, 120));
    }
    ++ledger_.repeatsAnswered;
    return;
  }
  const Json& data = envelope.contains("data") ? envelope["data"] : Json();
  const auto balance = IntIn(data, "money");
  // A refused spend must carry a balance too. These returns come before any booking, so a faulty
  // answer is neither counted nor kept as the reference for its key.
  if (!balance) return Problem("money answer without a balance: " + body.substr(0, 200));
  if (*balance < 0) return Problem("negative balance " + std::to_string(*balance));
  const int delta = Json::parse(request.body)["money"].get<int>();
  if (Succeeded(envelope)) {
    ledger_.moneyAccepted += delta;
    if (delta < 0) ++ledger_.acceptedSpends;
  } else if (Code(envelope) == "NOT_ENOUGH_MONEY" && delta < 0) {
    ++ledger_.refusedSpends;
  } else {
    return Problem("money change refused unexpectedly: " + body.substr(0, 200));
  }
  // Refusals are stored as well, so repeating a refused spend must bring the same refusal even if
  // the balance has grown since.
  answers_.emplace(request.key, body);
  LoadRequest kept = request;
  kept.op = Op::Spend;
  // The pool holds at most 64 requests. Once full, the current sequence number picks the slot to
  // overwrite: at 130, slot 2.
  if (sent_money_.size() < 64) sent_money_.push_back(std::move(kept));
  else sent_money_[static_cast<std::size_t>(sequence_) % sent_money_.size()] = std::move(kept);
}

}  // namespace loadtest
