#include "render/game_app.h"

#include <filesystem>
#include <system_error>

#include "engine/io/data_dir.h"
#include "render/demo_run.h"
#include "render/game_options.h"
#include "render/png_writer.h"
#include "render/script_run.h"
#include "render/windowed_game.h"

namespace render {
namespace {

/// The demo's picture in the data folder when there is no display to show the game in.
constexpr const char* kDemoPicture = "demo.png";

}  // namespace

int RunGame(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  auto parsed = GameOptions::Parse(args);
  if (!parsed) {
    err << "lanewar: " << parsed.error() << "\n";
    return 2;
  }
  const GameOptions& options = parsed.value();
  if (options.help) {
    out << GameOptions::Usage();
    return 0;
  }
  // A picture that cannot be written is refused before a long run, and no folder is made for it.
  if (!options.screenshot.empty()) {
    if (const std::string why = PngWriter::CheckFolder(options.screenshot); !why.empty()) {
      err << "lanewar: --screenshot: " << why << "\n";
      return 2;
    }
  }
  if (!options.script.empty()) {
    ScriptRun run(options, out, err);
    return run.Run();
  }
  if (!options.headless) {
    if (WindowedGame::DisplayAvailable()) {
      WindowedGame window(options);
      if (window.Open()) return options.demo ? window.RunDemo(out, err) : window.Run();
      err << "lanewar: no window could be opened; running the headless demo\n";
    } else {
      // Without a window a new user still gets a picture: the demo's last frame, in the data folder.
      GameOptions demoOptions = options;
      if (demoOptions.screenshot.empty()) {
        const std::filesystem::path folder = options.dataDir.empty() ? engine::DataDir::Default() : options.dataDir;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        demoOptions.screenshot = folder / kDemoPicture;
      }
      out << "lanewar: no display, so no window; playing the headless demo instead, its picture goes to "
          << demoOptions.screenshot.string() << "\n";
      DemoRun demo(demoOptions, out, err);
      return demo.Run();
    }
  }
  DemoRun demo(options, out, err);
  return demo.Run();
}

}  // namespace render
