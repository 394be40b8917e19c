#pragma once
// A logged-in SDK against the loopback server, with a simulated store selling two gem packs,
// the purchase manager on its scene object and a fresh purchase flow whose reported outcomes
// are kept. IapTest runs on the in-test server; IapBothServersTest's TEST_Ps on both servers.
#include <memory>
#include <string>
#include <vector>

#include "platform/store/simulated_store_service.h"
#include "sdk/iap/in_app_purchase.h"
#include "sdk/iap/zunbo_iap_manager.h"
#include "support/zunbo_sdk_fixture.h"

namespace support {

template <class Base>
class IapTestOn : public Base {
 public:
  static constexpr const char* kSmall = "gem_pack_small";
  static constexpr const char* kLarge = "gem_pack_large";
  static constexpr const char* kVerify = "/api/v1/shop/verify";

 protected:
  IapTestOn() {
    store_->AddListing({kSmall, "$0.99", 0.99, "USD", "Small gem pack", true});
    store_->AddListing({kLarge, "$4.99", 4.99, "USD", "Large gem pack", true});
    zunbo::ZunboIAPManager::UseService(store_);
  }
  ~IapTestOn() override { zunbo::ZunboIAPManager::UseService(nullptr); }

  void SetUp() override {
    Base::SetUp();
    this->StartAnalytics();
    manager_ = zunbo::ZunboIAPManager::CreateIfMissing();
    iap_->onPurchaseResult = [this](const zunbo::ZunboIAPResult& result) { reported_.push_back(result); };
    this->LogIn();
  }

  /// Starts the store with both packs and waits for it.
  void StartStore() {
    iap_->Initialize({{kSmall, zunbo::ProductType::Consumable}, {kLarge, zunbo::ProductType::Consumable}});
    this->driver().RunUntil([&] { return manager_->_storeController != nullptr; }, 1);
    ASSERT_NE(manager_->_storeController, nullptr);
  }
  zunbo::ZunboIAPResult Buy(const std::string& id, double max_seconds = 60) {
    return this->Await(iap_->Purchase(id), max_seconds);
  }
  /// The "in_app_purchase" events as in_app_purchase {PurchaseSuccess="gem_pack_small"}.
  std::vector<std::string> PurchaseEvents() {
    std::vector<std::string> out;
    for (const auto& e : this->analytics().EventsNamed("in_app_purchase")) out.push_back(e.ToString());
    return out;
  }
  static std::string Event(const std::string& parameter, const std::string& product) {
    return "in_app_purchase {" + parameter + "=\"" + product + "\"}";
  }
  /// The reported outcomes that granted something.
  int Grants() const {
    int n = 0;
    for (const auto& r : reported_) n += r.isSuccess ? 1 : 0;
    return n;
  }
  platform::SimulatedStoreService& store() { return *store_; }
  /// The only purchase the store made.
  const platform::SimulatedStoreService::PurchaseRecord& OnlyPurchase() {
    EXPECT_EQ(store_->Purchases().size(), 1u);
    return store_->Purchases().at(0);
  }

  std::shared_ptr<platform::SimulatedStoreService> store_ = std::make_shared<platform::SimulatedStoreService>();
  zunbo::ZunboIAPManager* manager_ = nullptr;
  std::unique_ptr<zunbo::InAppPurchase> iap_ = std::make_unique<zunbo::InAppPurchase>();
  std::vector<zunbo::ZunboIAPResult> reported_;
};

using IapTest = IapTestOn<ZunboSdkTest>;
using IapBothServersTest = IapTestOn<ZunboSdkBothServersTest>;

}  // namespace support
