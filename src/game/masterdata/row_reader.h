#pragma once
// Reading balance-table rows from their JSON assets by member name.
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/result.h"

namespace game {

/// Reads the fields of one table row by member name. Every field is required and must have its
/// type; the first problem is kept, prefixed with the row's place, and later reads do nothing.
class RowReader {
 public:
  /// `where` names the row in messages, e.g. "StageData.data[3]".
  RowReader(const engine::Json& row, std::string where);

  /// A 32-bit whole number.
  void Field(const char* key, int& out);
  /// Any number.
  void Field(const char* key, float& out);
  /// A text.
  void Field(const char* key, std::string& out);

  /// True while no field has failed.
  [[nodiscard]] bool Ok() const { return _error.empty(); }
  /// The first problem, naming the row and the field; empty when none.
  [[nodiscard]] const std::string& Error() const { return _error; }

 private:
  const engine::Json* Member(const char* key);
  void Fail(const char* key, const std::string& problem);

  const engine::Json& _row;
  std::string _where;
  std::string _error;
};

/// The rows of the array member `key` of a table asset named `tableName`. `Row` provides
/// `void ReadFields(RowReader&)`. Fails, naming the table and the row, on the first bad row.
template <class Row>
engine::Result<std::vector<Row>> ReadRows(const engine::Json& table, const std::string& tableName, const char* key) {
  using R = engine::Result<std::vector<Row>>;
  const std::string where = tableName + "." + key;
  if (!table.is_object()) return R::Fail(tableName + ": the asset is not a JSON object");
  const auto it = table.find(key);
  if (it == table.end() || !it->is_array()) return R::Fail(where + ": missing or not an array");
  std::vector<Row> rows;
  rows.reserve(it->size());
  for (std::size_t i = 0; i < it->size(); ++i) {
    RowReader reader((*it)[i], where + "[" + std::to_string(i) + "]");
    Row row;
    row.ReadFields(reader);
    if (!reader.Ok()) return R::Fail(reader.Error());
    rows.push_back(std::move(row));
  }
  return R::Ok(std::move(rows));
}

/// A table whose asset holds one array of rows: reads the array `key` into `member`.
template <class Table, class Row>
engine::Result<Table> ReadTable(const engine::Json& json, const char* key, std::vector<Row> Table::*member) {
  auto rows = ReadRows<Row>(json, Table::kResourceName, key);
  if (!rows) return engine::Result<Table>::Fail(rows.error());
  Table table;
  table.*member = std::move(rows.value());
  return engine::Result<Table>::Ok(std::move(table));
}

}  // namespace game
