#pragma once
// Authoring-time import of spreadsheet configuration: downloads one sheet as tab-separated
// text, keeps the raw text and its JSON conversion in local cache files, and hands the rows,
// converted to records, to a callback. Runs on the caller's thread and blocks it for the whole
// download; no code path of the running game calls it.
//
// Row records are converted by member names through nlohmann's from_json, found by
// argument-dependent lookup: a record type `T` provides
//     void from_json(const engine::Json& json, T& row);
// in its own namespace. Every member arrives as a JSON string, and a member whose cell was
// empty is absent, so from_json should read members with find() and leave absent ones at
// their defaults (DomainConfigData's from_json is written this way).
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/log.h"

namespace zunbo {

class GoogleSheetHelper {
 public:
  using TextCallback = std::function<void(const std::string& text)>;
  template <class T>
  using RowsCallback = std::function<void(std::vector<T> rows)>;

  /// Name of the environment variable read when no base address was set in code.
  static constexpr const char* kBaseAddressEnvVar = "ZUNBO_SHEETS_BASE_URL";
  /// Overall limit of one blocking download, in seconds.
  static constexpr int kDownloadTimeLimitSeconds = 120;

  /// Sets the spreadsheet service's base address (e.g. "https://host"); an empty value clears
  /// it, so the environment variable applies again. Trailing slashes are dropped.
  static void SetBaseAddress(std::string url);
  /// The address in use: the one set in code, else the environment variable, else empty.
  /// While it is empty every sheet download is refused with a logged error.
  [[nodiscard]] static std::string BaseAddress();
  /// "<base>/spreadsheets/d/<sheetId>/export?gid=<gridId>&format=tsv", with both identifiers
  /// percent-encoded; empty while no base address is configured.
  [[nodiscard]] static std::string SheetUrl(std::string_view sheetId, std::string_view gridId);

  /// Downloads the sheet, writes the raw text to `tsvCachePath`, converts it, writes the JSON
  /// to `jsonCachePath` and, if `callback` is given, calls it with the rows as records. An empty
  /// cache path skips that file. A refused or failed download is logged and stops here, so the
  /// cache files keep their previous content and the callback is not called; rows that do not
  /// convert to `T` are logged and the callback is not called either.
  template <class T>
  static void GetConfig(const std::string& sheetId, const std::string& gridId, RowsCallback<T> callback,
                        const std::filesystem::path& tsvCachePath, const std::filesystem::path& jsonCachePath);

  /// Downloads the sheet's tab-separated text and, if `callback` is given, calls it with the text.
  /// Without a base address the download is refused (logged) and the callback gets empty text.
  static void GetSheetTSVText(const std::string& sheetId, const std::string& gridId, const TextCallback& callback);

  /// Fetches `url` (http or https), blocking until the transfer is done or the time limit ran
  /// out, then, if `callBack` is given, calls it with the fetched text. A failed download is
  /// logged and hands on whatever text arrived (empty when nothing did). While it waits it also
  /// advances every other web request in flight.
  static void LoadTextFromWeb(const std::string& url, const TextCallback& callBack);

  /// Converts tab-separated text to a compact JSON array: one object per line after the header
  /// line, holding, in column order, "<header cell>": "<cell>" for every non-empty cell. Lines
  /// end in "\r\n", "\r" or "\n"; an empty line is still a line. Missing cells of a line shorter
  /// than the header count as empty, cells beyond the header are ignored, and a leading UTF-8
  /// byte-order mark is dropped. Invalid UTF-8 bytes come out as U+FFFD.
  [[nodiscard]] static std::string ConvertTSVTextToJsonListObject(std::string_view tsvText);
  /// The same conversion as a JSON value.
  [[nodiscard]] static engine::Json ConvertTSVTextToJsonList(std::string_view tsvText);

  /// Creates or replaces the file at `path` with `text` (UTF-8 bytes, unchanged), so it holds
  /// either its old or its new content even if the process dies mid-write. An empty path does
  /// nothing and counts as success; a failed write is logged and returns false.
  static bool TryWriteTextToFile(const std::filesystem::path& path, std::string_view text);

 private:
  struct Download {
    bool ok = false;
    std::string text;
  };
  /// The blocking fetch behind LoadTextFromWeb; failures are logged.
  static Download Fetch(const std::string& url);
  /// Downloads the sheet for GetConfig; nothing (logged) when refused or failed.
  static bool FetchSheet(const std::string& sheetId, const std::string& gridId, std::string& text);
  /// Writes both cache files around the conversion and returns the converted rows.
  static engine::Json ExportSheetText(const std::string& text, const std::filesystem::path& tsvCachePath,
                                      const std::filesystem::path& jsonCachePath);
};

template <class T>
void GoogleSheetHelper::GetConfig(const std::string& sheetId, const std::string& gridId, RowsCallback<T> callback,
                                  const std::filesystem::path& tsvCachePath,
                                  const std::filesystem::path& jsonCachePath) {
  std::string text;
  if (!FetchSheet(sheetId, gridId, text)) return;
  const engine::Json rows = ExportSheetText(text, tsvCachePath, jsonCachePath);
  if (!callback) return;
  std::vector<T> records;
  try {
    records = rows.get<std::vector<T>>();
  } catch (const std::exception& e) {
    engine::Log::Error("GoogleSheetHelper: rows of sheet " + sheetId + " gid " + gridId +
                       " do not convert to records: " + e.what());
    return;
  }
  callback(std::move(records));
}

}  // namespace zunbo
