/*
 * Runs purchases through one store service: Initialize hands the product list and a listener to
 * the service, the service answers through that listener, and a successful start leaves the
 * controller that later purchase, confirm and price calls use. A delivered purchase is held in
 * _purchaseEvent, reported to OnResult and answered as pending, and a later ConfirmPendingPurchase
 * closes it. Without a controller, purchases fail through the same OnPurchaseFailed path, price
 * queries return their fallback and confirmations do nothing. Awake has to run before Initialize,
 * because it makes the listener.
 */
#include "sdk/iap/zunbo_iap_manager.h"

#include <stdexcept>
#include <utility>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "platform/store/simulated_store_service.h"
#include "sdk/modules/helper/service_slot.h"
#include "sdk/modules/zunbo_support.h"
#include "sdk/networld/log_mask.h"

namespace zunbo {
namespace {

// Returns a reference so that Awake and OnDestroy can assign the slot that Instance and
// CreateIfMissing read.
ZunboIAPManager*& Live() {
  static ZunboIAPManager* live = nullptr;
  return live;
}

using StoreService = ServiceSlot<platform::IStoreService, platform::SimulatedStoreService>;

/// The text member `name` of a parsed object; throws when it is not there or not text.
std::string TextMember(const engine::Json& json, const char* name) {
  // Valid JSON may still be a number or an array: the text "5" parses and then throws here, which
  // ends in GetPurchaseToken's catch.
  if (!json.is_object()) throw std::runtime_error(std::string("not an object where \"") + name + "\" was expected");
  const auto it = json.find(name);
  if (it == json.end() || !it->is_string()) throw std::runtime_error(std::string("no text member \"") + name + "\"");
  return it->get<std::string>();
}

}  // namespace

/// Forwards the store's calls to the manager while it lives; the store holds it weakly.
class ZunboIAPManager::Listener final : public platform::IStoreListener {
 public:
  explicit Listener(ZunboIAPManager* owner) : owner_(owner) {}
  void Detach() { owner_ = nullptr; }

  void OnInitialized(platform::IStoreController& controller) override {
    if (owner_) owner_->OnInitialized(controller);
  }
  void OnInitializeFailed(platform::StoreInitializationFailure failure, const std::string& message) override {
    if (owner_) owner_->OnInitializeFailed(failure, message);
  }
  platform::StorePurchaseProcessing ProcessPurchase(const platform::StorePurchaseEvent& purchase) override {
    // After Detach nobody can grant the purchase, so it is answered as pending instead of being
    // marked as done.
    return owner_ ? owner_->ProcessPurchase(purchase) : platform::StorePurchaseProcessing::Pending;
  }
  void OnPurchaseFailed(const platform::StoreProduct& product, const platform::StorePurchaseFailure& failure) override {
    if (owner_) owner_->OnPurchaseFailed(product, failure);
  }

 private:
  ZunboIAPManager* owner_;
};

ZunboIAPManager* ZunboIAPManager::Instance() { return Live(); }

ZunboIAPManager* ZunboIAPManager::CreateIfMissing() {
  if (ZunboIAPManager* live = Live()) return live;
  // The slot can be empty while a manager exists: a second one that woke while the first held the
  // slot is not registered, and destroying the first then leaves the slot null. The search finds
  // that one instead of creating another.
  if (auto* found = engine::GameObject::FindObjectOfType<ZunboIAPManager>(); found && !found->IsDestroyed()) {
    return found;
  }
  auto* go = engine::GameObject::Create(kObjectName);
  engine::GameObject::DontDestroyOnLoad(go);
  return go->AddComponent<ZunboIAPManager>();
}

void ZunboIAPManager::InstallStartupHook() {
  engine::SceneManager::AddStartupHook([] { CreateIfMissing(); });
}

std::shared_ptr<platform::IStoreService> ZunboIAPManager::Service() { return StoreService::Get(); }

void ZunboIAPManager::UseService(std::shared_ptr<platform::IStoreService> service) {
  StoreService::Use(std::move(service));
}

void ZunboIAPManager::Awake() {
  // The first manager to wake keeps the slot; a later one still gets its own listener but is not
  // what Instance returns.
  if (!Live()) Live() = this;
  listener_ = std::make_shared<Listener>(this);
}

void ZunboIAPManager::OnDestroy() {
  // Detach comes before the reset, since the reset drops only this reference and a listener still
  // held elsewhere would call into a destroyed manager.
  if (listener_) listener_->Detach();
  listener_.reset();
  _storeController = nullptr;
  if (Live() == this) Live() = nullptr;
}

void ZunboIAPManager::Initialize(const std::vector<InitializeBuilder>& initializeBuilders) {
  // A failed start leaves both conditions false, so Initialize can be called again after it.
  if (_storeController || initializing_) return;
  std::vector<platform::StoreProductDefinition> products;
  products.reserve(initializeBuilders.size());
  for (const auto& builder : initializeBuilders) products.push_back({builder.id, ToStoreType(builder.productType)});
  // Kept in a member because this service owns the controller: a later UseService changes the slot
  // but must not free the service behind _storeController.
  service_ = Service();
  // Set before the call because a service may answer inside Initialize; set afterwards, it would
  // overwrite the false from OnInitialized and block further starts.
  initializing_ = true;
  service_->Initialize(listener_, std::move(products));
}

void ZunboIAPManager::OnInitialized(platform::IStoreController& controller) {
  initializing_ = false;
  engine::Log::Info("IAP Initialized Success");
  _storeController = &controller;
}

void ZunboIAPManager::OnInitializeFailed(platform::StoreInitializationFailure failure, const std::string& message) {
  initializing_ = false;
  std::string line = "IAP Initialized Failed" + platform::ToString(failure);
  if (!message.empty()) line += " - " + message;
  engine::Log::Error(line);
}

platform::StorePurchaseProcessing ZunboIAPManager::ProcessPurchase(const platform::StorePurchaseEvent& purchaseEvent) {
  // Stored before OnResult runs, so that the handler can already call ConfirmPendingPurchase
  // without an argument. One event is held: after a second delivery, the first purchase can be
  // confirmed only through the overload that takes a product.
  _purchaseEvent = purchaseEvent;
  // Copied: the handler may start another purchase, which replaces the held event.
  const platform::StoreProduct product = purchaseEvent.purchasedProduct;
  // True means that the store delivered the purchase, not that the server has verified it.
  if (OnResult) OnResult(true, product, PurchaseFailureReason::None);
  // Not granted yet: the store keeps it until the server has verified it and it is confirmed.
  return platform::StorePurchaseProcessing::Pending;
}

void ZunboIAPManager::OnPurchaseFailed(const platform::StoreProduct& product,
                                       const platform::StorePurchaseFailure& failure) const {
  // Logged whether or not a handler is set, and also for the failure that InitiatePurchase builds
  // itself.
  ZunboSupport::Analytics().LogEvent("in_app_purchase", "PurchaseFailed", product.id());
  if (OnResult) OnResult(false, product, FromStoreReason(failure.reason));
}

void ZunboIAPManager::InitiatePurchase(const std::string& productId) const {
  if (!_storeController) {
    engine::Log::Error("IAP: the store is not initialized; cannot buy " + productId);
    // There is no store record to pass on, so the handler gets a product with only its id filled
    // in.
    platform::StoreProduct product;
    product.definition.id = productId;
    OnPurchaseFailed(product,
                     {productId, platform::StoreFailureReason::PurchasingUnavailable, "store not initialized"});
    return;
  }
  _storeController->InitiatePurchase(productId);
}

void ZunboIAPManager::ConfirmPendingPurchase() const {
  if (_purchaseEvent) ConfirmPendingPurchase(_purchaseEvent->purchasedProduct);
}

void ZunboIAPManager::ConfirmPendingPurchase(const platform::StoreProduct& product) const {
  if (_storeController) _storeController->ConfirmPendingPurchase(product);
}

std::optional<std::string> ZunboIAPManager::GetPurchaseToken(const std::string& receipt) {
  try {
    // Each layer is text that holds JSON again, hence three parses: {"Payload": P} gives the text
    // P, P = {"json": J} gives the text J, and J = {"purchaseToken": "T1"} gives T1.
    const engine::Json outer = engine::Json::parse(receipt);
    // A missing or non-text "Payload" ends quietly with no token, whereas a missing member further
    // in throws and is logged as an error.
    const engine::Json* payload_member = outer.is_object() && outer.contains("Payload") ? &outer["Payload"] : nullptr;
    const std::string payload = payload_member && payload_member->is_string() ? payload_member->get<std::string>()
                                                                              : std::string();
    if (payload.empty()) return std::nullopt;
    const std::string purchase = TextMember(engine::Json::parse(payload), "json");
    // An empty token is still returned as an empty string, so a caller has to tell it apart from
    // no value.
    std::string token = TextMember(engine::Json::parse(purchase), "purchaseToken");
    // The token is a credential of the purchase: the log shows that one was found, not its value.
    engine::Log::Info(std::string("purchaseToken: ") + (token.empty() ? "" : LogMask::kMask));
    return token;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Error parsing receipt: ") + e.what());
    return std::nullopt;
  }
}

// Null covers three cases: no started store, no product found for the id, and a product that
// cannot be bought now. The getters below turn each of them into their fallback.
const platform::StoreProduct* ZunboIAPManager::ProductOnSale(const std::string& productId) const {
  if (!_storeController) return nullptr;
  const platform::StoreProduct* product = _storeController->FindProduct(productId);
  return product && product->availableToPurchase ? product : nullptr;
}

std::string ZunboIAPManager::GetPrice(const std::string& productId, const std::string& defaulPrice) const {
  const platform::StoreProduct* product = ProductOnSale(productId);
  return product ? product->localizedPriceString : defaulPrice;
}

double ZunboIAPManager::GetPriceNumber(const std::string& productId, double defaulPrice) const {
  const platform::StoreProduct* product = ProductOnSale(productId);
  return product ? product->localizedPrice : defaulPrice;
}

std::string ZunboIAPManager::GetCurrencyCode(const std::string& productId) const {
  const platform::StoreProduct* product = ProductOnSale(productId);
  return product ? product->isoCurrencyCode : "N/A";
}

}  // namespace zunbo
