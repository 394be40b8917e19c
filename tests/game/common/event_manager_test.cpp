/*
 * Checks the static event hub: handlers are subscribed under an event identifier, called in order
 * with a payload, and removed by comparing owner and operation. Listeners append to one shared
 * log, so a single comparison shows which handlers ran, in which order and how often. Several
 * tests change the subscriptions or throw while an emission is running, which fixes what a handler
 * may do from inside its own call.
 */
#include "game/common/event_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/common/team.h"

namespace game {
namespace {

using Action = EventManager::Action;

// A subscriber whose handlers write "<name>.<operation>" into a shared log.
struct Listener {
  // The listener does not own the log; the fixture that holds it must outlive the subscriptions.
  std::string name;
  std::vector<std::string>* log;

  void OnA(std::any) { log->push_back(name + ".A"); }
  void OnB(std::any) { log->push_back(name + ".B"); }
  // Each call builds a new Action from the same object and member function. Unsubscribing with
  // such a fresh handler works because the two compare equal.
  [[nodiscard]] Action A() { return Action(this, &Listener::OnA); }
  [[nodiscard]] Action B() { return Action(this, &Listener::OnB); }
};

class EventManagerTest : public ::testing::Test {
 protected:
  // Subscriptions are static and would survive from one test to the next. The reset before a test
  // gives it an empty hub, and the one after it drops handlers that point into this fixture.
  EventManagerTest() { EventManager::Reset(); }
  ~EventManagerTest() override { EventManager::Reset(); }

  // Clearing first means the returned copy holds the calls of this one emission.
  std::vector<std::string> Emitted(EventID id = EventID::OnStartGame) {
    log.clear();
    EventManager::Emit(id);
    return log;
  }

  std::vector<std::string> log;
  Listener first{"first", &log};
  Listener second{"second", &log};
};

using Log = std::vector<std::string>;

TEST_F(EventManagerTest, EmittingWithoutHandlersDoesNothing) {
  EXPECT_TRUE(Emitted(EventID::InternetDisconnected).empty());  // never subscribed
  // Subscribing and removing again leaves an identifier that has been used but has no handlers,
  // unlike the one above.
  EventManager::Resgister(EventID::OnEndGame, first.A());
  EventManager::UnResgister(EventID::OnEndGame, first.A());
  EXPECT_TRUE(Emitted(EventID::OnEndGame).empty());  // emptied list
  EXPECT_EQ(EventManager::Count(EventID::OnEndGame), 0u);
}

TEST_F(EventManagerTest, HandlersAreCalledInSubscriptionOrderWithDuplicates) {
  EventManager::Resgister(EventID::OnStartGame, second.B());
  EventManager::Resgister(EventID::OnStartGame, first.A());
  EventManager::Resgister(EventID::OnStartGame, second.B());
  EventManager::Resgister(EventID::OnStopGame, first.B());  // another identifier is not called
  EXPECT_EQ(Emitted(), (Log{"second.B", "first.A", "second.B"}));
}

TEST_F(EventManagerTest, UnsubscribingComparesOwnerAndOperation) {
  const struct {
    const char* what;
    // The listeners are passed as parameters because a plain function pointer can hold only a
    // lambda without captures.
    Action (*removal)(Listener& first, Listener& second);
    Log expected;
  } cases[] = {
      {"fresh handler of the same owner and operation removes the last occurrence",
       [](Listener& f, Listener&) { return f.A(); }, Log{"first.A", "second.A"}},
      {"same operation of another owner removes nothing", [](Listener&, Listener& s) { return s.B(); },
       Log{"first.A", "second.A", "first.A"}},
      {"another operation of the same owner removes nothing", [](Listener& f, Listener&) { return f.B(); },
       Log{"first.A", "second.A", "first.A"}},
      {"a free lambda never equals a subscription", [](Listener&, Listener&) { return Action([](std::any) {}); },
       Log{"first.A", "second.A", "first.A"}},
  };
  for (const auto& c : cases) {
    // Without this reset the subscriptions of earlier cases would add to the expected log.
    EventManager::Reset();
    EventManager::Resgister(EventID::OnStartGame, first.A());
    EventManager::Resgister(EventID::OnStartGame, second.A());
    EventManager::Resgister(EventID::OnStartGame, first.A());
    // In the first case the list is first.A, second.A, first.A. Removing the last match leaves
    // first.A, second.A, whereas removing the first match would leave second.A, first.A, so the
    // order tells them apart.
    EventManager::UnResgister(EventID::OnStartGame, c.removal(first, second));
    EXPECT_EQ(Emitted(), c.expected) << c.what;
  }
}

TEST_F(EventManagerTest, UnsubscribingOnceOfTwoSubscriptionsLeavesOne) {
  EventManager::Resgister(EventID::OnStartGame, first.A());
  EventManager::Resgister(EventID::OnStartGame, first.A());
  EventManager::UnResgister(EventID::OnStartGame, first.A());
  // Removal takes away one subscription per call, not every equal one.
  EXPECT_EQ(Emitted(), Log{"first.A"});
  EventManager::UnResgister(EventID::OnStartGame, first.A());
  EventManager::UnResgister(EventID::OnStartGame, first.A());  // nothing left to remove
  EXPECT_TRUE(Emitted().empty());
}

TEST_F(EventManagerTest, EmissionWorksOnTheListAsItWasWhenItBegan) {
  // first.A subscribes second.B and removes second.A, which comes after it.
  Action changer(&first, "changer", [this](std::any) {
    log.push_back("changer");
    // These two calls change the stored list while Emit is still going through its handlers.
    EventManager::Resgister(EventID::OnStartGame, second.B());
    EventManager::UnResgister(EventID::OnStartGame, second.A());
  });
  // The first emission runs over changer, second.A. Meanwhile the stored list becomes changer,
  // second.B, and second.B has to wait for the next emission.
  EventManager::Resgister(EventID::OnStartGame, changer);
  EventManager::Resgister(EventID::OnStartGame, second.A());
  EXPECT_EQ(Emitted(), (Log{"changer", "second.A"}));  // removed during the emission, still called
  // The changer is removed so that the second emission does not alter the list again; second.B
  // alone remains.
  EventManager::UnResgister(EventID::OnStartGame, changer);
  EXPECT_EQ(Emitted(), Log{"second.B"});
}

TEST_F(EventManagerTest, HandlerRemovingItselfIsNotCalledAgain) {
  int calls = 0;
  Action once(&second, "once", [&](std::any) {
    ++calls;
    // The match is made on the owner and the name "once"; the empty body of this lambda plays no
    // part in it.
    EventManager::UnResgister(EventID::OnStopGame, Action(&second, "once", [](std::any) {}));
  });
  EventManager::Resgister(EventID::OnStopGame, once);
  EventManager::Emit(EventID::OnStopGame);
  EventManager::Emit(EventID::OnStopGame);
  EXPECT_EQ(calls, 1);
}

TEST_F(EventManagerTest, PayloadReachesEveryHandler) {
  std::vector<Team> seen;
  // The cast requires the payload to be exactly a Team and throws otherwise. Both handlers are
  // named "t" but differ in their owner.
  EventManager::Resgister(EventID::OnStopGame,
                          Action(&first, "t", [&seen](std::any obj) { seen.push_back(std::any_cast<Team>(obj)); }));
  EventManager::Resgister(EventID::OnStopGame,
                          Action(&second, "t", [&seen](std::any obj) { seen.push_back(std::any_cast<Team>(obj)); }));
  // Each handler must receive the value itself, even after an earlier one has read it.
  EventManager::Emit(EventID::OnStopGame, Team::Enemy);
  EXPECT_EQ(seen, (std::vector<Team>{Team::Enemy, Team::Enemy}));
}

TEST_F(EventManagerTest, FailingHandlerStopsTheEmissionAndReachesTheEmitter) {
  EventManager::Resgister(EventID::OnStartGame, first.A());
  EventManager::Resgister(EventID::OnStartGame,
                          Action(&first, "boom", [](std::any) { throw std::runtime_error("boom"); }));
  EventManager::Resgister(EventID::OnStartGame, second.A());
  // Emit is called directly, so the log still holds what ran before the exception. The handler
  // after the throwing one, second.A, is never reached.
  EXPECT_THROW(EventManager::Emit(EventID::OnStartGame), std::runtime_error);
  EXPECT_EQ(log, Log{"first.A"});
}

}  // namespace
}  // namespace game
