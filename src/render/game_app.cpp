#include "render/game_app.h"

#include "render/demo_run.h"
#include "render/game_options.h"
#include "render/script_run.h"
#include "render/windowed_game.h"

namespace render {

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
      out << "lanewar: no display; running the headless demo\n";
    }
  }
  DemoRun demo(options, out, err);
  return demo.Run();
}

}  // namespace render
