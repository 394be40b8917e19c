/*
 * Pins down when components wake, start and are torn down, and how objects are found, referenced
 * and carried across scene loads. Most order checks go through Recorder, whose hooks append to one
 * shared log that a test clears first and then compares as a whole. Activation calls its hooks at
 * once, while destruction and scene loads wait for a frame, so the Frames() calls between the
 * steps are part of what is tested.
 */
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_manager.h"
#include "engine/io/resources.h"
#include "engine/loop/main_loop.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {
// Not emptied by the fixture: a test that reads it has to clear it first.
std::vector<std::string> g_calls;

// Logs its tag with each hook called, so that the hooks of several objects can be told apart.
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
  void Awake() override { g_calls.push_back(tag_ + ".Awake"); }
  void OnEnable() override { g_calls.push_back(tag_ + ".OnEnable"); }
  void Start() override { g_calls.push_back(tag_ + ".Start"); }
  void Update() override {
    if (log_updates) g_calls.push_back(tag_ + ".Update");
  }
  void OnDisable() override { g_calls.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(tag_ + ".OnDestroy"); }
  // Off by default, so that tests which run frames can compare the exact list without an entry for
  // each frame.
  bool log_updates = false;

 private:
  std::string tag_;
};

// Notes at its own Awake whether a Recorder already exists on the same object.
class Sibling : public Component {
 public:
  void Awake() override { saw_recorder = GetComponent<Recorder>() != nullptr; }
  bool saw_recorder = false;
};

using Lifecycle = support::EngineTest;
}  // namespace

TEST_F(Lifecycle, HooksRunInOrderAndStartPrecedesFirstUpdate) {
  g_calls.clear();
  auto* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>();
  r->log_updates = true;
  Frames(1);
  GameObject::Destroy(go);
  // The last entry is still the Update of the first frame. The object also gets a full second
  // frame, hence two r.Update entries before OnDisable and OnDestroy.
  EXPECT_EQ(g_calls.back(), "r.Update");  // destruction waits for the end of the frame
  Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update",
                                               "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(Lifecycle, AwakeIsDeferredUntilTheObjectIsFirstActive) {
  g_calls.clear();
  auto* parent = GameObject::Create("parent");
  parent->SetActive(false);
  auto* child = GameObject::Create("child", parent);
  child->AddComponent<Recorder>("c");
  // Running frames does not wake a component below an inactive parent.
  Frames(2);
  EXPECT_TRUE(g_calls.empty());
  parent->SetActive(true);
  // No frame has run since the parent became active, so both hooks came from within SetActive
  // itself; Start is missing as it waits for the loop.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  parent->SetActive(true);
  // Awake happens once in a lifetime, OnEnable and OnDisable at each switch.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(Lifecycle, DestroyingAnInactiveObjectSkipsDisableAndDestroyForUnawokenComponents) {
  g_calls.clear();
  auto* go = GameObject::Create("x");
  go->SetActive(false);
  go->AddComponent<Recorder>();
  GameObject::Destroy(go);
  Frames(1);
  // The component never had its Awake, so it gets no closing hooks either, yet the object does
  // leave the world.
  EXPECT_TRUE(g_calls.empty());
  EXPECT_TRUE(World::Get().Objects().empty());
}

TEST_F(Lifecycle, TemplateComponentsAllExistBeforeAnyWakes) {
  Prefab prefab("pair", [](GameObject* parent) {
    auto* go = GameObject::Create("pair", parent);
    // Sibling is added before Recorder on purpose: if it woke as soon as it was added, it would
    // find no Recorder. Instantiate has to hold back every Awake until the builder is done.
    go->AddComponent<Sibling>();
    go->AddComponent<Recorder>();
    return go;
  });
  GameObject* copy = Instantiate(prefab);
  EXPECT_TRUE(copy->GetComponent<Sibling>()->saw_recorder);
}

TEST_F(Lifecycle, LookupsAcrossTheHierarchy) {
  auto* root = GameObject::Create("root");
  root->AddComponent<Recorder>("root");
  auto* mid = GameObject::Create("mid", root);
  auto* leaf = GameObject::Create("leaf", mid);
  leaf->AddComponent<Recorder>("leaf");
  auto* hidden = GameObject::Create("hidden", mid);
  hidden->SetActive(false);
  hidden->AddComponent<Recorder>("hidden");

  EXPECT_EQ(mid->GetComponentInParent<Recorder>(), root->GetComponent<Recorder>());
  // The search includes the object it starts from: root and leaf make 2, and passing true adds the
  // inactive one for 3.
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 3u);
  // The bare name is enough to reach leaf, although it sits two levels down.
  EXPECT_EQ(root->transform()->Find("leaf"), leaf->transform());
  GameObject::Destroy(root);
  Frames(1);
  EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), nullptr);
  auto* lone = GameObject::Create("lone");
  lone->SetActive(false);
  auto* r = lone->AddComponent<Recorder>();
  // Unlike GetComponentsInChildren, this lookup includes inactive objects unless told not to.
  EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), r);
  EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(false), nullptr);
}

TEST_F(Lifecycle, WeakRefEmptiesAfterDestruction) {
  auto* go = GameObject::Create("w");
  WeakRef<GameObject> ref(go);
  GameObject::Destroy(go);
  // The reference stays valid until the end of the frame, like the object itself.
  EXPECT_TRUE(ref);
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ALaterObjectInTheDestroyedOnesPlaceDoesNotReviveItsReferencesOrTokens) {
  // Destroyed objects' places are reused; a reference or token held from before must stay empty
  // for every object made after, however many come and go.
  auto* first = GameObject::Create("first");
  WeakRef<GameObject> ref(first);
  // Kept beside the WeakRef, as both must tell the old object from a new one in the same place.
  const LifeToken token = first->LifeToken();
  GameObject::Destroy(first);
  Frames(1);
  // Each round makes one object and destroys it again, so a freed place has many chances to be
  // taken anew. The old token must also differ from each new one, not just be expired.
  for (int i = 0; i < 50; ++i) {
    auto* later = GameObject::Create("later");
    WeakRef<GameObject> laterRef(later);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(token.expired());
    EXPECT_TRUE(laterRef);
    EXPECT_FALSE(later->LifeToken().expired());
    EXPECT_NE(later->LifeToken(), token);
    GameObject::Destroy(later);
    Frames(1);
    EXPECT_FALSE(laterRef);
  }
  EXPECT_TRUE(LifeToken().expired()) << "an empty token names no object";
}

TEST_F(Lifecycle, SceneLoadKeepsPersistentObjectsAndRunsStartupHooksOnce) {
  int built = 0, hooks = 0;
  SceneManager::Register("A", [&] {
    ++built;
    GameObject::Create("sceneA");
  });
  SceneManager::Register("B", [&] {
    ++built;
    GameObject::Create("sceneB");
  });
  // Two scenes are loaded below, but the hook runs only for the first load.
  SceneManager::AddStartupHook([&] { ++hooks; });
  auto* keeper = GameObject::Create("keeper");
  GameObject::DontDestroyOnLoad(keeper);
  auto op = SceneManager::LoadSceneAsync("A");
  // The call only queues the load; the scene is built when the next frame runs.
  EXPECT_FALSE(op->isDone);
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_NE(GameObject::Find("sceneA"), nullptr);
  // Loading B destroys what A built, and keeper survives because it was marked persistent.
  SceneManager::LoadSceneAsync("B");
  Frames(1);
  EXPECT_EQ(GameObject::Find("sceneA"), nullptr);
  EXPECT_NE(GameObject::Find("sceneB"), nullptr);
  EXPECT_NE(GameObject::Find("keeper"), nullptr);
  EXPECT_EQ(built, 2);
  EXPECT_EQ(hooks, 1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
}

TEST_F(Lifecycle, AStartupHookAddedBeforeTheLoopIsResetDoesNotRunInTheNextRun) {
  int stale = 0, fresh = 0;
  SceneManager::AddStartupHook([&] { ++stale; });
  // Reset drops the hooks that were waiting, so only the one added after it belongs to the next
  // load.
  MainLoop::Reset();
  SceneManager::Register("A", [] {});
  SceneManager::AddStartupHook([&] { ++fresh; });
  (void)SceneManager::LoadSceneAsync("A");
  Frames(1);
  EXPECT_EQ(stale, 0);
  EXPECT_EQ(fresh, 1);
}

TEST_F(Lifecycle, LoadAllFindsEveryTemplateUnderAFolder) {
  Prefab a("a", [](GameObject* p) { return GameObject::Create("a", p); });
  Prefab b("b", [](GameObject* p) { return GameObject::Create("b", p); });
  Prefab c("c", [](GameObject* p) { return GameObject::Create("c", p); });
  Resources::RegisterPrefab("Test/Units/a", &a);
  Resources::RegisterPrefab("Test/Units/b", &b);
  Resources::RegisterPrefab("Test/Other/c", &c);
  // The folder limits the result, so Test/Other/c stays out. LoadPrefab takes the full path and
  // gives null for one that was not registered.
  EXPECT_EQ(Resources::LoadAll("Test/Units"), (std::vector<Prefab*>{&a, &b}));
  EXPECT_EQ(Resources::LoadPrefab("Test/Other/c"), &c);
  EXPECT_EQ(Resources::LoadPrefab("Test/none"), nullptr);
}

TEST_F(Lifecycle, ActivityInTheHierarchyFollowsParentsAndReparenting) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  auto* child = GameObject::Create("child", a);
  auto* grandchild = GameObject::Create("grandchild", child);
  a->SetActive(false);
  EXPECT_FALSE(grandchild->ActiveInHierarchy());
  EXPECT_TRUE(grandchild->ActiveSelf());
  // Moves the subtree from an inactive parent to an active one. The grandchild follows although
  // nothing was called on it, so the change has to reach every level below.
  child->transform()->SetParent(b->transform());
  EXPECT_TRUE(grandchild->ActiveInHierarchy());
  b->SetActive(false);
  // At the root no parent holds it back any more.
  child->transform()->SetParent(nullptr);
  EXPECT_TRUE(grandchild->ActiveInHierarchy());
  // An object created below an inactive parent counts as inactive from the start.
  auto* late = GameObject::Create("late", b);
  EXPECT_FALSE(late->ActiveInHierarchy());
}
