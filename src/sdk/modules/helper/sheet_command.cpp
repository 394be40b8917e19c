/*
 * Checks the command words, reads the named file and prints its converted rows, keeping results on
 * `out` and complaints on `err` so that the output can be piped.
 */
#include "sdk/modules/helper/sheet_command.h"

#include "engine/io/text_file.h"
#include "sdk/modules/helper/google_sheet_helper.h"

namespace zunbo {
namespace {

constexpr const char* kUsage =
    "usage: zunbo sheet tsv2json FILE\n"
    "  Prints FILE, a tab-separated sheet export whose first line names the columns,\n"
    "  as a compact JSON array with one object per row.\n";

}  // namespace

int RunSheetCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Help counts only as the sole word; "help x" falls through to the usage error with status 2.
  if (args.size() == 1 && (args[0] == "help" || args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return 0;
  }
  if (args.size() != 2 || args[0] != "tsv2json") {
    err << kUsage;
    return 2;
  }
  const auto text = engine::TextFile::Read(args[1]);
  if (!text) {
    err << "zunbo sheet tsv2json: " << text.error() << "\n";
    return 1;
  }
  out << GoogleSheetHelper::ConvertTSVTextToJsonListObject(text.value()) << "\n";
  return 0;
}

}  // namespace zunbo
