/*
 * Converts one package's domain record between JSON and its struct, treating absent and null
 * members alike.
 */
#include "sdk/modules/config/domain_config_data.h"

namespace zunbo {
namespace {

std::optional<std::string> OptionalString(const engine::Json& json, const char* member) {
  auto it = json.find(member);
  if (it == json.end() || it->is_null()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

void from_json(const engine::Json& json, DomainConfigData& data) {
  data.packageID = OptionalString(json, "packageID").value_or("");
  data.devDomain = OptionalString(json, "devDomain").value_or("");
  // Stays optional, so a missing domain differs from an empty one; the two members above lose that
  // difference.
  data.prdDomain = OptionalString(json, "prdDomain");
}

void to_json(engine::Json& json, const DomainConfigData& data) {
  // A missing prdDomain is written as null, which reads back as nothing.
  json = engine::Json{{"packageID", data.packageID},
                      {"devDomain", data.devDomain},
                      {"prdDomain", data.prdDomain ? engine::Json(*data.prdDomain) : engine::Json()}};
}

}  // namespace zunbo
