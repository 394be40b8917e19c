// The layers stack engine < platform < sdk < game < render < app: code may include headers of its
// own layer and of the layers below it, never of a layer above. The dev server's layer, devserver,
// stands beside the stack on engine alone: it sees only engine, and only app sees it. The build enforces this through
// each layer's include root; this check walks the sources and names every include that points up,
// so the mistake is reported with its file and line even where a build would not reach it.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 7> kLayers = {"engine", "platform", "sdk", "game", "render", "devserver", "app"};

// The rank of a layer name in the stack; empty for anything that is not a layer (system headers,
// test support).
std::optional<std::size_t> LayerRank(std::string_view name) {
  for (std::size_t i = 0; i < kLayers.size(); ++i) {
    if (kLayers[i] == name) return i;
  }
  return std::nullopt;
}

// Whether code of layer `own` may include a header of layer `target` (both ranks in kLayers):
// the stack's layers see the ones below them, devserver sees engine only, app sees every layer.
bool MaySee(std::size_t own, std::size_t target) {
  static const std::size_t devserver = *LayerRank("devserver");
  static const std::size_t app = *LayerRank("app");
  if (own == app || target == own) return true;
  if (own == devserver) return target == *LayerRank("engine");
  return target != devserver && target < own;
}

// The includes in `text` that reach a layer `own` may not see, as "line N: <header>".
std::vector<std::string> UpwardIncludes(const std::string& text, std::size_t own) {
  static const std::regex include(R"(^\s*#\s*include\s*"([a-z_]+)/[^"]*")");
  std::vector<std::string> found;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::smatch m;
    if (!std::regex_search(line, m, include)) continue;
    const auto target = LayerRank(m[1].str());
    if (target && !MaySee(own, *target)) found.push_back("line " + std::to_string(number) + ": " + line);
  }
  return found;
}

}  // namespace

TEST(LayerIncludeLint, FindsAnIncludeOfAHigherLayer) {
  const std::size_t engine = *LayerRank("engine");
  const std::size_t game = *LayerRank("game");
  EXPECT_EQ(UpwardIncludes("#include \"engine/core/world.h\"\n#include \"game/model/player.h\"\n", engine),
            std::vector<std::string>{"line 2: #include \"game/model/player.h\""});
  EXPECT_TRUE(UpwardIncludes("#include \"engine/core/world.h\"\n#include \"sdk/modules/zunbo_core.h\"\n"
                             "#include <vector>\n#include \"support/engine_fixture.h\"\n",
                             game)
                  .empty());
  EXPECT_EQ(UpwardIncludes("  #  include \"render/game_app.h\"\n", game).size(), 1u);
}

TEST(LayerIncludeLint, KeepsTheDevServerBesideTheStackOnEngineAlone) {
  const std::size_t devserver = *LayerRank("devserver");
  const std::string store = "#include \"devserver/store/account_store.h\"\n";
  EXPECT_EQ(UpwardIncludes(store, *LayerRank("sdk")).size(), 1u);
  EXPECT_EQ(UpwardIncludes(store, *LayerRank("render")).size(), 1u);
  EXPECT_TRUE(UpwardIncludes(store, *LayerRank("app")).empty());
  EXPECT_TRUE(UpwardIncludes("#include \"engine/base/json.h\"\n" + store, devserver).empty());
  EXPECT_EQ(UpwardIncludes("#include \"sdk/modules/login/jwt_utility.h\"\n", devserver).size(), 1u);
  EXPECT_EQ(UpwardIncludes("#include \"platform/store/x.h\"\n", devserver).size(), 1u);
}

TEST(LayerIncludeLint, NoSourceFileIncludesALayerAboveItsOwn) {
  std::vector<std::string> problems;
  const fs::path source = LANEWAR_SOURCE_DIR;
  for (std::size_t rank = 0; rank < kLayers.size(); ++rank) {
    // The executables sit in app/ at the top of the tree, the layers below it in src/.
    const std::string name(kLayers[rank]);
    const fs::path root = name == "app" ? source / name : source / "src" / name;
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path());
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (const auto& o : UpwardIncludes(text, rank)) problems.push_back(entry.path().string() + " " + o);
    }
  }
  std::string report;
  for (const auto& p : problems) report += "\n  " + p;
  EXPECT_TRUE(problems.empty()) << "includes that point up the layer stack (engine < platform < sdk < game < "
                                   "render < app; devserver on engine alone):"
                                << report;
}
