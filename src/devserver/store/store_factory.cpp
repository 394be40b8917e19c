/*
 * Chooses an account store from the scheme at the front of an address and builds it. Open reports
 * failure through its Result, turning a StoreError from the SQLite constructor into text. Shown
 * uses the same scheme test as Open, so just the addresses treated as PostgreSQL are masked.
 */
#include "devserver/store/store_factory.h"

#include "devserver/store/sqlite_account_store.h"
#ifdef LANEWAR_DEVSERVER_POSTGRES
#include "devserver/store/postgres_account_store.h"
#endif

namespace devserver {

bool StoreFactory::IsPostgresAddress(const std::string& address) {
  return address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0;
}

std::string StoreFactory::Shown(const std::string& address) {
  if (!IsPostgresAddress(address)) return address;
  std::string shown = address;
  const auto scheme = shown.find("://") + 3;
  const auto at = shown.find('@', scheme);
  const auto colon = shown.find(':', scheme);
  if (at != std::string::npos && colon != std::string::npos && colon < at)
    shown.replace(colon + 1, at - colon - 1, "***");
  for (auto key = shown.find("password="); key != std::string::npos; key = shown.find("password=", key + 1)) {
    const auto value = key + 9;
    const auto end = shown.find('&', value);
    shown.replace(value, (end == std::string::npos ? shown.size() : end) - value, "***");
  }
  return shown;
}

engine::Result<std::unique_ptr<AccountStore>> StoreFactory::Open(const std::string& address) {
  using Opened = engine::Result<std::unique_ptr<AccountStore>>;
  if (IsPostgresAddress(address)) {
#ifdef LANEWAR_DEVSERVER_POSTGRES
    return OpenPostgresAccountStore(address);
#else
    return Opened::Fail("this build has no PostgreSQL store (libpq was not found when it was configured)");
#endif
  }
  constexpr std::string_view kSqlite = "sqlite:";
  if (address.rfind(kSqlite, 0) != 0) {
    return Opened::Fail("\"" + address +
                        "\" is no database address (sqlite:FILE, sqlite::memory: or postgresql://...)");
  }
  // "sqlite::memory:" leaves ":memory:" here, second colon included.
  const std::string file = address.substr(kSqlite.size());
  if (file.empty()) return Opened::Fail("\"sqlite:\" needs a file name (or sqlite::memory:)");
  try {
    return Opened::Ok(std::make_unique<SqliteAccountStore>(file == ":memory:" ? ":memory:" : file));
  } catch (const StoreError& e) {
    return Opened::Fail(e.what());
  }
}

}  // namespace devserver
