#pragma once
// Copies of the local save kept aside after a load could not use them: entries of the preference
// store (DataSave::KeptAside) and preference files kept aside whole (PlayerPrefs::KeptAsideFiles)
// that hold a "_____DataSave" entry. Lists them with whether the key in use opens each, and brings
// one back as the local save. Main thread only.
#include <string>
#include <vector>

#include "engine/base/result.h"

namespace zunbo {

class DataSaveRecovery {
 public:
  struct KeptCopy {
    /// The entry's or the file's name, as Restore() takes it.
    std::string name;
    /// True when the key in use opens it.
    bool opens = false;
    /// The number of entries when it opens, else why it does not.
    std::string detail;
  };

  /// Every kept copy, entries first, oldest first.
  [[nodiscard]] static std::vector<KeptCopy> List();
  /// Makes the named copy the local save and writes it; a current save that would be replaced is
  /// kept aside first and the restored copy stays kept. Fails (changing nothing) when no copy has
  /// that name, the key does not open it, or the write fails. The value is the number of entries.
  static engine::Result<std::size_t> Restore(const std::string& name);
};

}  // namespace zunbo
