/*
 * Holds the two switches in one instance made on demand and mirrors them to the preference store
 * as JSON text. The stored text is read when the instance is made; each setter changes its switch
 * and then writes both.
 */
#include "game/common/setting.h"

#include <memory>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/io/player_prefs.h"

namespace game {
namespace {

constexpr const char* kOpenAudio = "openAudio";
constexpr const char* kOpenSound = "openSound";

std::unique_ptr<Setting>& Slot() {
  static std::unique_ptr<Setting> instance;
  return instance;
}

// Only a JSON true gives true: a member holding the number 1 reads as false. The type is tested
// before get, which throws on a mismatch.
bool BoolMember(const engine::Json& json, const char* key) {
  const auto it = json.find(key);
  return it != json.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

Setting& Setting::Instance() {
  auto& instance = Slot();
  if (!instance) {
    instance = std::make_unique<Setting>();
    const std::string stored = engine::PlayerPrefs::GetString(kPrefsKey);
    if (!stored.empty()) instance->SetData(stored);
  }
  return *instance;
}

void Setting::ResetForTests() { Slot().reset(); }

void Setting::openAudio(bool value) {
  _openAudio = value;
  Save();
}

void Setting::openSound(bool value) {
  _openSound = value;
  Save();
}

void Setting::SetData(const std::string& json) {
  // With exceptions off, malformed text parses to a discarded value, which is not an object, so
  // the one check below covers both cases.
  const engine::Json parsed = engine::Json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_object()) {
    engine::Log::Error("Setting: the stored text is not a JSON object; keeping the switches");
    return;
  }
  _openAudio = BoolMember(parsed, kOpenAudio);
  _openSound = BoolMember(parsed, kOpenSound);
}

void Setting::Save() const {
  engine::Json json = engine::Json::object();
  json[kOpenAudio] = _openAudio.Value();
  json[kOpenSound] = _openSound.Value();
  engine::PlayerPrefs::SetString(kPrefsKey, json.dump());
  engine::PlayerPrefs::Save();
}

}  // namespace game
