/*
 * Exercises the static application state: identity, platform, reachability, focus and pause, deep
 * links, opened addresses and quitting. Tests set or raise something through Application and then
 * read it back, either from its getters or from what components and subscribers recorded. Because
 * that state is shared by the whole process, the fixture resets it around each test.
 */
#include "engine/app/application.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/device_id.h"
#include "support/engine_fixture.h"
#include "support/temp_data_dir.h"

namespace engine {
namespace {

// Turns focus and pause messages into words in one list, so that their order across the two hooks
// can be compared.
class FocusWatcher : public Component {
 public:
  std::vector<std::string> seen;

 protected:
  void OnApplicationFocus(bool focus) override { seen.push_back(focus ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
};

class ApplicationTest : public support::EngineTest {
 protected:
  // Reset on both sides, so a test neither inherits a changed identifier or platform nor hands one
  // on.
  ApplicationTest() { Application::ResetForTests(); }
  ~ApplicationTest() override { Application::ResetForTests(); }
};

struct LinkListener {
  void OnLink(const std::string& url) { links.push_back(url); }
  std::vector<std::string> links;
};

TEST_F(ApplicationTest, DefaultsAreTheGamesIdentityOnAndroidWithANetwork) {
  EXPECT_EQ(Application::Identifier(), "com.lanewar.game");
  EXPECT_EQ(Application::PlatformValue(), 0);
  EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(Application::TargetFrameRate(), -1);
  EXPECT_EQ(Application::AbsoluteURL(), "");
  Application::SetIdentifier("com.example.other");
  Application::SetPlatform(RuntimePlatform::Desktop);
  EXPECT_EQ(Application::Identifier(), "com.example.other");
  EXPECT_EQ(Application::PlatformValue(), 2);
}

TEST_F(ApplicationTest, DeviceIdentifierIsTheInstallationsStableId) {
  support::TempDataDir dir;
  const std::string id = Application::DeviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id, DeviceId::Get());
}

TEST_F(ApplicationTest, FocusAndPauseReachActiveComponentsThenSubscribers) {
  auto* active = GameObject::Create("A")->AddComponent<FocusWatcher>();
  auto* hidden = GameObject::Create("B")->AddComponent<FocusWatcher>();
  // Deactivated before anything is raised, so its list must stay empty to the end.
  hidden->gameObject()->SetActive(false);
  std::vector<std::string> order;
  // The subscriber reads the component's latest word, which makes each entry a proof of order:
  // "blur-sub" can only arise if the component had already recorded the blur. The component must
  // come first here, as back() on an empty list is undefined.
  Application::focusChanged() += [&](bool focus) { order.push_back(active->seen.back() + (focus ? "+sub" : "-sub")); };
  Frames(1);
  Application::RaiseFocus(false);
  Application::RaisePause(true);
  Application::RaisePause(false);
  Application::RaiseFocus(true);
  EXPECT_EQ(active->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  EXPECT_TRUE(hidden->seen.empty());
  // Four raises give two entries, because pausing and resuming do not go through the focus event.
  EXPECT_EQ(order, (std::vector<std::string>{"blur-sub", "focus+sub"}));
  EXPECT_TRUE(Application::IsFocused());
  EXPECT_FALSE(Application::IsPaused());
}

TEST_F(ApplicationTest, DeepLinkSetsTheLaunchAddressAndReachesSubscribersUntilTheyLeave) {
  using Handler = Delegate<void(const std::string&)>;
  LinkListener listener;
  // Built from an owner and a method, the handler equals any other built from the same pair, so
  // this one need not be kept for the removal.
  Application::deepLinkActivated() += Handler(&listener, &LinkListener::OnLink);
  Application::ActivateDeepLink("lanewar://open?mguid=abc");
  EXPECT_EQ(Application::AbsoluteURL(), "lanewar://open?mguid=abc");
  Application::deepLinkActivated() -= Handler(&listener, &LinkListener::OnLink);  // a fresh handler removes it
  Application::ActivateDeepLink("lanewar://open?mguid=def");
  EXPECT_EQ(listener.links, (std::vector<std::string>{"lanewar://open?mguid=abc"}));
  // The address follows the second link even though no listener is left to hear of it.
  EXPECT_EQ(Application::AbsoluteURL(), "lanewar://open?mguid=def");
}

TEST_F(ApplicationTest, QuitAndOpenUrlAreRecordedForTheFrontEnd) {
  std::vector<std::string> opened_by_front_end;
  // The opener holds a reference to a local, so it must not be called once this test has returned.
  Application::SetUrlOpener([&](const std::string& url) { opened_by_front_end.push_back(url); });
  Application::OpenURL("https://example.com/offers");
  EXPECT_EQ(Application::OpenedURLs(), (std::vector<std::string>{"https://example.com/offers"}));
  // An opened address is both recorded and passed on, hence two equal lists.
  EXPECT_EQ(opened_by_front_end, Application::OpenedURLs());
  EXPECT_FALSE(Application::QuitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::QuitRequested());
}

}  // namespace
}  // namespace engine
