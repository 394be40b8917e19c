/*
 * Checks and converts the members of one JSON row for the tables' `ReadFields` methods. Each typed
 * `Field` fetches its value through `Member`, verifies it, and writes the output only on success,
 * so a failed field keeps its earlier value. The error text doubles as the state: once it is set,
 * `Member` returns null and the remaining reads fall through.
 */
#include "game/masterdata/row_reader.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

// `_row` is a reference, so the JSON must outlive the reader.
RowReader::RowReader(const engine::Json& row, std::string where) : _row(row), _where(std::move(where)) {
  if (!_row.is_object()) _error = _where + ": the row is not a JSON object";
}

const engine::Json* RowReader::Member(const char* key) {
  if (!Ok()) return nullptr;
  const auto it = _row.find(key);
  if (it == _row.end()) {
    Fail(key, "is missing");
    return nullptr;
  }
  return &*it;
}

void RowReader::Fail(const char* key, const std::string& problem) {
  if (Ok()) _error = _where + ": \"" + key + "\" " + problem;
}

void RowReader::Field(const char* key, int& out) {
  const engine::Json* value = Member(key);
  if (value == nullptr) return;
  // A float with no fraction (5.0, as some exporters write) is accepted as the whole number.
  double number = 0;
  // An unsigned value above the int maximum, such as 2147483648, becomes infinity: it skips the
  // fraction test and is refused by the range test.
  if (value->is_number_unsigned()) {
    number = value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                 ? std::numeric_limits<double>::infinity()
                 : static_cast<double>(value->get<std::uint64_t>());
  } else if (value->is_number()) {
    number = value->get<double>();
  } else {
    Fail(key, "is not a whole number");
    return;
  }
  if (std::isfinite(number) && std::trunc(number) != number) {
    Fail(key, "is not a whole number");
    return;
  }
  // Written as a negated range so that NaN, which fails both comparisons, is refused too; the cast
  // below then fits.
  if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())) {
    Fail(key, "is out of the 32-bit range");
    return;
  }
  out = static_cast<int>(number);
}

void RowReader::Field(const char* key, float& out) {
  const engine::Json* value = Member(key);
  if (value == nullptr) return;
  if (!value->is_number()) {
    Fail(key, "is not a number");
    return;
  }
  const double wide = value->get<double>();
  // Tested after narrowing, so 1e39, finite as a double, is refused too.
  if (!std::isfinite(static_cast<float>(wide))) {
    Fail(key, "is out of the float range");
    return;
  }
  out = static_cast<float>(wide);
}

void RowReader::Field(const char* key, std::string& out) {
  const engine::Json* value = Member(key);
  if (value == nullptr) return;
  if (!value->is_string()) {
    Fail(key, "is not a text");
    return;
  }
  out = value->get<std::string>();
}

}  // namespace game
