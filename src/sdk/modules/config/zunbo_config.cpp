/*
 * Reads the SDK settings from a JSON asset, holds one process-wide copy and turns settings back
 * into JSON. The first Instance() call loads the asset and hands it to FromJson, which starts from
 * a default-built object and overwrites the members it finds with a usable type. Later calls
 * return that same object until Reset() destroys it.
 */
#include "sdk/modules/config/zunbo_config.h"

#include <memory>

#include "engine/base/log.h"
#include "engine/io/resources.h"
#include "sdk/modules/helper/json_value_reader.h"

namespace zunbo {
namespace {

// A function-local static is built on first use, so the holder exists even when another file's
// static initialiser asks for the configuration.
std::unique_ptr<ZunboConfig>& Loaded() {
  static std::unique_ptr<ZunboConfig> loaded;
  return loaded;
}

void LogWrongType(const std::string& member, const char* expected) {
  engine::Log::Error("ZunboConfig: member \"" + member + "\" is not " + expected + "; using its default");
}

void ReadString(const engine::Json& json, const char* member, std::string& out) {
  auto it = json.find(member);
  // A JSON null counts as absent: the default stays and nothing is logged.
  if (it == json.end() || it->is_null()) return;
  if (it->is_string()) out = it->get<std::string>();
  else LogWrongType(member, "a string");
}

void ReadBool(const engine::Json& json, const char* member, bool& out) {
  auto it = json.find(member);
  if (it == json.end() || it->is_null()) return;
  if (it->is_boolean()) out = it->get<bool>();
  else LogWrongType(member, "a boolean");
}

}  // namespace

ZunboConfig& ZunboConfig::Instance() {
  auto& loaded = Loaded();
  if (!loaded) {
    auto json = engine::Resources::LoadJson(kResourceName);
    if (!json) {
      engine::Log::Error("ZunboConfig: asset \"" + std::string(kResourceName) + "\" not found; using defaults");
      loaded = std::make_unique<ZunboConfig>();
    } else {
      loaded = std::make_unique<ZunboConfig>(FromJson(*json));
    }
  }
  return *loaded;
}

// Destroys the object, so references obtained from an earlier Instance() call must not be used
// afterwards.
void ZunboConfig::Reset() { Loaded().reset(); }

ZunboConfig ZunboConfig::FromJson(const engine::Json& json) {
  ZunboConfig config;
  if (!json.is_object()) {
    engine::Log::Error("ZunboConfig: asset is not a JSON object; using defaults");
    return config;
  }
  ReadString(json, "version", config.version);
  ReadBool(json, "isDebugMode", config.isDebugMode);
  ReadBool(json, "isFakeServer", config.isFakeServer);
  if (auto it = json.find("AdMode"); it != json.end() && !it->is_null()) {
    std::optional<zunbo::AdMode> mode;
    // Text and integers share ParseAdMode: the number 1 is passed on as "1". A fraction such as
    // 1.0 is not an integer in JSON terms, leaves the mode unset and is logged.
    if (it->is_string()) mode = ParseAdMode(it->get<std::string>());
    else if (const auto number = it->is_number_integer() ? JsonValueReader::ToInt64(*it) : std::nullopt)
      mode = ParseAdMode(std::to_string(*number));
    if (mode) config.AdMode = *mode;
    else LogWrongType("AdMode", "\"IronSource\", \"Admob\", 0 or 1");
  }
  if (auto it = json.find("gameConfig"); it != json.end() && !it->is_null()) {
    // An object is serialised, so both forms end up as text in the same field.
    if (it->is_string()) config.gameConfig = it->get<std::string>();
    else if (it->is_object()) config.gameConfig = it->dump();
    else LogWrongType("gameConfig", "JSON text or an object");
  }
  ReadString(json, "productionBaseUrl", config.productionBaseUrl);
  ReadString(json, "developmentBaseUrl", config.developmentBaseUrl);
  ReadString(json, "connectivityProbeUrl", config.connectivityProbeUrl);
  ReadString(json, "saveKey", config.saveKey);
  ReadString(json, "debugConsoleResource", config.debugConsoleResource);
  return config;
}

// "gameConfig" is written as text even if it was read from an object; FromJson accepts either
// form.
engine::Json ZunboConfig::ToJson() const {
  return engine::Json{
      {"version", version},
      {"isDebugMode", isDebugMode},
      {"isFakeServer", isFakeServer},
      {"AdMode", ToString(AdMode)},
      {"gameConfig", gameConfig},
      {"productionBaseUrl", productionBaseUrl},
      {"developmentBaseUrl", developmentBaseUrl},
      {"connectivityProbeUrl", connectivityProbeUrl},
      {"debugConsoleResource", debugConsoleResource},
  };
}

}  // namespace zunbo
