#pragma once
// Every scene object of the running program, the scenes it can load and the frame order, and
// the state that goes with them: clock, input, UI pointer state, quit request, scene services.
// Two worlds share none of it, so tests can run several side by side.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BetweenFrames.h"
#include "GameObject.h"
#include "Hooks.h"
#include "Math.h"
#include "SceneServices.h"
#include "Template.h"
#include "Time.h"
#include "input/InputState.h"
#include "ui/UiState.h"

namespace engine {

class AudioOutput;

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The active world, which the static facades (Time, Input, Application, UiSystem) read:
    /// the world whose frame, build, scene load or quit pass runs on this thread now, else the
    /// newest live world. With none alive it is a programming error: it says so and aborts.
    static World& Current();
    /// Whether any world is alive (so Current() has one to give).
    static bool HasCurrent();

    // --- state ---
    /// The world's clock, advanced once per frame.
    Clock& time() { return clock_; }
    const Clock& time() const { return clock_; }
    /// The world's input, fed by its platform or driver and latched at each frame's start.
    InputState& input() { return input_; }
    const InputState& input() const { return input_; }
    /// Which widgets the world's pointers press and hover.
    UiState& ui() { return ui_; }
    const UiState& ui() const { return ui_; }
    /// Asks to quit at the end of the frame (Application::Quit asks the active world).
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void ClearQuitRequest() { quitRequested_ = false; }

    // --- objects ---
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Builds a template's hierarchy at a world position and rotation; Awake runs once it is built.
    GameObject& Instantiate(const Template& source, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    /// Destroys the object and its children at the end of the frame; they test as gone at once.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// Keeps the object (a root) when a new scene loads.
    void DontDestroyOnLoad(GameObject& object);

    /// First active object with that name (or path "Root/Child"), or null.
    GameObject* Find(std::string_view nameOrPath) const;
    /// Same, active or not.
    GameObject* FindIncludingInactive(std::string_view nameOrPath) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    std::vector<GameObject*> RootObjects() const;
    std::vector<GameObject*> AllObjects() const;

    template <class T>
    T* FindObjectOfType() const {
        for (const auto& o : objects_) {
            if (o->destroyed() || !o->activeInHierarchy()) continue;
            if (T* c = o->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        FindObjectsOfType(found);
        return found;
    }
    /// The same into `found` (emptied first), whose storage a caller keeps from frame to frame.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& found) const {
        found.clear();
        for (const auto& o : objects_) {
            if (o->destroyed() || !o->activeInHierarchy()) continue;
            o->AppendComponents(found);
        }
    }

    // --- scenes ---
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    /// Loads a scene at the end of the frame (or now, when no frame runs): every object that
    /// does not survive scene loads is destroyed first, then the scene's services.
    void LoadScene(std::string name);
    /// Builds a scene right away (start-up and tests).
    void LoadSceneNow(const std::string& name);
    const std::string& activeScene() const { return activeScene_; }
    /// Runs every component's OnApplicationQuit, then destroys every object, survivors too,
    /// then the scene's services.
    void EndAll();
    /// Leaves the current scene for `name` at the end of this frame (or the next one, when
    /// asked between frames): its quit steps run (EndAll), then `name` is built. It replaces a
    /// LoadScene asked in the same frame.
    void SwitchScene(std::string name);
    /// The same at once; inside a frame it waits for the frame's end.
    void SwitchSceneNow(const std::string& name);
    /// The scene a switch waits to build, or empty.
    const std::string& pendingSwitch() const { return pendingSwitch_; }
    /// What the current scene made beside its objects; it goes when the scene unloads.
    SceneServices& services() { return services_; }

    // --- frame ---
    /// One frame of `realSeconds` of wall time: fixed steps, Update, routines, LateUpdate,
    /// destroys, scene load or switch, end hooks.
    void Frame(float realSeconds);
    // A hook stays registered while its token lives; one added during a pass of its kind
    // first runs in the next pass.
    /// Runs at the start of each frame, before input is latched (automation driver).
    [[nodiscard]] HookToken AddFrameStartHook(std::function<void()> hook);
    /// Runs after every FixedUpdate of a fixed step with the step's seconds (physics).
    [[nodiscard]] HookToken AddFixedStepHook(std::function<void(float)> hook);
    /// Runs at the end of each frame, after destroys and scene loads and switches.
    [[nodiscard]] HookToken AddFrameEndHook(std::function<void()> hook);
    /// Runs on the main thread while the frame loop waits for the next frame, once per step:
    /// the wait's begin and end, and each turn (see BetweenFramesStep).
    [[nodiscard]] HookToken AddBetweenFramesHook(std::function<void(BetweenFramesStep&)> hook);
    /// Runs the between-frames hooks for one step. Destroys they ask for wait until all have
    /// run, as in a frame.
    void RunBetweenFrames(BetweenFramesStep& step);
    bool HasBetweenFramesHooks() const { return betweenFramesHooks_->size() > 0; }
    /// Longest wall time one frame may simulate (so a stall does not run hundreds of steps).
    float maxFrameTime = 0.25f;

    AudioOutput& audio();
    void SetAudio(AudioOutput* output);

    /// Begin/end a build: Awake calls wait until the outermost build ends. The world is the
    /// active one in between.
    void BeginBuild();
    void EndBuild();

  private:
    friend class GameObject;
    class ActiveScope;
    class ObjectWalk;
    class FlushScope;
    bool DestroysWait() const;
    void QueueAwake(Component& component);
    void MarkDestroyed(GameObject& object);
    void FlushDestroys();
    void RunStarts();
    template <class Hook>
    void ForEachActiveComponent(Hook hook);
    void UnloadScene(bool includeSurvivors);
    void RunSceneChange();

    // Declared first, so they go last: whatever the other members destroy may still remove
    // its hooks from them.
    std::shared_ptr<HookList<>> frameStartHooks_ = std::make_shared<HookList<>>();
    std::shared_ptr<HookList<float>> fixedStepHooks_ = std::make_shared<HookList<float>>();
    std::shared_ptr<HookList<>> frameEndHooks_ = std::make_shared<HookList<>>();
    std::shared_ptr<HookList<BetweenFramesStep&>> betweenFramesHooks_ =
        std::make_shared<HookList<BetweenFramesStep&>>();
    SceneServices services_{*this};
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<std::weak_ptr<Component>> pendingAwake_;
    std::vector<std::shared_ptr<GameObject>> pendingDestroyObjects_;
    std::vector<std::shared_ptr<Component>> pendingDestroyComponents_;
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    std::string pendingSwitch_;
    std::unique_ptr<AudioOutput> defaultAudio_;
    AudioOutput* audio_ = nullptr;
    Clock clock_;
    InputState input_;
    UiState ui_;
    bool quitRequested_ = false;
    int building_ = 0;
    World* activeBeforeBuild_ = nullptr;  // restored when the outermost build ends
    bool inFrame_ = false;
    // Destroys run at once only when nothing walks the object list: not during a frame or a
    // build, nor a flush (OnDestroy destroying more) or the quit pass.
    int objectWalks_ = 0;
    bool flushing_ = false;
};

}  // namespace engine
