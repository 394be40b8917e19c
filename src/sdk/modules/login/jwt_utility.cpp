/*
 * Decodes, checks and signs JWTs, and keeps a device id in the preferences. The expiry check
 * builds on DecodeJwt, which splits the token and passes its middle part through Base64UrlDecode,
 * and then compares "exp" with Now. The time source is a process-wide static, so replacing it
 * affects every later expiry check.
 */
#include "sdk/modules/login/jwt_utility.h"

#include <chrono>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/io/player_prefs.h"
#include "sdk/modules/helper/json_value_reader.h"

namespace zunbo {
namespace {

std::function<std::int64_t()>& NowSource() {
  static std::function<std::int64_t()> source;
  return source;
}

// Empty parts are kept, so n separators always give n + 1 parts: "a..b" gives "a", "" and "b".
// DecodeJwt relies on this when it counts three parts.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  for (;;) {
    const auto end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

std::optional<std::string> JwtUtility::DecodeJwt(const std::string& token) {
  const auto parts = Split(token, '.');
  if (parts.size() != 3) {
    engine::Log::Error("Invalid JWT token");
    return std::nullopt;
  }
  std::string payload = Base64UrlDecode(parts[1]);
  // With exceptions turned off, parse marks bad input as discarded, so that failure surfaces as a
  // JwtException rather than the JSON library's own type.
  if (!engine::crypto::IsValidUtf8(payload) || engine::Json::parse(payload, nullptr, false).is_discarded()) {
    throw JwtException("JWT payload is not JSON");
  }
  return payload;
}

bool JwtUtility::IsTokenExpired(const std::string& jwt) {
  const auto payload = DecodeJwt(jwt);
  if (!payload) throw JwtException("Invalid JWT token");
  const engine::Json parsed = engine::Json::parse(*payload);
  // A payload that is not an object, such as an array, takes the end iterator and so fails like a
  // missing "exp". Text such as "1000" is refused as well, although ToInt64 would read it.
  const auto exp = parsed.is_object() ? parsed.find("exp") : parsed.end();
  if (exp == parsed.end() || !exp->is_number()) throw JwtException("JWT payload has no numeric exp");
  // A fractional expiry counts from its whole second; one past the 64-bit range is no date at all.
  const auto seconds = JsonValueReader::ToInt64(*exp, JsonValueReader::Fraction::DropTowardZero);
  if (!seconds) throw JwtException("JWT payload exp is outside the 64-bit range of Unix seconds: " + exp->dump());
  // With an expiry of 1000 the token still counts as valid at 1000 and as expired from 1001 on;
  // 1000.9 behaves the same.
  return *seconds < Now();
}

std::string JwtUtility::Base64UrlDecode(const std::string& input) {
  std::string text = input;
  for (char& c : text) {
    if (c == '-') c = '+';
    else if (c == '_') c = '/';
  }
  // Padding brings the length to a multiple of four: "YQ" becomes "YQ==", which decodes to "a". A
  // remainder of 1 cannot occur in valid Base64 and is passed on unpadded.
  if (text.size() % 4 == 2) text += "==";
  else if (text.size() % 4 == 3) text += "=";
  auto bytes = engine::crypto::Base64Decode(text);
  if (!bytes) throw JwtException("Invalid Base64url text: " + bytes.error());
  return engine::crypto::ToString(bytes.value());
}

std::string JwtUtility::Base64UrlEncode(const engine::crypto::Bytes& bytes) {
  return engine::crypto::Base64UrlEncode(bytes);
}

std::string JwtUtility::EncodeJwt(const engine::Json& payload, const std::string& secret) {
  const engine::Json header = {{"alg", "HS256"}, {"typ", "JWT"}};
  // The signature covers this exact encoded text, so the same string must be signed and returned;
  // dumping the payload again in another form would break the match.
  const std::string signing_input = Base64UrlEncode(engine::crypto::ToBytes(header.dump())) + "." +
                                    Base64UrlEncode(engine::crypto::ToBytes(payload.dump()));
  const auto signature = engine::crypto::HmacSha256(engine::crypto::ToBytes(secret),
                                                    engine::crypto::ToBytes(signing_input));
  return signing_input + "." + Base64UrlEncode(signature);
}

std::string JwtUtility::GetDeviceId() {
  if (engine::PlayerPrefs::HasKey(DeviceIdKey)) return engine::PlayerPrefs::GetString(DeviceIdKey);
  std::string id = engine::crypto::NewGuid();
  engine::PlayerPrefs::SetString(DeviceIdKey, id);
  // Saved at once, so that the next run finds the same id instead of creating another.
  engine::PlayerPrefs::Save();
  return id;
}

std::int64_t JwtUtility::Now() {
  // An empty function tests false, which is how SetNowSource with an empty function leads back to
  // the system clock.
  if (const auto& source = NowSource()) return source();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void JwtUtility::SetNowSource(std::function<std::int64_t()> source) { NowSource() = std::move(source); }

}  // namespace zunbo
