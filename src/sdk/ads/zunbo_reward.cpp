/*
 * Reads a reward record from the server's JSON and claims it by its id. A claim has to pass the
 * transport check and then the envelope's own success flag before its data is looked at. The coin
 * or exp value goes into the returned result, while the reward itself only changes its isReceived
 * flag.
 */
#include "sdk/ads/zunbo_reward.h"

#include <stdexcept>

#include "engine/base/log.h"
#include "sdk/modules/helper/json_value_reader.h"
#include "sdk/networld/web_request.h"
#include "sdk/networld/zunbo_constants.h"
#include "sdk/networld/zunbo_http_support.h"

namespace zunbo {
namespace {

using Http = ZunboConstants::Http;

/// Copies "coin" (or else "exp") of an accepted claim's data into the record; a value outside the
/// int range is logged and leaves the record's -1.
void CopyClaimedValue(const engine::Json& data, ZunboResultRequest& result) {
  if (!data.is_object()) return;
  // "coin" wins when both are there: {"coin": 5, "exp": 7} sets coin to 5 and leaves exp at -1.
  // The first letter of the name then selects the field to write.
  const char* name = data.contains("coin") ? "coin" : data.contains("exp") ? "exp" : nullptr;
  if (!name) return;
  const auto value = JsonValueReader::ToInt(data.at(name));
  if (!value) {
    engine::Log::Error(std::string("Reward claim: \"") + name + "\" " + data.at(name).dump() + " is not an int");
    return;
  }
  (name[0] == 'c' ? result.coin : result.exp) = *value;
}

}  // namespace

ZunboReward::ZunboReward(const engine::Json& data) {
  if (!data.is_object()) throw std::invalid_argument("A reward must be a JSON object, not " + data.dump());
  id = JsonValueReader::String(data, "id");
  amount = JsonValueReader::Int(data, "amount");
  isReceived = JsonValueReader::Bool(data, "isReceived");
  user = JsonValueReader::String(data, "user");
  isSuccess = JsonValueReader::Bool(data, "isSuccess");
}

engine::Task<ZunboResultRequest> ZunboReward::ReceivedAsync() {
  const engine::Json body = {{"rewardId", id}};
  const WebRequest record = co_await ZunboHttpSupport::SendRequest(Http::Received, "POST", body.dump(),
                                                                   Http::DefaultTimeout);
  engine::Json envelope;
  ZunboResultRequest result = ZunboResultRequest::FromWebRequest(record, &envelope);
  // A delivered answer can still carry a refusal, so both flags are tested; either failure leaves
  // isReceived as it was.
  if (!record.IsSuccess() || !result.isSuccess) co_return result;
  if (const engine::Json* data = JsonValueReader::Member(envelope, "data")) {
    CopyClaimedValue(*data, result);
    // Set even when CopyClaimedValue found no usable number, because the server has accepted the
    // claim by then.
    isReceived = true;
  }
  co_return result;
}

std::string ZunboReward::ToString() const {
  return "AdReward { id = " + id + ", amount = " + std::to_string(amount) +
         ", isReceived = " + (isReceived ? "True" : "False") + ", user = " + user + " }";
}

}  // namespace zunbo
