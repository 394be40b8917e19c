#pragma once
// Opens the account store a --db address names, creating or migrating its schema:
//   sqlite:FILE          a SQLite database file (created when missing)
//   sqlite::memory:      a private SQLite database in memory (gone with the store)
//   postgresql://...     a PostgreSQL database (also postgres://); refused with a clear error
//                        when the program was built without the PostgreSQL store
#include <memory>
#include <string>

#include "devserver/store/account_store.h"
#include "engine/base/result.h"

namespace devserver {

class StoreFactory {
 public:
  /// The store of `address`, ready to use; the error names the address and what went wrong.
  [[nodiscard]] static engine::Result<std::unique_ptr<AccountStore>> Open(const std::string& address);
  /// True when `address` names a PostgreSQL database.
  [[nodiscard]] static bool IsPostgresAddress(const std::string& address);
  /// The address as it may be shown: a password in it ("user:PASSWORD@", "password=PASSWORD")
  /// replaced by "***".
  [[nodiscard]] static std::string Shown(const std::string& address);
};

}  // namespace devserver
