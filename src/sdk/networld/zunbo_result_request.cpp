/*
 * Turns a raw transport record into the result that login and profile callers read. FromWebRequest
 * deals with transport failures first, then parses the body and leaves the success flag and texts
 * to Parse.
 */
#include "sdk/networld/zunbo_result_request.h"

#include "sdk/networld/json_response.h"

#include "sdk/networld/log_mask.h"
#include "sdk/networld/web_request.h"

namespace zunbo {
namespace {

// The server's text as it travels on to displays and log lines: masked and cut.
std::string TextMember(const engine::Json& object, const char* name) {
  // A missing or null member gives an empty text, and a value that is not a string is dumped as
  // JSON first, so a numeric code 12 is masked as the text "12".
  const auto it = object.find(name);
  if (it == object.end() || it->is_null()) return "";
  return LogMask::ForLog(it->is_string() ? it->get<std::string>() : it->dump());
}

}  // namespace

ZunboResultRequest ZunboResultRequest::Parse(const engine::Json& data) {
  ZunboResultRequest result;
  if (!data.is_object()) return result;
  result.isSuccess = JsonResponse::Succeeded(data);
  const auto success = data.find("success");
  if (success != data.end() && success->is_object()) {
    result.code = TextMember(*success, "code");
    result.message = TextMember(*success, "message");
  }
  return result;
}

ZunboResultRequest ZunboResultRequest::CreateResultFail(const std::string& error) {
  ZunboResultRequest result;
  result.code = error;
  result.message = error;
  return result;
}

ZunboResultRequest ZunboResultRequest::CreateResultSuccess() {
  ZunboResultRequest result;
  result.isSuccess = true;
  return result;
}

ZunboResultRequest ZunboResultRequest::FromWebRequest(const WebRequest& request, engine::Json* envelope) {
  if (request.IsTransportError()) return CreateResultFail(request.error);
  if (!request.IsSuccess()) {
    return CreateResultFail(request.error.empty() ? "Data processing error" : request.error);
  }
  // With exceptions switched off, malformed text comes back as a discarded value. A body such as
  // [1] parses but is refused as well, because it is not an object.
  engine::Json parsed = engine::Json::parse(request.text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return CreateResultFail("Invalid response envelope");
  ZunboResultRequest result = Parse(parsed);
  // Moved out only after Parse has read it. The earlier returns leave the caller's envelope
  // untouched.
  if (envelope) *envelope = std::move(parsed);
  return result;
}

std::string ZunboResultRequest::ToString() const {
  return "ResultRequest { isSuccess = " + std::string(isSuccess ? "True" : "False") + ", code = " + code +
         ", message = " + message + ", coin = " + std::to_string(coin) + ", exp = " + std::to_string(exp) + " }";
}

}  // namespace zunbo
