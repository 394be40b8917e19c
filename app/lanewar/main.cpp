// lanewar: the game. Everything happens in render::RunGame, so tests can run it in-process.
#include <iostream>
#include <string>
#include <vector>

#include "render/game_app.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return render::RunGame(args, std::cout, std::cerr);
}
