#pragma once
// Every scene object of the running program, the scenes it can load and the frame order.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameObject.h"
#include "Hooks.h"
#include "Math.h"
#include "SceneServices.h"
#include "Template.h"

namespace engine {

class AudioOutput;

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The live world; there is one per running program (tests make their own).
    static World& Current();
    static bool HasCurrent();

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
        for (const auto& o : objects_) {
            if (o->destroyed() || !o->activeInHierarchy()) continue;
            for (T* c : o->GetComponents<T>()) found.push_back(c);
        }
        return found;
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
    /// What the current scene made beside its objects; it goes when the scene unloads.
    SceneServices& services() { return services_; }

    // --- frame ---
    /// One frame of `realSeconds` of wall time: fixed steps, Update, routines, LateUpdate,
    /// destroys, scene load.
    void Frame(float realSeconds);
    // A hook stays registered while its token lives; one added during a pass of its kind
    // first runs in the next pass.
    /// Runs at the start of each frame, before input is latched (automation driver).
    [[nodiscard]] HookToken AddFrameStartHook(std::function<void()> hook);
    /// Runs after every FixedUpdate of a fixed step with the step's seconds (physics).
    [[nodiscard]] HookToken AddFixedStepHook(std::function<void(float)> hook);
    /// Runs at the end of each frame, after destroys and scene loads.
    [[nodiscard]] HookToken AddFrameEndHook(std::function<void()> hook);
    /// Longest wall time one frame may simulate (so a stall does not run hundreds of steps).
    float maxFrameTime = 0.25f;

    AudioOutput& audio();
    void SetAudio(AudioOutput* output);

    /// Begin/end a build: Awake calls wait until the outermost build ends.
    void BeginBuild() { ++building_; }
    void EndBuild();

  private:
    friend class GameObject;
    void QueueAwake(Component& component);
    void MarkDestroyed(GameObject& object);
    void FlushDestroys();
    void RunStarts();
    template <class Hook>
    void ForEachActiveComponent(Hook hook);
    void UnloadScene(bool includeSurvivors);

    // Declared first, so they go last: whatever the other members destroy may still remove
    // its hooks from them.
    std::shared_ptr<HookList<>> frameStartHooks_ = std::make_shared<HookList<>>();
    std::shared_ptr<HookList<float>> fixedStepHooks_ = std::make_shared<HookList<float>>();
    std::shared_ptr<HookList<>> frameEndHooks_ = std::make_shared<HookList<>>();
    SceneServices services_{*this};
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<std::weak_ptr<Component>> pendingAwake_;
    std::vector<std::shared_ptr<GameObject>> pendingDestroyObjects_;
    std::vector<std::shared_ptr<Component>> pendingDestroyComponents_;
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    std::unique_ptr<AudioOutput> defaultAudio_;
    AudioOutput* audio_ = nullptr;
    int building_ = 0;
    bool inFrame_ = false;
    double fixedAccumulator_ = 0.0;
    World* previous_ = nullptr;
};

}  // namespace engine
