#pragma once
// The engine: owns every object, runs the component lifecycle and advances frames.
//
// Frame order (Tick):
//   1. a pending scene load
//   2. input latched for the frame
//   3. Time::deltaTime = unscaledDt * Time::timeScale; the simulated services' clock (a stage)
//   4. Start of components not yet started (creation order); this frame's clicks and drag events; the
//      events queued for the main thread; Update of every active, started component (creation order)
//   5. delayed calls that are due          6. tweens          7. animations
//   8. deferred destructions; commit of changed preferences
//   9. draw (where a renderer is attached)
// Before a frame begins, the engine waits for every worker task started so far. While the pause source
// holds the game (a full-screen advertisement is shown), a tick runs no game frame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Platform {

class Component;
class GameObject;

class Engine {
public:
    // Builds and awakens the first scene at once, before the first frame.
    static void Boot(const std::string& scene);

    // Advances one frame of `unscaledDt` real seconds.
    static void Tick(double unscaledDt);

    // Ends the run: waits for worker tasks and commits the preference store.
    static void Shutdown();

    // Stages that services plug into: the simulated services' clock (step 3, reading
    // Time::preciseUnscaledDeltaTime), animations (step 7) and drawing (step 9).
    enum class Stage { ServiceClock, Animations, Draw };
    static void SetStage(Stage stage, std::function<void()> step);

    // What holds the game still, as a phone pauses the game behind a full-screen advertisement: asked
    // at the start of every tick with the tick's real seconds. While it answers true the tick runs no
    // game frame, and the source counts that time on its own clock. Start-up installs it; without one
    // the game is never held.
    static void SetPauseSource(std::function<bool(double unscaledDt)> source);

    // Runs `fn` as the engine runs game code: a failure is logged as an error line naming `where`, and
    // the frame goes on.
    static void Guard(const std::string& where, const std::function<void()>& fn);

    // Every object of the loaded scenes (roots first, then depth first), for the driver and tests.
    static std::vector<GameObject*> Roots();
    static std::vector<GameObject*> RootsOfScene(const std::string& scene);

    static int64_t liveObjectCount();
    static int64_t liveComponentCount();

    // Destroys every object and forgets every loaded scene (test-only fresh world; builders, stages and
    // the pause source stay installed).
    static void ResetForTests();

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;

    static void RegisterComponent(Component* component);
    static void ApplyActivation(GameObject* object);
    static void RequestDestroy(GameObject* object);
    static void RunDestructions();
    // Puts `list` in creation order (the order each lifecycle step runs in across components).
    static void SortByCreation(std::vector<Component*>& list);
    static void LoadSceneNow(const std::string& name);
    static bool building();
};

}  // namespace Platform
