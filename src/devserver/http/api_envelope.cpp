/*
 * Builds the JSON envelope of the server's answers and reads single members out of request bodies.
 * The answer helpers all end in Answer and differ in which of the two statuses they set, the HTTP
 * one or the "statusCode" inside the body. The readers return nullopt instead of throwing, so
 * handlers can turn a bad member into a BadRequest.
 */
#include "devserver/http/api_envelope.h"

#include <limits>

namespace devserver {

using engine::Json;

// The two statuses are independent: Refused sends 400 in the body under HTTP 200, while Error uses
// one value for both.
StoredAnswer ApiEnvelope::Answer(Json data, const std::string& code, const std::string& message, bool ok,
                                 int statusCode, int httpStatus) {
  Json body = Json::object();
  body["data"] = std::move(data);
  body["isSuccess"] = ok;
  body["statusCode"] = statusCode;
  body["success"] = Json{{"code", code}, {"message", message}};
  return {httpStatus, body.dump()};
}

StoredAnswer ApiEnvelope::Got(Json data) { return Answer(std::move(data), "GET_SUCCESS", "Get data success."); }

StoredAnswer ApiEnvelope::Updated(Json data) { return Answer(std::move(data), "UPDATE_SUCCESS", "Update success."); }

StoredAnswer ApiEnvelope::Refused(Json data, const std::string& code, const std::string& message) {
  return Answer(std::move(data), code, message, false, 400, 200);
}

StoredAnswer ApiEnvelope::Error(int status, const std::string& code, const std::string& message) {
  return Answer(nullptr, code, message, false, status, status);
}

StoredAnswer ApiEnvelope::BadRequest(const std::string& message) { return Error(400, "BAD_REQUEST", message); }

std::optional<int> ApiEnvelope::IntMember(const Json& body, const char* name) {
  if (!body.is_object()) return std::nullopt;
  const auto it = body.find(name);
  if (it == body.end()) return std::nullopt;
  // Unsigned values are checked in their own type first. Read as int64, 18446744073709551615 would
  // wrap to -1 and pass the range check below.
  if (it->is_number_unsigned()) {
    const auto value = it->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(value);
  }
  // Turns away fractions and floating-point spellings, so 3 is taken but 3.0 is not.
  if (!it->is_number_integer()) return std::nullopt;
  const auto value = it->get<std::int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

// The limit counts bytes, not characters, so text outside ASCII reaches it sooner. An empty text
// is returned as such; callers that need content test for it themselves.
std::optional<std::string> ApiEnvelope::TextMember(const Json& body, const char* name, std::size_t maxBytes) {
  if (!body.is_object()) return std::nullopt;
  const auto it = body.find(name);
  if (it == body.end() || !it->is_string()) return std::nullopt;
  std::string text = it->get<std::string>();
  if (text.size() > maxBytes) return std::nullopt;
  return text;
}

}  // namespace devserver
