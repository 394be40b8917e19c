#pragma once
// The response envelope every answer of the API carries:
//   {"data": ..., "isSuccess": bool, "statusCode": int, "success": {"code": ..., "message": ...}}
// and the readers of request members, which take a number only when it is whole and in range.
#include <optional>
#include <string>

#include "devserver/store/account_store.h"
#include "engine/base/json.h"

namespace devserver {

class ApiEnvelope {
 public:
  /// An envelope with HTTP status `httpStatus`.
  [[nodiscard]] static StoredAnswer Answer(engine::Json data, const std::string& code, const std::string& message,
                                           bool ok = true, int statusCode = 200, int httpStatus = 200);
  /// "GET_SUCCESS", "Get data success."
  [[nodiscard]] static StoredAnswer Got(engine::Json data);
  /// "UPDATE_SUCCESS", "Update success."
  [[nodiscard]] static StoredAnswer Updated(engine::Json data);
  /// A refusal the SDK reads as a failed operation: HTTP 200, "isSuccess" false, "statusCode" 400.
  [[nodiscard]] static StoredAnswer Refused(engine::Json data, const std::string& code, const std::string& message);
  /// An error answer: HTTP `status` and the same "statusCode", no data.
  [[nodiscard]] static StoredAnswer Error(int status, const std::string& code, const std::string& message);
  /// 400 "BAD_REQUEST".
  [[nodiscard]] static StoredAnswer BadRequest(const std::string& message);

  /// A member that is a whole number in the int range; nullopt when absent or not one.
  [[nodiscard]] static std::optional<int> IntMember(const engine::Json& body, const char* name);
  /// A member that is a text of at most `maxBytes`; nullopt when absent, not a text or longer.
  [[nodiscard]] static std::optional<std::string> TextMember(const engine::Json& body, const char* name,
                                                             std::size_t maxBytes = kMaxIdBytes);

  /// The longest identifier, key or token a request may carry.
  static constexpr std::size_t kMaxIdBytes = 512;
};

}  // namespace devserver
