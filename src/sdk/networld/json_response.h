#pragma once
// The response envelope every JSON answer of the server is wrapped in.
#include "engine/base/json.h"
#include "sdk/networld/success.h"

namespace zunbo {

struct JsonResponse {
  /// The operation's payload: an object, an item list or a bare number, per endpoint.
  engine::Json data;
  bool isSuccess = false;
  /// HTTP-like status of the operation (200 on success).
  int statusCode = 0;
  Success success;

  /// A successful envelope (status 200) around the payload.
  [[nodiscard]] static JsonResponse Ok(engine::Json data, const char* code, const char* message) {
    return JsonResponse{std::move(data), true, 200, Success{code, message}};
  }

  /// Whether a received envelope reports success: an object whose "isSuccess" is the JSON
  /// boolean true. A missing member, false, and anything that is not a boolean (1, "true",
  /// null) read as a failure, so no answer is taken for a success it did not plainly claim.
  [[nodiscard]] static bool Succeeded(const engine::Json& envelope) {
    if (!envelope.is_object()) return false;
    const auto it = envelope.find("isSuccess");
    return it != envelope.end() && it->is_boolean() && it->get<bool>();
  }
};

inline void to_json(engine::Json& j, const JsonResponse& r) {
  j = engine::Json::object();
  j["data"] = r.data;
  j["isSuccess"] = r.isSuccess;
  j["statusCode"] = r.statusCode;
  j["success"] = r.success;
}

}  // namespace zunbo
