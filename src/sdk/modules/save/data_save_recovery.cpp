/*
 * Finds copies of the local save that were set aside, tries the key in use on them, and can make
 * one of them current again. KeptText turns a name into stored text, and both List and Restore
 * read through it, so a name means the same copy to each. Restore changes nothing until the text
 * was found and opened; only then does it swap the map in memory and flush it.
 */
#include "sdk/modules/save/data_save_recovery.h"

#include <algorithm>

#include "engine/base/json.h"
#include "engine/io/data_dir.h"
#include "engine/io/player_prefs.h"
#include "engine/io/text_file.h"
#include "sdk/modules/save/data_save.h"

namespace zunbo {
namespace {

using Text = engine::Result<std::string>;

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The "_____DataSave" text of a preference file kept aside; only that member is kept while parsing.
Text SaveInFile(const std::string& name) {
  auto text = engine::TextFile::Read(engine::DataDir::Get() / name);
  if (!text.ok()) return Text::Fail(text.error());
  const engine::Json::parser_callback_t onlyTheSave = [](int depth, engine::Json::parse_event_t event,
                                                         engine::Json& parsed) {
    // The members of the top-level object are reported at depth 1, and false drops the member with
    // its value. Keys nested deeper are not filtered.
    return !(depth == 1 && event == engine::Json::parse_event_t::key && parsed != DataSave::kPrefsKey);
  };
  // With exceptions off, malformed text gives a discarded value, which the next check turns into a
  // failure.
  const engine::Json file = engine::Json::parse(text.value(), onlyTheSave, /*allow_exceptions=*/false);
  if (file.is_discarded() || !file.is_object()) return Text::Fail("the file is not a JSON object");
  const auto entry = file.find(DataSave::kPrefsKey);
  if (entry == file.end() || !entry->is_string()) return Text::Fail("the file holds no local save");
  return Text::Ok(entry->get<std::string>());
}

// Only listed names are read, so a name becomes a path only when KeptAsideFiles() reported it. An
// entry wins over a file of the same name.
Text KeptText(const std::string& name) {
  if (Contains(DataSave::KeptAside(), name)) return Text::Ok(engine::PlayerPrefs::GetString(name));
  if (Contains(engine::PlayerPrefs::KeptAsideFiles(), name)) return SaveInFile(name);
  return Text::Fail("no kept copy is named \"" + name + "\"");
}

}  // namespace

std::vector<DataSaveRecovery::KeptCopy> DataSaveRecovery::List() {
  std::vector<std::string> names = DataSave::KeptAside();
  for (auto& file : engine::PlayerPrefs::KeptAsideFiles()) names.push_back(std::move(file));
  std::vector<KeptCopy> copies;
  for (auto& name : names) {
    const Text text = KeptText(name);
    // A copy that cannot be read still gets its row, with the read error as its detail.
    const auto map = text.ok() ? DataSave::Open(text.value()) : engine::Result<DataSave::Map>::Fail(text.error());
    copies.push_back(
        {std::move(name), map.ok(), map.ok() ? std::to_string(map.value().size()) + " entries" : map.error()});
  }
  return copies;
}

engine::Result<std::size_t> DataSaveRecovery::Restore(const std::string& name) {
  using R = engine::Result<std::size_t>;
  const Text text = KeptText(name);
  if (!text.ok()) return R::Fail(text.error());
  auto map = DataSave::Open(text.value());
  if (!map.ok()) return R::Fail("the save key does not open \"" + name + "\": " + map.error());
  // A current save the key opens is kept too; one it does not open was kept when it was loaded.
  if (DataSave::IsFileExists()) (void)DataSave::KeepAside(engine::PlayerPrefs::GetString(DataSave::kPrefsKey));
  // Counted before the move below, after which the size of the map no longer means anything.
  const std::size_t entries = map.value().size();
  DataSave::datas() = std::move(map.value());
  if (auto written = DataSave::Flush(); !written.ok()) return R::Fail(written.error());
  return R::Ok(entries);
}

}  // namespace zunbo
