/*
 * Keeps one process-wide data folder and resolves it lazily. Get fills in the default path when
 * none is set and makes the directory; Set swaps the path, clears the created flag and raises the
 * generation, which callers compare with the one they loaded under.
 */
#include "engine/io/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/base/log.h"

namespace engine {
namespace {

struct DataDirState {
  std::filesystem::path folder;  // resolved lazily; empty until then
  bool created = false;
  std::uint64_t generation = 0;
};

DataDirState& State() {
  static DataDirState state;
  return state;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::filesystem::path HomeFolder() {
  if (std::string home = Env("HOME"); !home.empty()) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return std::filesystem::temp_directory_path();
}

std::filesystem::path Absolute(const std::filesystem::path& p) {
  std::error_code ec;
  auto abs = std::filesystem::absolute(p, ec);
  // When the path cannot be made absolute it comes back unchanged. Normalizing works on the text
  // alone, so "/a/../b" becomes "/b" without looking at the disk.
  return ec ? p : abs.lexically_normal();
}

}  // namespace

std::filesystem::path DataDir::Default() {
  if (std::string dir = Env("LANEWAR_DATA_DIR"); !dir.empty()) return Absolute(dir);
  // XDG base directories must be absolute; a relative value is ignored.
  if (std::filesystem::path xdg = Env("XDG_DATA_HOME"); xdg.is_absolute()) {
    return (xdg / "lanewar").lexically_normal();
  }
  return Absolute(HomeFolder() / ".local" / "share" / "lanewar");
}

std::filesystem::path DataDir::Get() {
  auto& s = State();
  if (s.folder.empty()) s.folder = Default();
  // The flag is set only on success, so a failed creation is logged and tried again by the next
  // call.
  if (!s.created) {
    std::error_code ec;
    std::filesystem::create_directories(s.folder, ec);
    if (ec) {
      Log::Error("Cannot create data folder " + s.folder.string() + ": " + ec.message());
    } else {
      s.created = true;
    }
  }
  return s.folder;
}

void DataDir::Set(const std::filesystem::path& folder) {
  auto& s = State();
  // An empty path makes the next Get resolve Default again.
  s.folder = folder.empty() ? std::filesystem::path() : Absolute(folder);
  s.created = false;
  ++s.generation;
}

std::uint64_t DataDir::Generation() { return State().generation; }

}  // namespace engine
