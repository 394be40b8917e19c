#pragma once
// A fresh, empty data folder for one test: made under the system temp folder, installed
// with DataDir::Set, and removed (with the default folder restored) at the end.
#include <filesystem>

namespace support {

class TempDataDir {
 public:
  TempDataDir();
  ~TempDataDir();
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace support
