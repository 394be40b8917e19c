/*
 * Keeps one shared store of game objects between the profile's text and the running game. Load
 * parses the text into jdatas, GetValue turns its members into entries on request, and ToString
 * writes only the entries back. An object therefore has to be requested or set before saving to
 * appear in the result.
 */
#include "game/common/data_manager.h"

#include <algorithm>

#include "sdk/modules/login/zunbo_login_support.h"
#include "sdk/modules/profile/zunbo_user.h"

namespace game {
namespace {

std::unique_ptr<DataManager>& Slot() {
  static std::unique_ptr<DataManager> instance;
  return instance;
}

/// Indentation of the stored text.
constexpr int kIndent = 2;

}  // namespace

DataManager& DataManager::Instance() {
  auto& instance = Slot();
  if (!instance) {
    instance = std::make_unique<DataManager>();
    instance->Load();
  }
  return *instance;
}

void DataManager::ResetForTests() { Slot().reset(); }

// Starts from an empty object, so every early return leaves jdatas usable; existing entries are
// not touched.
void DataManager::Load() {
  jdatas = engine::Json::object();
  const zunbo::ZunboUser* user = zunbo::ZunboLoginSupport::User();
  if (!user) return;
  const std::string text = user->GetData();
  if (text.empty()) return;
  // With exceptions off, malformed text gives a discarded value, which fails the object check
  // below like an array would.
  engine::Json parsed = engine::Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_object()) {
    engine::Log::Error("DataManager: the stored game data is not a JSON object; starting from nothing");
    return;
  }
  jdatas = std::move(parsed);
}

void DataManager::SetValue(const std::string& key, std::shared_ptr<BaseData> obj) {
  if (std::shared_ptr<BaseData>* entry = Find(key)) {
    engine::Log::Error("DataManager: SetValue on the key \"" + key + "\" already present");
    *entry = std::move(obj);
    return;
  }
  data.emplace_back(key, std::move(obj));
}

std::string DataManager::ToString() const {
  engine::Json json = engine::Json::object();
  // An entry holding a null pointer is written as JSON null.
  for (const auto& [key, value] : data) json[key] = value ? value->FromObject() : engine::Json();
  return json.dump(kIndent);
}

// The pointer leads into the vector, so it is valid only until an entry is added.
std::shared_ptr<BaseData>* DataManager::Find(const std::string& key) {
  auto it = std::find_if(data.begin(), data.end(), [&](const auto& entry) { return entry.first == key; });
  return it == data.end() ? nullptr : &it->second;
}

}  // namespace game
