#pragma once
// One entry per parser that reads outside bytes. The fuzz targets call them with generated input;
// the test suite replays the kept corpus through the same functions. An entry returns normally for
// any input: a crash, a sanitizer report or an escaping exception is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fuzzing {

/// A server answer's body read as the response envelope, and its members as remote settings.
void ResponseEnvelope(std::string_view bytes);
/// A login or info answer's "data" read into a profile.
void ProfileReader(std::string_view bytes);
/// A bearer token decoded and checked for expiry.
void JwtToken(std::string_view bytes);
/// A stored local save decrypted and loaded (first byte: raw stored text or a valid encryption).
void LocalSave(std::string_view bytes);
/// The preference file loaded from the data folder.
void PrefsFile(std::string_view bytes);
/// A deep link's query parsed into parameters.
void DeepLink(std::string_view bytes);
/// A downloaded sheet converted from tab-separated text to JSON.
void TsvConversion(std::string_view bytes);
/// Text bound for the log masked (the first line is a named secret).
void LogMask(std::string_view bytes);
/// The number and text helpers: numbers from JSON and text, abbreviations, Roman numerals, Base64.
void NumbersAndText(std::string_view bytes);
/// A bearer token checked by the dev server, as sent and re-signed with the bytes as its payload.
void DevServerToken(std::string_view bytes);
/// A dev server's shop file read into its catalogue.
void DevServerShop(std::string_view bytes);

struct Entry {
  const char* name;  // the target's name and its corpus folder under fuzz/corpus/
  void (*run)(std::string_view bytes);
};
/// Every entry, by target name.
[[nodiscard]] const std::vector<Entry>& Entries();

/// Once per fuzzing process: a scratch data folder and a quiet log.
void PrepareProcess();

}  // namespace fuzzing

/// Defines the libFuzzer hooks of a target that calls one entry.
#define LANEWAR_FUZZ_TARGET(entry)                                                    \
  extern "C" int LLVMFuzzerInitialize(int*, char***) {                                \
    ::fuzzing::PrepareProcess();                                                      \
    return 0;                                                                         \
  }                                                                                   \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    entry(std::string_view(reinterpret_cast<const char*>(data), size));               \
    return 0;                                                                         \
  }
