/*
 * Takes purchases from the simulated store through server verification to the reported outcome,
 * checking that each one is granted once and consumed only after it was verified. A delivery leads
 * to a request to kVerify; a COMPLETED answer confirms the purchase to the store and reports
 * success, a PENDING one is asked again, and other answers report failure and leave the purchase
 * unconsumed. The awaited result belongs to one caller, while reported_ collects every outcome
 * sent to the listener, including purchases nobody awaits any more. Store outcomes and server
 * answers must be scripted before the purchase that should meet them.
 */
#include "sdk/iap/in_app_purchase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/loop/time.h"
#include "sdk/iap/iap_fixture.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/zunbo_support.h"
#include "support/case_name.h"

namespace zunbo {
namespace {

using Outcome = platform::SimulatedStoreService::Outcome;

class InAppPurchaseTest : public support::IapTest {};

TEST_F(InAppPurchaseTest, AVerifiedPurchaseSucceedsIsConsumedAndReportedOnce) {
  StartStore();
  const ZunboIAPResult result = Buy(kSmall);

  EXPECT_TRUE(result.isSuccess);
  EXPECT_EQ(result.purchaseFailureDescription, PurchaseFailureReason::None);
  EXPECT_EQ(result.product.id(), kSmall);
  const auto& purchase = OnlyPurchase();
  EXPECT_TRUE(purchase.consumed);
  const auto verifications = server().RequestsTo(kVerify, "POST");
  ASSERT_EQ(verifications.size(), 1u);
  // Compares the whole body, so an extra or missing member fails as well.
  EXPECT_EQ(engine::Json::parse(verifications[0].body),
            (engine::Json{{"purchaseToken", purchase.purchaseToken},
                          {"productId", kSmall},
                          {"packageName", ZunboSupport::GetUser()->gamePackageId}}));
  EXPECT_EQ(PurchaseEvents(), std::vector<std::string>{Event("PurchaseSuccess", kSmall)});
  ASSERT_EQ(reported_.size(), 1u);
  EXPECT_TRUE(reported_[0].isSuccess);
  // The finished purchase must not leave a waiting caller behind that a later delivery could
  // complete.
  EXPECT_FALSE(iap_->HasPendingResult());
}

TEST_F(InAppPurchaseTest, PendingTwiceThenCompletedPollsEveryTwoSecondsAndConsumesOnlyOnceVerified) {
  StartStore();
  // Only the first two answers are scripted; the third request gets the server's usual COMPLETED.
  server().ScriptVerify({"PENDING", "PENDING"});
  engine::LogCapture log;
  auto purchase = iap_->Purchase(kSmall);
  const double start = engine::Time::RealtimeSinceStartup();
  // Stops between the second and third request, the moment when a confirmation sent too early
  // would show.
  driver().RunUntil([&] { return server().Count(kVerify) == 2; }, 10);
  EXPECT_EQ(store().ConfirmCount(), 0) << "an unverified purchase was confirmed";
  const ZunboIAPResult result = Await(purchase);

  // Requests go out at about 0, 2 and 4 seconds, so two waits of 2 seconds make up the total.
  EXPECT_NEAR(engine::Time::RealtimeSinceStartup() - start, 4.0, 0.5);
  EXPECT_TRUE(result.isSuccess);
  EXPECT_EQ(server().Count(kVerify), 3);
  EXPECT_EQ(store().ConfirmCount(), 1);
  EXPECT_TRUE(OnlyPurchase().consumed);
  EXPECT_EQ(PurchaseEvents(), std::vector<std::string>{Event("PurchaseSuccess", kSmall)});
  EXPECT_TRUE(log.Contains("OnPurchase PENDING"));
  EXPECT_TRUE(log.Contains("OnPurchase COMPLETED"));
}

TEST_F(InAppPurchaseTest, PendingPastTheBoundGivesUpKeepsItInTheStoreAndGrantsItWhenDeliveredAgain) {
  StartStore();
  // Exactly as many PENDING answers as there are attempts: one request too many would be answered
  // COMPLETED and turn the failure into a success.
  server().ScriptVerify(std::vector<std::string>(InAppPurchase::kMaxVerifyAttempts, "PENDING"));
  // Polling up to the bound gets more time than Buy's default of 60 seconds.
  const ZunboIAPResult result = Buy(kSmall, 120);

  EXPECT_FALSE(result.isSuccess);
  EXPECT_EQ(result.purchaseFailureDescription, PurchaseFailureReason::ExistingPurchasePending);
  EXPECT_EQ(server().Count(kVerify), InAppPurchase::kMaxVerifyAttempts);
  EXPECT_FALSE(OnlyPurchase().consumed);
  EXPECT_EQ(store().ConfirmCount(), 0);
  // Giving up is neither a success nor a failure for analytics, because the purchase can still go
  // through later.
  EXPECT_TRUE(PurchaseEvents().empty());

  store().RedeliverUnconsumed();  // as at the store's next start
  // No caller waits now, so the grant is visible only through the listener. The scripted answers
  // are used up, so this round of verification completes.
  driver().RunUntil([&] { return Grants() == 1; }, 5);
  EXPECT_EQ(Grants(), 1);
  EXPECT_TRUE(OnlyPurchase().consumed);
}

TEST_F(InAppPurchaseTest, StoreFailuresReportTheStoresReasonWithoutAskingTheServer) {
  StartStore();
  const std::vector<std::pair<Outcome, PurchaseFailureReason>> cases = {
      {Outcome::Cancel, PurchaseFailureReason::UserCancelled},
      {Outcome::Decline, PurchaseFailureReason::PaymentDeclined},
      {Outcome::Duplicate, PurchaseFailureReason::DuplicateTransaction}};
  std::vector<std::string> expected_events;
  // The same product is bought each time, which also shows that a failed purchase does not block
  // the next attempt.
  for (const auto& [outcome, reason] : cases) {
    store().ScriptNext(outcome);
    const ZunboIAPResult result = Buy(kSmall);
    EXPECT_FALSE(result.isSuccess);
    EXPECT_EQ(result.purchaseFailureDescription, reason) << ToString(reason);
    expected_events.push_back(Event("PurchaseFailed", kSmall));
  }
  // The store delivered nothing in these cases, so there was nothing to verify.
  EXPECT_EQ(server().Count(kVerify), 0);
  EXPECT_EQ(PurchaseEvents(), expected_events);
  EXPECT_EQ(reported_.size(), cases.size());
}

// The verdict lambdas below are written outside any fixture, where kVerify is not in scope by its
// short name.
constexpr const char* kVerifyPath = support::IapTest::kVerify;

// One way for verification to go wrong: name becomes part of the test's name, and arrange prepares
// the server for it.
struct Verdict {
  const char* name;
  std::function<void(support::ZunboTestServer&)> arrange;
};
// GoogleTest finds this by argument-dependent lookup, so a failing case shows its name and not the
// raw bytes of the struct.
void PrintTo(const Verdict& v, std::ostream* out) { support::PrintCaseName(v, out); }

class InAppPurchaseVerdictTest : public support::IapTest, public ::testing::WithParamInterface<Verdict> {};

TEST_P(InAppPurchaseVerdictTest, AVerdictOtherThanCompletedNeitherGrantsNorConsumes) {
  StartStore();
  // Runs after the login and the store's start, so even a stopped server affects only the
  // verification.
  GetParam().arrange(server());
  const ZunboIAPResult result = Buy(kSmall);

  EXPECT_FALSE(result.isSuccess);
  EXPECT_EQ(result.purchaseFailureDescription, PurchaseFailureReason::VerifyFailure);
  // The purchase stays in the store, so a refused verification does not use up what the player
  // paid for.
  EXPECT_FALSE(OnlyPurchase().consumed);
  EXPECT_EQ(store().ConfirmCount(), 0);
  EXPECT_EQ(PurchaseEvents(), std::vector<std::string>{Event("PurchaseFailed", kSmall)});
  EXPECT_EQ(Grants(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, InAppPurchaseVerdictTest,
                         ::testing::Values(Verdict{"Failed", [](auto& s) { s.ScriptVerify({"FAILED"}); }},
                                           Verdict{"UnknownStatus", [](auto& s) { s.ScriptVerify({"REFUNDED"}); }},
                                           Verdict{"ServerError", [](auto& s) { s.SetStatus(kVerifyPath, 500); }},
                                           Verdict{"RefusalEnvelope",
                                                   [](auto& s) { s.SetRefusal(kVerifyPath, "VERIFY_REFUSED", "No."); }},
                                           Verdict{"CompletedInARefusal",
                                                   [](auto& s) {
                                                     // Only the envelope's flag changes while the data
                                                     // still says COMPLETED, so a grant based on the
                                                     // status alone would fail here.
                                                     s.SetAnswerPatch(kVerifyPath, {{"isSuccess", false}});
                                                   }},
                                           // One rule for every envelope: only the boolean true succeeds.
                                           Verdict{"CompletedUnderATextSuccess",
                                                   [](auto& s) {
                                                     s.SetAnswerPatch(kVerifyPath, {{"isSuccess", "true"}});
                                                   }},
                                           Verdict{"CompletedUnderANumberSuccess",
                                                   [](auto& s) {
                                                     s.SetAnswerPatch(kVerifyPath, {{"isSuccess", 1}});
                                                   }},
                                           Verdict{"StatusNotText",
                                                   [](auto& s) {
                                                     s.SetAnswerPatch(kVerifyPath, {{"data", {{"status", 5}}}});
                                                   }},
                                           Verdict{"NoData",
                                                   [](auto& s) {
                                                     s.SetAnswerPatch(kVerifyPath, {{"data", nullptr}});
                                                   }},
                                           Verdict{"ServerDown", [](auto& s) { s.Stop(); }}),
                         support::CaseName);

TEST_F(InAppPurchaseTest, OfflineTheOfflineServerSettlesAPurchaseWithATokenAndRefusesOneWithout) {
  StartStore();
  config().isFakeServer = true;
  EXPECT_TRUE(Buy(kSmall).isSuccess);
  // Delivers a purchase whose receipt carries no token. The offline server must refuse it, so
  // working offline does not mean that everything is granted.
  store().ScriptNext({Outcome::Deliver, platform::StoreFailureReason::Unknown, std::string(R"({"Payload":""})")});
  const ZunboIAPResult without_token = Buy(kLarge);
  EXPECT_FALSE(without_token.isSuccess);
  EXPECT_EQ(without_token.purchaseFailureDescription, PurchaseFailureReason::VerifyFailure);
  EXPECT_EQ(server().Count(kVerify), 0) << "offline, yet the server was asked";
}

TEST_F(InAppPurchaseTest, TheSameTokenDeliveredTwiceIsVerifiedAndGrantedOnce) {
  StartStore();
  store().ScriptNext(Outcome::DeliverTwice);
  server().HoldPath(kVerify);  // the second delivery arrives while the first is being verified
  auto purchase = iap_->Purchase(kSmall);
  // The check for an empty list has to come first: OnlyPurchase expects exactly one record and
  // reads the first.
  driver().RunUntil([&] { return !store().Purchases().empty() && OnlyPurchase().deliveries == 2; }, 1);
  // Gives the flow time to handle the second delivery while the first verification is still held.
  Frames(3);
  server().Release();
  const ZunboIAPResult result = Await(purchase);
  // A second grant could arrive after the awaited result, so a few more frames run before
  // counting.
  Frames(10);

  EXPECT_TRUE(result.isSuccess);
  EXPECT_EQ(Grants(), 1);
  EXPECT_EQ(server().Count(kVerify), 1);
  EXPECT_EQ(OnlyPurchase().deliveries, 2);
}

TEST_F(InAppPurchaseTest, AVerificationAnsweredAgainAfterARepeatedRequestGrantsOnce) {
  StartStore();
  server().ApplyThenAnswer(kVerify, 401, 1);  // the server settles it, then the answer is lost to a 401
  const ZunboIAPResult result = Buy(kSmall);

  EXPECT_TRUE(result.isSuccess);
  // The 401 makes the flow repeat its request, hence two requests but one completed verification
  // for the token. The repeated answer must lead to one grant and one confirmation.
  EXPECT_EQ(server().Count(kVerify), 2);
  EXPECT_EQ(server().CompletedVerifications(OnlyPurchase().purchaseToken), 1);
  EXPECT_EQ(Grants(), 1);
  EXPECT_EQ(store().ConfirmCount(), 1);
}

TEST_F(InAppPurchaseTest, APurchaseGrantedBeforeARestartIsConsumedButNotGrantedAgain) {
  StartStore();
  // With confirmations lost, the store keeps the purchase as unconsumed although the flow has
  // already granted it.
  store().SetLoseConfirmations(true);  // the run ends before the store hears of the confirmation
  ASSERT_TRUE(Buy(kSmall).isSuccess);

  // The next run: a new manager and flow; the store delivers the unconsumed purchase again.
  engine::GameObject::Destroy(manager_->gameObject());
  // Lets a frame pass so that the old manager is gone before CreateIfMissing looks for one.
  Frames(1);
  // Has to be restored before the store starts again, or the confirmation of the repeated delivery
  // would be lost too.
  store().SetLoseConfirmations(false);
  manager_ = ZunboIAPManager::CreateIfMissing();
  // The new flow has none of the old one's memory or listener, so outcomes now go to later and no
  // longer to reported_.
  iap_ = std::make_unique<InAppPurchase>();
  std::vector<ZunboIAPResult> later;
  iap_->onPurchaseResult = [&](const ZunboIAPResult& r) { later.push_back(r); };
  StartStore();
  driver().RunUntil([&] { return !later.empty(); }, 2);

  ASSERT_EQ(later.size(), 1u);
  EXPECT_FALSE(later[0].isSuccess);
  EXPECT_EQ(later[0].purchaseFailureDescription, PurchaseFailureReason::DuplicateTransaction);
  // Still the one request from the first run: the token is recognised as granted from what
  // outlived the old flow, without asking the server. The purchase is reported as a duplicate but
  // confirmed this time, so the store stops delivering it.
  EXPECT_EQ(server().Count(kVerify), 1);
  EXPECT_TRUE(OnlyPurchase().consumed);
}

TEST_F(InAppPurchaseTest, ANewerPurchaseCompletesTheReplacedOneAsFailedAndKeepsItsOwnResult) {
  StartStore();
  // Delays delivery so that the first purchase is still open when the second begins.
  store().SetDeliveryFrames(5);
  auto first = iap_->Purchase(kSmall);
  auto second = iap_->Purchase(kLarge);

  // No frame has run since the second call, so that call itself must complete the replaced caller.
  ASSERT_TRUE(first.IsDone()) << "the replaced caller still waits";
  EXPECT_FALSE(first.Result().isSuccess);
  EXPECT_EQ(first.Result().purchaseFailureDescription, PurchaseFailureReason::Unknown);
  const ZunboIAPResult result = Await(second);
  EXPECT_TRUE(result.isSuccess);
  EXPECT_EQ(result.product.id(), kLarge) << "the newer caller got the older purchase";
  // The replaced purchase still goes through and reaches the listeners.
  driver().RunUntil([&] { return Grants() == 2; }, 5);
  // Replacing a caller ends only its wait. The first pack was still bought, so both packs are
  // granted.
  EXPECT_EQ(Grants(), 2);
}

TEST_F(InAppPurchaseTest, StartingTheStoreAgainCompletesAnAwaitedPurchaseAsFailed) {
  StartStore();
  store().SetDeliveryFrames(5);
  auto awaited = iap_->Purchase(kSmall);
  // Starting again ends the open wait at once, although the store itself is not initialised a
  // second time.
  iap_->Initialize({{kSmall, ProductType::Consumable}});
  ASSERT_TRUE(awaited.IsDone());
  EXPECT_FALSE(awaited.Result().isSuccess);
  EXPECT_EQ(store().InitializeCount(), 1) << "a started store was started again";
}

TEST_F(InAppPurchaseTest, BuyingBeforeTheStoreStartedFailsAtOnceAsUnavailable) {
  // StartStore is left out on purpose. The price getters then return the fallback passed in, while
  // GetCurrencyCode takes none and answers "N/A".
  const ZunboIAPResult result = Buy(kSmall);
  EXPECT_FALSE(result.isSuccess);
  EXPECT_EQ(result.purchaseFailureDescription, PurchaseFailureReason::PurchasingUnavailable);
  EXPECT_EQ(iap_->GetCurrencyCode(kSmall), "N/A");
  EXPECT_EQ(iap_->GetPrice(kSmall, "0.99 USD"), "0.99 USD");
  EXPECT_DOUBLE_EQ(iap_->GetPriceNumber(kSmall, 0.5), 0.5);
}

TEST_F(InAppPurchaseTest, AReceiptWithoutATokenIsSentWithoutOneAndTheServersRefusalDecides) {
  StartStore();
  // The payload is readable JSON but has no token in it.
  store().ScriptNext({Outcome::Deliver, platform::StoreFailureReason::Unknown, std::string(R"({"Payload":"{}"})")});
  const ZunboIAPResult result = Buy(kSmall);

  // The flow does not refuse such a receipt itself: the request still goes out, and the failure
  // below is the server's decision.
  ASSERT_EQ(server().Count(kVerify), 1);
  EXPECT_TRUE(engine::Json::parse(server().RequestsTo(kVerify)[0].body)["purchaseToken"].is_null());
  EXPECT_FALSE(result.isSuccess);
  EXPECT_EQ(result.purchaseFailureDescription, PurchaseFailureReason::VerifyFailure);
}

}  // namespace
}  // namespace zunbo
