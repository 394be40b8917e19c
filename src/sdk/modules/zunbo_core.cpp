/*
 * Builds the persistent plugin object from a template made in code and ties the local save's
 * deferred writing to its lifetime. The start-up hook calls CreatePlugin, and Awake then records
 * the live component, starts deferring and subscribes to the quit event; OnDestroy undoes those
 * steps. Pausing, losing focus and quitting lead to WritePending, so changes held in memory are
 * flushed before the process may be stopped.
 */
#include "sdk/modules/zunbo_core.h"

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_manager.h"
#include "engine/io/resources.h"
#include "sdk/modules/config/domain_game_config.h"
#include "sdk/modules/config/zunbo_config.h"
#include "sdk/modules/identity/deep_link_handler.h"
#include "sdk/modules/login/zunbo_login_support.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/save/data_save.h"
#include "sdk/networld/zunbo_http_support.h"

namespace zunbo {
namespace {

ZunboCore*& LiveInstance() {
  static ZunboCore* instance = nullptr;
  return instance;
}

/// The plugin: the root component and the HTTP component with the authored domain asset.
const engine::Prefab& PluginTemplate() {
  static const engine::Prefab plugin(ZunboCore::kPluginResource, [](engine::GameObject* parent) {
    auto* root = engine::GameObject::Create(ZunboCore::kPluginResource, parent);
    root->AddComponent<ZunboCore>();
    auto* http = root->AddComponent<ZunboHttpSupport>();
    http->DomainGameConfig = DomainGameConfig::Load();
    root->AddComponent<DeepLinkHandler>();
    return root;
  });
  return plugin;
}

// Looks the name up first, so a template registered earlier under it stays in use and a repeated
// call does not register again. The static prefab lives until the program ends, which keeps the
// registered pointer valid.
engine::Prefab* RegisteredPlugin() {
  if (auto* found = engine::Resources::LoadPrefab(ZunboCore::kPluginResource)) return found;
  engine::Resources::RegisterPrefab(ZunboCore::kPluginResource, const_cast<engine::Prefab*>(&PluginTemplate()));
  return engine::Resources::LoadPrefab(ZunboCore::kPluginResource);
}

}  // namespace

ZunboCore* ZunboCore::Instance() { return LiveInstance(); }

void ZunboCore::InstallStartupHook() {
  RegisteredPlugin();
  engine::SceneManager::AddStartupHook([] {
    CreatePlugin();
    const ZunboConfig& config = ZunboConfig::Instance();
    if (!config.isDebugMode) return;
    if (auto* console = engine::Resources::LoadPrefab(config.debugConsoleResource)) {
      engine::GameObject::DontDestroyOnLoad(console->Instantiate());
    } else {
      engine::Log::Info("ZunboCore: no debug console template \"" + config.debugConsoleResource + "\"");
    }
  });
}

ZunboCore* ZunboCore::CreatePlugin() {
  if (auto* live = LiveInstance()) return live;
  auto* root = RegisteredPlugin()->Instantiate();
  engine::GameObject::DontDestroyOnLoad(root);
  return root->GetComponent<ZunboCore>();
}

void ZunboCore::Awake() {
  LiveInstance() = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  DataSave::DeferWrites();
  engine::Application::quitting() += engine::Delegate<void()>(this, &ZunboCore::WritePending);
}

void ZunboCore::OnDestroy() {
  // Comes before the early return because every instance subscribes in Awake; a delegate left
  // behind would call a destroyed object on quitting.
  engine::Application::quitting() -= engine::Delegate<void()>(this, &ZunboCore::WritePending);
  // When a later instance has taken the slot in Awake, the slot and the deferring now belong to
  // it, so this one leaves both alone.
  if (LiveInstance() != this) return;
  LiveInstance() = nullptr;
  (void)DataSave::StopDeferring();  // a failure is logged; nothing is left to report it to
}

void ZunboCore::WritePending() { (void)DataSave::FlushPending(); }

void ZunboCore::OnApplicationPause(bool paused) {
  if (paused) WritePending();
}

void ZunboCore::OnApplicationFocus(bool focus) {
  if (!focus) {
    WritePending();
    return;
  }
  // Without a profile there is no balance to refresh. Forget lets the request run with nobody
  // waiting for its result.
  if (ZunboUser* user = ZunboLoginSupport::User()) user->GetMoneyAsync().Forget();
}

}  // namespace zunbo
