/*
 * Downloads spreadsheet sheets as tab-separated text and converts them to JSON rows. SheetUrl
 * builds the address from the configured base, Fetch performs the blocking transfer, and the two
 * public download methods hand the text to a callback. The record import instead uses FetchSheet,
 * which reports failure, and then ExportSheetText, which writes the cache files around the
 * conversion. The base address is the only shared state and is guarded by a mutex.
 */
#include "sdk/modules/helper/google_sheet_helper.h"

#include <chrono>
#include <cstdlib>
#include <mutex>

#include "engine/io/text_file.h"
#include "engine/net/web_request.h"

namespace zunbo {
namespace {

// Must be held for every access to ConfiguredBaseAddress().
std::mutex& BaseAddressMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& ConfiguredBaseAddress() {
  static std::string address;
  return address;
}

std::string WithoutTrailingSlashes(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

// Percent-encodes everything but RFC 3986 unreserved characters, so an identifier can never
// leave its path segment or query value.
std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    // The unsigned cast keeps bytes from 0x80 up positive; a negative char would shift to an index
    // outside kHex.
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      encoded += c;
    } else {
      encoded += '%';
      // The high four bits come first: a slash is 0x2F, giving digits 2 and 15, so "%2F".
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

// The address for log lines: no user information and no query, which may carry credentials.
std::string LoggableUrl(const std::string& url) {
  std::string shown = url.substr(0, url.find_first_of("?#"));
  const auto scheme_end = shown.find("://");
  if (scheme_end == std::string::npos) return shown;
  const auto authority = scheme_end + 3;
  const auto path_start = shown.find('/', authority);
  const auto at = shown.rfind('@', path_start == std::string::npos ? std::string::npos : path_start);
  if (at != std::string::npos && at >= authority) shown.erase(authority, at + 1 - authority);
  return shown;
}

// The views point into the caller's text, which must outlive them. The result has at least one
// line, even for empty text.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // Steps over the line feed of a "\r\n" pair, which would otherwise add an empty line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));  // the last line, empty after a final line break
  return lines;
}

// Empty cells are kept so that positions match the header: "a", tab, tab, "b" gives "a", "" and
// "b". An empty line gives one empty cell.
std::vector<std::string_view> SplitCells(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  cells.push_back(line.substr(start));
  return cells;
}

void LogRefusedForNoBaseAddress(const std::string& sheetId) {
  engine::Log::Error(std::string("GoogleSheetHelper: no spreadsheet base address configured (") +
                     GoogleSheetHelper::kBaseAddressEnvVar + "); download of sheet " + sheetId + " refused");
}

// Compact JSON text; bytes that are not UTF-8 come out as U+FFFD instead of throwing.
std::string Compact(const engine::Json& json) {
  return json.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

}  // namespace

void GoogleSheetHelper::SetBaseAddress(std::string url) {
  std::lock_guard lock(BaseAddressMutex());
  ConfiguredBaseAddress() = WithoutTrailingSlashes(std::move(url));
}

std::string GoogleSheetHelper::BaseAddress() {
  {
    std::lock_guard lock(BaseAddressMutex());
    // Returns a copy while the lock is held, so a concurrent SetBaseAddress cannot change the
    // string during the copy.
    if (!ConfiguredBaseAddress().empty()) return ConfiguredBaseAddress();
  }
  const char* from_env = std::getenv(kBaseAddressEnvVar);
  return from_env ? WithoutTrailingSlashes(from_env) : std::string();
}

std::string GoogleSheetHelper::SheetUrl(std::string_view sheetId, std::string_view gridId) {
  const std::string base = BaseAddress();
  if (base.empty()) return {};
  return base + "/spreadsheets/d/" + PercentEncode(sheetId) + "/export?gid=" + PercentEncode(gridId) + "&format=tsv";
}

void GoogleSheetHelper::GetSheetTSVText(const std::string& sheetId, const std::string& gridId,
                                        const TextCallback& callback) {
  const std::string url = SheetUrl(sheetId, gridId);
  if (url.empty()) {
    LogRefusedForNoBaseAddress(sheetId);
    // The callback still runs on refusal, so the caller gets an answer either way.
    if (callback) callback(std::string());
    return;
  }
  LoadTextFromWeb(url, callback);
}

void GoogleSheetHelper::LoadTextFromWeb(const std::string& url, const TextCallback& callBack) {
  const Download download = Fetch(url);
  // The ok flag is not passed on: the callback cannot tell a failed download from a sheet with the
  // same text.
  if (callBack) callBack(download.text);
}

GoogleSheetHelper::Download GoogleSheetHelper::Fetch(const std::string& url) {
  if (url.empty()) {
    engine::Log::Error("GoogleSheetHelper: download refused: empty address");
    return {};
  }
  auto request = engine::WebRequest::Get(url);
  request->SetTimeout(kDownloadTimeLimitSeconds);
  request->Send();
  // The transfer's own time-out normally ends it; this deadline is only a backstop.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kDownloadTimeLimitSeconds + 5);
  // Polling drives the transfer on this thread. The limit is 120 + 5 = 125 seconds on the steady
  // clock, which changes to the system time do not affect.
  while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
    engine::WebRequest::PollAllWait(50);
  }
  // Ends a request that outlived the deadline before its result is read.
  if (!request->IsDone()) request->Abort();

  Download download{request->Result() == engine::WebRequestResult::Success, request->ResponseText()};
  if (!download.ok) {
    engine::Log::Error("GoogleSheetHelper: download of " + LoggableUrl(url) + " failed: " + request->Error());
  }
  return download;
}

// Writes to text only on success; on false the caller's string is unchanged.
bool GoogleSheetHelper::FetchSheet(const std::string& sheetId, const std::string& gridId, std::string& text) {
  const std::string url = SheetUrl(sheetId, gridId);
  if (url.empty()) {
    LogRefusedForNoBaseAddress(sheetId);
    return false;
  }
  Download download = Fetch(url);
  if (!download.ok) {
    engine::Log::Error("GoogleSheetHelper: sheet " + sheetId + " gid " + gridId +
                       " not imported; cache files left unchanged");
    return false;
  }
  text = std::move(download.text);
  return true;
}

engine::Json GoogleSheetHelper::ExportSheetText(const std::string& text, const std::filesystem::path& tsvCachePath,
                                                const std::filesystem::path& jsonCachePath) {
  // The raw text is written before the conversion, so it is on disk for comparison whatever the
  // conversion makes of it. A failed write is logged but does not stop the import.
  TryWriteTextToFile(tsvCachePath, text);
  engine::Json rows = ConvertTSVTextToJsonList(text);
  TryWriteTextToFile(jsonCachePath, Compact(rows));
  return rows;
}

engine::Json GoogleSheetHelper::ConvertTSVTextToJsonList(std::string_view tsvText) {
  static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Left in place, the mark would become part of the first column's name and lookups of that
  // member would fail.
  if (tsvText.starts_with(kByteOrderMark)) tsvText.remove_prefix(kByteOrderMark.size());

  const std::vector<std::string_view> lines = SplitLines(tsvText);
  // front() is valid because SplitLines returns at least one line.
  const std::vector<std::string_view> header = SplitCells(lines.front());
  engine::Json rows = engine::Json::array();
  // With header "id", "name", the line "1", "Sword" gives {"id":"1","name":"Sword"}, and "2" with
  // an empty cell gives {"id":"2"}. A line break at the end of the text leaves one last empty
  // line, which adds an empty object.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string_view> cells = SplitCells(lines[i]);
    engine::Json row = engine::Json::object();
    for (std::size_t c = 0; c < header.size() && c < cells.size(); ++c) {
      // If two columns share a header, the later non-empty cell replaces the earlier one.
      if (!cells[c].empty()) row[std::string(header[c])] = std::string(cells[c]);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string GoogleSheetHelper::ConvertTSVTextToJsonListObject(std::string_view tsvText) {
  return Compact(ConvertTSVTextToJsonList(tsvText));
}

bool GoogleSheetHelper::TryWriteTextToFile(const std::filesystem::path& path, std::string_view text) {
  // An empty path means the caller wants no file, which is why it is not reported as a failure.
  if (path.empty()) return true;
  const auto written = engine::TextFile::WriteAtomically(path, text);
  if (!written) engine::Log::Error("GoogleSheetHelper: " + written.error());
  return written.ok();
}

}  // namespace zunbo
