#pragma once
// The game-data store: the objects that travel in the profile's game data text.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "game/model/base_data.h"

namespace game {

/// Keeps the persisted objects of the game under their keys ("Player", "ArmyUnlock") and writes
/// them as one JSON object, the profile's game data. The stored text is read once, when the store
/// is made; afterwards the store only writes. One shared instance.
class DataManager {
 public:
  /// The shared store; made at first use with no entries, then `Load()`.
  [[nodiscard]] static DataManager& Instance();

  /// Reads the game data of the login state's current profile into `jdatas`: an empty object when
  /// there is no profile, the text is empty, or it is not a JSON object (logged).
  void Load();

  /// The object under `key`: the entry already made, or else a new `T` filled (`ToOject`) from
  /// the stored member `key` and kept as the entry; null when neither exists (or the entry is of
  /// another kind, which is logged).
  template <class T>
  [[nodiscard]] std::shared_ptr<T> GetValue(const std::string& key) {
    if (const std::shared_ptr<BaseData>* entry = Find(key)) {
      auto value = std::dynamic_pointer_cast<T>(*entry);
      if (!value) engine::Log::Error("DataManager: the entry \"" + key + "\" is of another kind");
      return value;
    }
    if (!jdatas.is_object() || !jdatas.contains(key)) return nullptr;
    auto value = std::make_shared<T>();
    value->ToOject(jdatas[key]);
    data.emplace_back(key, value);
    return value;
  }

  /// Adds `obj` under `key`. Callers set a key only after `GetValue` gave nothing; a key already
  /// present is a programming error: it is logged and the entry replaced in place.
  void SetValue(const std::string& key, std::shared_ptr<BaseData> obj);

  /// A JSON object with each entry's `FromObject()` under its key, in insertion order, as
  /// indented text. Stored members never requested are not written back.
  [[nodiscard]] std::string ToString() const;

  /// The stored game data, as parsed at creation.
  engine::Json jdatas = engine::Json::object();
  /// The entries, in insertion order.
  std::vector<std::pair<std::string, std::shared_ptr<BaseData>>> data;

  /// Forgets the shared store, so the next `Instance()` reads the profile again (tests, tools).
  static void ResetForTests();

 private:
  /// The object stored under `key`, or null.
  [[nodiscard]] std::shared_ptr<BaseData>* Find(const std::string& key);
};

}  // namespace game
