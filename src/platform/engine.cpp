#include "platform/engine.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "platform/component.h"
#include "platform/delayed_calls.h"
#include "platform/engine_world.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/player_prefs.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/worker.h"
#include "platform/process_state.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform {

EngineWorld& World() {
    static EngineWorld world;
    return world;
}

namespace {

#if defined(__GLIBC__)
// glibc keeps small freed blocks aside unmerged and merges them all at the next large free: leaving a
// scene of hundreds of thousands of objects then revisits every block in a second, scattered pass.
// Merged as they are freed, each block is visited while its neighbours are still in cache.
[[maybe_unused]] const bool smallBlocksMergedOnFree = [] { return mallopt(M_MXFAST, 0) == 1; }();
#endif

bool Usable(const Component* c) { return c && !c->isDestroyed(); }

// The components of `root`'s subtree.
std::vector<Component*> SubtreeComponents(GameObject* root) {
    std::vector<Component*> out;
    std::vector<Transform*> stack{root->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        for (const auto& c : t->gameObject()->Components()) out.push_back(c.get());
        for (Transform* child : t->Children()) stack.push_back(child);
    }
    return out;
}

}  // namespace

void Engine::SortByCreation(std::vector<Component*>& list) {
    // The engine's own list holds every component in creation order: when the list is a large share
    // of it (a whole scene deactivated or destroyed), the components are marked and picked up by one
    // walk of that list, which grows with the scene where a sort would grow faster.
    const auto& all = World().components;
    if (list.size() >= 64 && list.size() * 8 >= all.size()) {
        for (Component* c : list) c->collected = true;
        std::vector<Component*> ordered;
        ordered.reserve(list.size());
        for (Component* c : all)
            if (c && c->collected) {
                c->collected = false;
                ordered.push_back(c);
            }
        if (ordered.size() == list.size()) {
            list.swap(ordered);
            return;
        }
        // One of them is not in the engine's list (or is there twice): sorted instead.
        for (Component* c : list) c->collected = false;
    }
    // Each component's creation index is read once, then the pairs are sorted where they lie: sorting
    // the pointers by reading each one's index at every comparison would fetch the scattered
    // components again and again, which a scene of hundreds of thousands no longer holds in cache.
    std::vector<std::pair<uint64_t, Component*>> keyed;
    keyed.reserve(list.size());
    for (Component* c : list) keyed.emplace_back(c->creationIndex(), c);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) list[i] = keyed[i].second;
}

void Engine::Guard(const std::string& where, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(where + ": " + e.what());
    } catch (...) {
        Log::Error(where + ": unknown failure");
    }
}

bool Engine::building() { return World().buildingScene; }

void Engine::RegisterComponent(Component* component) {
    auto& w = World();
    component->creation = w.nextCreation++;
    w.components.push_back(component);
    if (w.buildingScene) return;  // the scene is awakened as a whole once it is built
    GameObject* owner = component->gameObject();
    if (!owner->activeInHierarchy() || owner->isDestroyRequested()) return;
    component->awakened = true;
    Guard(owner->name, [&] { component->Awake(); });
    if (owner->activeInHierarchy() && !component->enabledState && !component->destroyed) {
        component->enabledState = true;
        Guard(owner->name, [&] { component->OnEnable(); });
    }
}

namespace {

// Collects the objects below `t` whose cached hierarchy flag no longer matches their parents'.
void CollectFlagChanges(Transform* t, bool parentActive, std::vector<GameObject*>& changed) {
    GameObject* o = t->gameObject();
    const bool now = o->activeSelf() && parentActive;
    if (now != o->activeInHierarchy()) changed.push_back(o);
    for (Transform* c : t->Children()) CollectFlagChanges(c, now, changed);
}

}  // namespace

void Engine::ApplyActivation(GameObject* object) {
    // Update the flags of the subtree, then run the lifecycle of the components whose object changed;
    // one change flips every affected object the same way.
    std::vector<GameObject*> changed;
    Transform* parent = object->transform()->parent();
    const bool parentActive = !parent || parent->gameObject()->activeInHierarchy();
    CollectFlagChanges(object->transform(), parentActive, changed);
    if (changed.empty()) return;
    const bool nowActive = !changed.front()->hierarchyActive;
    for (GameObject* o : changed) o->hierarchyActive = nowActive;
    if (World().buildingScene) return;

    std::vector<Component*> affected;
    for (GameObject* o : changed)
        for (const auto& c : o->Components()) affected.push_back(c.get());
    SortByCreation(affected);

    for (Component* c : affected) {
        if (!Usable(c)) continue;
        GameObject* owner = c->gameObject();
        if (nowActive) {
            if (!owner->activeInHierarchy() || c->enabledState || owner->isDestroyRequested()) continue;
            if (!c->awakened) {
                c->awakened = true;
                Guard(owner->name, [&] { c->Awake(); });
            }
            if (owner->activeInHierarchy() && !c->enabledState && !c->destroyed) {
                c->enabledState = true;
                Guard(owner->name, [&] { c->OnEnable(); });
            }
        } else {
            if (!c->enabledState) continue;
            c->enabledState = false;
            Guard(owner->name, [&] { c->OnDisable(); });
        }
    }
}

void Engine::RequestDestroy(GameObject* object) {
    std::vector<Transform*> stack{object->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->destroyRequested = true;
        for (const auto& c : t->gameObject()->Components()) c->pendingDestroy = true;
        for (Transform* child : t->Children()) stack.push_back(child);
    }
    World().destroyQueue.push_back(object);
}

void Engine::RunDestructions() {
    auto& w = World();
    if (w.destroyQueue.empty()) return;
    // Linear in the objects destroyed: the engine's lists are swept once, after every round has run
    // (a destruction step that destroys further objects starts another round), by the objects' and
    // components' own flags; nothing is freed before the sweep, so every flag can still be read.
    while (!w.destroyQueue.empty()) {
        std::vector<GameObject*> queue;
        queue.swap(w.destroyQueue);
        const std::unordered_set<const GameObject*> queued(queue.begin(), queue.end());
        // Only the topmost requested objects; their subtrees go with them.
        std::vector<GameObject*> roots;
        std::unordered_set<const GameObject*> rootSet;
        for (GameObject* o : queue) {
            bool underAnother = false;
            for (Transform* p = o->transform()->parent(); p && !underAnother; p = p->parent())
                underAnother = queued.count(p->gameObject()) > 0;
            if (!underAnother && rootSet.insert(o).second) roots.push_back(o);
        }
        // Every component of the round is disabled before any is destroyed, all in creation order (one
        // sort for the round: a scene's roots would each walk the engine's whole list).
        std::vector<Component*> comps;
        for (GameObject* root : roots) {
            std::vector<Component*> subtree = SubtreeComponents(root);
            comps.insert(comps.end(), subtree.begin(), subtree.end());
        }
        SortByCreation(comps);
        for (Component* c : comps) {
            if (!c->enabledState) continue;
            c->enabledState = false;
            Guard(c->gameObject()->name, [&] { c->OnDisable(); });
        }
        for (Component* c : comps) {
            if (c->destroyed) continue;
            c->destroyed = true;
            if (c->awakened) Guard(c->gameObject()->name, [&] { c->OnDestroy(); });
            c->EndLife();  // its callbacks drop from here on, and its listeners leave their lists
        }
        for (GameObject* root : roots) {
            // Detach the subtree; it is freed once every round has run.
            if (Transform* parent = root->transform()->parent()) {
                std::erase(parent->children, root->transform());
                root->transform()->parentTransform = nullptr;
                if (!parent->gameObject()->isDestroyRequested()) parent->NotifyChildrenChanged();
            }
        }
    }
    // Every object asked for by now has been through its round: all of them go, with their
    // components (one added during a destruction step included).
    std::erase_if(w.components, [](const Component* c) { return !c || c->destroyed || c->gameObject()->isDestroyRequested(); });
    // The objects go in the one pass that reads their flags, first made first (the order their memory
    // was handed out in): a scene of hundreds of thousands of objects no longer fits in the caches, and
    // each further pass over them costs a fetch apiece.
    for (auto& o : w.objects)
        if (o->isDestroyRequested()) o.reset();
    std::erase(w.objects, nullptr);
}

std::vector<GameObject*> Engine::Roots() {
    std::vector<GameObject*> out;
    for (const auto& o : World().objects)
        if (!o->transform()->parent() && !o->isDestroyRequested()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Engine::RootsOfScene(const std::string& scene) {
    std::vector<GameObject*> out;
    for (GameObject* o : Roots())
        if (o->scene() == scene) out.push_back(o);
    return out;
}

int64_t Engine::liveObjectCount() { return static_cast<int64_t>(World().objects.size()); }
int64_t Engine::liveComponentCount() {
    int64_t n = 0;
    for (Component* c : World().components)
        if (c) ++n;
    return n;
}

void Engine::SetStage(Stage stage, std::function<void()> step) { World().stages[stage] = std::move(step); }

void Engine::SetPauseSource(std::function<bool(double)> source) { World().pauseSource = std::move(source); }

void Engine::LoadSceneNow(const std::string& name) {
    auto& w = World();
    auto builder = w.builders.find(name);
    if (builder == w.builders.end()) {
        Log::Error("scene not found: " + name);
        return;
    }
    // The old scene goes, except the objects kept across loads: every component is disabled, then
    // every one destroyed, in one round (deactivating the roots first would walk the scene twice more).
    for (GameObject* root : Roots())
        if (root->scene() != kKeptSceneName) RequestDestroy(root);
    RunDestructions();

    w.activeScene = name;
    if (std::find(w.loadedOnce.begin(), w.loadedOnce.end(), name) == w.loadedOnce.end()) w.loadedOnce.push_back(name);
    w.buildingScene = true;
    w.buildFirstComponent = w.components.size();
    Guard("building scene " + name, builder->second);
    w.buildingScene = false;

    // Awaken what the builder made, in creation order: each component gets Awake then OnEnable before
    // the next one gets its own.
    std::vector<Component*> built(w.components.begin() + static_cast<long>(w.buildFirstComponent), w.components.end());
    for (Component* c : built) {
        if (!Usable(c) || c->awakened) continue;
        GameObject* owner = c->gameObject();
        if (!owner->activeInHierarchy() || owner->isDestroyRequested()) continue;
        c->awakened = true;
        Guard(owner->name, [&] { c->Awake(); });
        if (owner->activeInHierarchy() && !c->enabledState && !c->destroyed) {
            c->enabledState = true;
            Guard(owner->name, [&] { c->OnEnable(); });
        }
    }
    // Layouts place their children now that the scene is awake.
    for (Component* c : built)
        if (Usable(c) && c->awakened) Guard(c->gameObject()->name, [&] { c->OnTransformChildrenChanged(); });
}

void Engine::Boot(const std::string& scene) {
    World().shuttingDown = false;
    World().pendingScene.clear();
    LoadSceneNow(scene);
}

namespace {

// Lets the work in flight come to rest: worker tasks finish, and the events they queued for the main
// thread run, which may start further tasks (an SDK event handed to its callback thread). Bounded, so
// that work that keeps restarting itself cannot hold the exit: what is left then is dropped, logged.
void SettleBackgroundWork() {
    constexpr int kRounds = 100;
    for (int round = 0; round < kRounds; ++round) {
        Worker::WaitAll();
        if (!MainThread::RunPending()) return;
    }
    Worker::WaitAll();
    if (const size_t dropped = MainThread::DropPending())
        Log::Error("shutdown: " + std::to_string(dropped) + " platform events still kept coming; dropped");
}

}  // namespace

void Engine::Shutdown() {
    auto& w = World();
    // Background work settles first (its main-thread events may still build on the game); from then on
    // nothing new may be created.
    SettleBackgroundWork();
    w.shuttingDown = true;
    // Every object goes while the engine's registries still exist: left to the exit handlers, the
    // objects would outlive the registries their components unregister from.
    for (GameObject* root : Roots()) RequestDestroy(root);
    RunDestructions();
    w.objects.clear();
    w.components.clear();
    // What the last lifecycle steps started is waited for too; events addressed to the game, which is
    // gone now, are dropped. No thread is left running when the process exits.
    Worker::WaitAll();
    MainThread::DropPending();
    Worker::WaitAll();
    PlayerPrefs::Shutdown();
}

void Engine::Tick(double unscaledDt) {
    auto& w = World();
    // Results of worker tasks started in the previous frame land before this one begins.
    Worker::WaitAll();

    // Behind a full-screen advertisement the game is paused: only the advertisement's clock runs.
    if (w.pauseSource && w.pauseSource(unscaledDt)) return;
    ++Time::frameCount;

    // 1. Scene load, unless what the scene needs is still on its way.
    if (!w.pendingScene.empty() && (!w.loadGate || w.loadGate(w.pendingScene))) {
        std::string scene;
        scene.swap(w.pendingScene);
        LoadSceneNow(scene);
    }

    // 2. Input.
    Input::Latch();

    // 3. Time.
    Time::preciseUnscaledDeltaTime = unscaledDt;
    Time::preciseDeltaTime = unscaledDt * static_cast<double>(Time::timeScale);
    Time::unscaledDeltaTime = static_cast<float>(Time::preciseUnscaledDeltaTime);
    Time::deltaTime = static_cast<float>(Time::preciseDeltaTime);
    Time::unscaledTime += Time::preciseUnscaledDeltaTime;
    Time::time += Time::preciseDeltaTime;
    // The simulated services (ad loads) count real time too.
    if (auto it = w.stages.find(Stage::ServiceClock); it != w.stages.end() && it->second) it->second();

    // 4. Start, events, Update. Walks go over snapshots: activation during a walk is immediate, but a
    // component activated after this step began starts in the next frame.
    std::vector<Component*> snapshot = w.components;
    // Only what is enabled as the step begins starts in it: a component that another one's Start enables
    // starts in the next frame, wherever the two stand in creation order.
    std::vector<Component*> toStart;
    for (Component* c : snapshot)
        if (Usable(c) && !c->started && c->enabledState) toStart.push_back(c);
    for (Component* c : toStart) {
        if (!Usable(c) || c->started || !c->enabledState) continue;
        c->started = true;
        Guard(c->gameObject()->name, [&] { c->Start(); });
    }
    Input::DeliverEvents();
    MainThread::RunPending();
    for (Component* c : snapshot) {
        if (!Usable(c) || !c->started || !c->enabledState) continue;
        Guard(c->gameObject()->name, [&] { c->Update(); });
    }

    // 5-7. Delayed calls, tweens, animations.
    DelayedCalls::RunDue();
    Tweens::StepAll();
    if (auto it = w.stages.find(Stage::Animations); it != w.stages.end() && it->second)
        Guard("animations", it->second);

    // 8. Destructions and the frame's preference changes.
    RunDestructions();
    PlayerPrefs::Commit();

    // 9. Draw.
    if (auto it = w.stages.find(Stage::Draw); it != w.stages.end() && it->second) Guard("draw", it->second);
}

void Engine::ResetForTests() {
    auto& w = World();
    Worker::WaitAll();
    for (GameObject* root : Roots()) RequestDestroy(root);
    RunDestructions();
    w.objects.clear();
    w.components.clear();
    w.destroyQueue.clear();
    w.buildingScene = false;
    w.shuttingDown = false;
    w.activeScene.clear();
    w.pendingScene.clear();
    w.loadGate = nullptr;
    w.loadedOnce.clear();
}

}  // namespace Platform

namespace {
const Platform::ProcessState::SignUp kProcessState{"Engine", Platform::ProcessState::Order::Objects, &Platform::Engine::ResetForTests};
}  // namespace
