#pragma once
// Base of configuration assets whose rows are filled at authoring time from a spreadsheet
// export; `T` is the row record. It has no members of its own.

namespace zunbo {

template <class T>
class GoogleSheetConfigSO {
 public:
  using Row = T;
  virtual ~GoogleSheetConfigSO() = default;
};

}  // namespace zunbo
