#pragma once
// A reward record of the server ("id", "amount", "isReceived", "user", "isSuccess"), and its claim.
#include <string>

#include "engine/async/task.h"
#include "engine/base/json.h"
#include "sdk/networld/zunbo_result_request.h"

namespace zunbo {

class ZunboReward {
 public:
  std::string id;
  int amount = 0;
  bool isReceived = false;
  std::string user;
  bool isSuccess = false;

  ZunboReward() = default;
  /// From the server's JSON object; missing or null members read as empty, 0 or false. Throws
  /// std::invalid_argument, naming the member, for a member of the wrong kind or an amount
  /// outside the int range, and for a value that is not an object.
  explicit ZunboReward(const engine::Json& data);

  /// Claims the reward (which must outlive the task): POST "/api/v1/user/reward/received" with
  /// {"rewardId": id}. A transport error gives a failed record with its text; an accepted claim
  /// gives the envelope's record with "data"."coin" (or else "data"."exp") copied in, and marks
  /// this reward received.
  [[nodiscard]] engine::Task<ZunboResultRequest> ReceivedAsync();

  /// "AdReward { id = …, amount = 1, isReceived = False, user = … }".
  [[nodiscard]] std::string ToString() const;
};

}  // namespace zunbo
