#pragma once
// The shared, lazily loaded instance behind every balance table.
#include <memory>
#include <string>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/io/resources.h"

namespace game {

/// Base of the table holders. `Table` provides `static constexpr const char* kResourceName` and
/// `static engine::Result<Table> FromJson(const engine::Json&)`. Tables are read-only once loaded.
template <class Table>
class TableHolder {
 public:
  /// The shared table. On each access with no table cached it loads the asset named
  /// `kResourceName`; a missing or malformed asset is logged and leaves it empty (nullptr).
  [[nodiscard]] static const Table* Instance() {
    if (!Slot()) {
      if (auto json = engine::Resources::LoadJson(Table::kResourceName)) Adopt(*json);
    }
    return Slot().get();
  }

  /// Replaces the shared table with one read from `json` (tests, tools). A malformed table is
  /// logged and leaves it empty, so the next `Instance()` loads the asset again.
  static bool LoadFrom(const engine::Json& json) {
    Slot().reset();
    return Adopt(json);
  }

  /// Forgets the shared table; the next `Instance()` loads the asset again.
  static void ResetInstance() { Slot().reset(); }

 private:
  static bool Adopt(const engine::Json& json) {
    auto table = Table::FromJson(json);
    if (!table) {
      engine::Log::Error(std::string("MasterData: ") + table.error());
      return false;
    }
    Slot() = std::make_unique<Table>(std::move(table.value()));
    return true;
  }

  static std::unique_ptr<Table>& Slot() {
    static std::unique_ptr<Table> slot;
    return slot;
  }
};

}  // namespace game
