/*
 * Checks which addresses may go to the browser and how the program for them is started. Refusal
 * gives the reason against an address, or an empty text when it may be opened. Open turns down a
 * refused address before its launcher is called, and Spawn starts a real program.
 */
#include "render/overlay/browser_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using render::BrowserOpener;

TEST(BrowserOpener, OpensOnlyWebAddressesThatCannotBeReadAsAnythingElse) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"https://offers.example.com/wall?user=7&x=%20", true},
      {"http://127.0.0.1:8080/", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},               // an option to xdg-open, not an address
      {"HTTPS://example.com", false},  // only the lower-case schemes
      {"https://", false},             // no host
      {"https:///path", false},
      {"https://example.com/a b", false},         // a space
      {"https://example.com/\nrm -rf ~", false},  // a control character
      {"https://example.com/" + std::string(9000, 'a'), false},
  };
  for (const auto& [url, opens] : cases) EXPECT_EQ(BrowserOpener::Refusal(url).empty(), opens) << url;
}

TEST(BrowserOpener, HandsTheAddressToXdgOpenAsItsOneArgument) {
  std::vector<std::vector<std::string>> launched;
  // This launcher records the arguments and starts no process, which is why it reports success
  // with -1 as the process id.
  BrowserOpener opener([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return engine::Result<pid_t>::Ok(-1);
  });
  // A shell would treat the ";" and "$(id)" as commands. The address has to arrive unchanged as
  // one argument.
  const std::string url = "https://example.com/offer?a=1;echo$(id)";
  ASSERT_TRUE(opener.Open(url));
  const auto refused = opener.Open("ftp://example.com");
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("http"), std::string::npos) << refused.error();
  ASSERT_EQ(launched.size(), 1u) << "a refused address starts nothing";
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST(BrowserOpener, SpawnsWithoutAShellAndReportsAProgramThatIsNotThere) {
  const auto missing = BrowserOpener::Spawn({"lanewar-no-such-program", "https://example.com"});
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("lanewar-no-such-program"), std::string::npos) << missing.error();
  // An empty list names no program, so it must fail instead of being launched.
  EXPECT_FALSE(BrowserOpener::Spawn({}));
}

}  // namespace
