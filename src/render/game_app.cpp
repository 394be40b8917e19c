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

/// The headless demo where a window was wanted: told in one line, with where its picture goes
/// (the demo's last frame in the data folder, so a new user still sees the game, unless
/// --screenshot names another file).
int DemoInsteadOfWindow(const GameOptions& options, const std::string& why, std::ostream& tell, std::ostream& out,
                        std::ostream& err) {
  GameOptions demoOptions = options;
  if (demoOptions.screenshot.empty()) {
    const std::filesystem::path folder = options.dataDir.empty() ? engine::DataDir::Default() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);  // the data folder is the game's own to make
    demoOptions.screenshot = folder / kDemoPicture;
  }
  tell << "lanewar: " << why << ", so the headless demo plays instead; its picture goes to "
       << demoOptions.screenshot.string() << "\n";
  DemoRun demo(demoOptions, out, err);
  return demo.Run();
}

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
    if (!WindowedGame::DisplayAvailable()) return DemoInsteadOfWindow(options, "no display", out, out, err);
    {
      WindowedGame window(options);
      if (window.Open()) return options.demo ? window.RunDemo(out, err) : window.Run();
    }
    return DemoInsteadOfWindow(options, "no window could be opened", err, out, err);
  }
  DemoRun demo(options, out, err);
  return demo.Run();
}

}  // namespace render
