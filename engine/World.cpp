#include "World.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>
#include <utility>

#include "audio/AudioOutput.h"
#include "log/Log.h"
#include "ui/UiSystem.h"

namespace engine {
namespace {

// The world whose pass runs on this thread, and every live world, newest last.
thread_local World* tActive = nullptr;
std::mutex gLiveMutex;
std::vector<World*> gLive;

// A failing hook ends only itself: the frame goes on with the next component.
template <class Fn>
void Guarded(const char* hook, Component& component, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        const std::string where = component.HasGameObject() ? component.gameObject().name : "?";
        Log::Error(std::string(hook) + " failed on " + where + ": " + e.what());
    }
}

}  // namespace

// Makes a world the active one on this thread while it lives.
class World::ActiveScope {
  public:
    explicit ActiveScope(World& world) : previous_(std::exchange(tActive, &world)) {}
    ~ActiveScope() { tActive = previous_; }
    ActiveScope(const ActiveScope&) = delete;
    ActiveScope& operator=(const ActiveScope&) = delete;

  private:
    World* previous_;
};

class World::ObjectWalk {
  public:
    explicit ObjectWalk(World& world) : world_(world) { ++world_.objectWalks_; }
    ~ObjectWalk() { --world_.objectWalks_; }
    ObjectWalk(const ObjectWalk&) = delete;
    ObjectWalk& operator=(const ObjectWalk&) = delete;

  private:
    World& world_;
};

class World::FlushScope {
  public:
    explicit FlushScope(World& world) : world_(world), walk_(world) { world_.flushing_ = true; }
    ~FlushScope() { world_.flushing_ = false; }
    FlushScope(const FlushScope&) = delete;
    FlushScope& operator=(const FlushScope&) = delete;

  private:
    World& world_;
    ObjectWalk walk_;
};

World::World() : defaultAudio_(std::make_unique<HeadlessAudioOutput>()) {
    const std::lock_guard lock(gLiveMutex);
    gLive.push_back(this);
}

World::~World() {
    {
        const ActiveScope active(*this);
        UnloadScene(true);
    }
    if (tActive == this) tActive = nullptr;  // a build that never ended
    const std::lock_guard lock(gLiveMutex);
    std::erase(gLive, this);
}

World& World::Current() {
    if (tActive) return *tActive;
    {
        const std::lock_guard lock(gLiveMutex);
        if (!gLive.empty()) return *gLive.back();
    }
    // Time, Input or Application used with no world: nothing sensible to answer.
    Log::Error("engine: the active world was asked for, but no engine::World exists");
    std::abort();
}

bool World::HasCurrent() {
    if (tActive) return true;
    const std::lock_guard lock(gLiveMutex);
    return !gLive.empty();
}

bool World::DestroysWait() const {
    return inFrame_ || building_ > 0 || objectWalks_ > 0;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    objects_.push_back(std::move(object));
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

GameObject& World::Instantiate(const Template& source, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
    BeginBuild();
    GameObject& root = CreateObject(source.name, parent);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    if (source.build) source.build(root);
    EndBuild();
    return root;
}

void World::QueueAwake(Component& component) {
    if (building_ > 0) {
        pendingAwake_.push_back(component.weak_from_this());
        return;
    }
    const ActiveScope active(*this);
    Guarded("Awake", component, [&] { component.Awake(); });
}

void World::BeginBuild() {
    if (building_++ == 0) activeBeforeBuild_ = std::exchange(tActive, this);
}

void World::EndBuild() {
    assert(building_ > 0);
    if (--building_ > 0) return;
    // Awake may build more; those wait for this flush too.
    ++building_;
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        std::shared_ptr<Component> c = pendingAwake_[i].lock();
        if (c && !detail::IsDestroyed(*c)) Guarded("Awake", *c, [&] { c->Awake(); });
    }
    pendingAwake_.clear();
    --building_;
    // Destroys asked during the build (a duplicate removing itself in Awake) happen now.
    if (!DestroysWait()) FlushDestroys();
    tActive = std::exchange(activeBeforeBuild_, nullptr);
}

void World::MarkDestroyed(GameObject& object) {
    object.destroyed_ = true;
    for (auto& c : object.components_) c->destroyed_ = true;
    for (Transform* child : object.transform().children()) MarkDestroyed(child->gameObject());
}

void World::Destroy(GameObject& object) {
    if (object.destroyed()) return;
    MarkDestroyed(object);
    pendingDestroyObjects_.push_back(object.shared_from_this());
    if (!DestroysWait()) FlushDestroys();
}

void World::Destroy(Component& component) {
    if (component.destroyed()) return;
    component.destroyed_ = true;
    pendingDestroyComponents_.push_back(component.shared_from_this());
    if (!DestroysWait()) FlushDestroys();
}

void World::DontDestroyOnLoad(GameObject& object) {
    Transform* root = &object.transform();
    while (root->parent()) root = root->parent();
    root->gameObject().survivor_ = true;
}

void World::FlushDestroys() {
    // A flush asked from inside a flush (a scene load in OnDestroy) is left to the running one:
    // freeing objects now would pull them from under its loops.
    if (flushing_) return;
    const ActiveScope active(*this);
    const FlushScope flushing(*this);
    // OnDestroy may destroy more; loop until nothing waits.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        auto components = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (auto& c : components) {
            if (!c->finalized_) {
                c->finalized_ = true;
                c->routines_.clear();
                Guarded("OnDestroy", *c, [&] { c->OnDestroy(); });
            }
            if (c->owner_) std::erase(c->owner_->components_, c);
        }
        auto roots = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        for (auto& root : roots) {
            // Children first is not promised; every component of the subtree is finalized.
            std::vector<GameObject*> subtree{root.get()};
            for (size_t i = 0; i < subtree.size(); ++i)
                for (Transform* child : subtree[i]->transform().children())
                    subtree.push_back(&child->gameObject());
            for (GameObject* o : subtree) {
                for (size_t k = 0; k < o->components_.size(); ++k) {
                    auto c = o->components_[k];
                    if (c->finalized_) continue;
                    c->finalized_ = true;
                    c->routines_.clear();
                    Guarded("OnDestroy", *c, [&] { c->OnDestroy(); });
                }
            }
            root->transform().SetParent(nullptr, false);
        }
    }
    std::erase_if(objects_, [](const std::shared_ptr<GameObject>& o) { return o->destroyed(); });
}

GameObject* World::Find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    const std::string_view head = nameOrPath.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->destroyed() || !o->activeInHierarchy() || o->name != head) continue;
        if (slash == std::string_view::npos) return o.get();
        GameObject* child = o->FindChild(nameOrPath.substr(slash + 1));
        if (child && child->activeInHierarchy()) return child;
    }
    return nullptr;
}

GameObject* World::FindIncludingInactive(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    const std::string_view head = nameOrPath.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->destroyed() || o->name != head) continue;
        if (slash == std::string_view::npos) return o.get();
        if (GameObject* child = o->FindChild(nameOrPath.substr(slash + 1))) return child;
    }
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& o : objects_)
        if (!o->destroyed() && o->activeInHierarchy() && o->tag == tag) found.push_back(o.get());
    return found;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->destroyed() && o->transform().parent() == nullptr) roots.push_back(o.get());
    return roots;
}

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> all;
    for (const auto& o : objects_)
        if (!o->destroyed()) all.push_back(o.get());
    return all;
}

void World::RegisterScene(std::string name, SceneBuilder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) const {
    return scenes_.find(name) != scenes_.end();
}

void World::LoadScene(std::string name) {
    if (inFrame_) {
        pendingScene_ = std::move(name);
    } else {
        LoadSceneNow(name);
    }
}

void World::LoadSceneNow(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        Log::Error("no scene named \"" + name + "\"");
        return;
    }
    const ActiveScope active(*this);
    UnloadScene(false);
    activeScene_ = name;
    SceneBuilder builder = it->second;  // the builder may register scenes
    BeginBuild();
    builder(*this);
    EndBuild();
}

void World::UnloadScene(bool includeSurvivors) {
    for (GameObject* root : RootObjects()) {
        if (includeSurvivors || !root->survivesSceneLoad()) {
            MarkDestroyed(*root);
            pendingDestroyObjects_.push_back(root->shared_from_this());
        }
    }
    // Inside a running flush (a scene load from OnDestroy) the objects go only when that flush
    // ends; the services then stay until the next unload rather than leave before them.
    const bool flushNow = !flushing_;
    FlushDestroys();
    if (flushNow) services_.Clear();
}

void World::EndAll() {
    const ActiveScope active(*this);
    {
        // An object leaving in its quit step must not cut the pass short.
        const ObjectWalk walk(*this);
        ForEachActiveComponent(
            [](Component& c) { Guarded("OnApplicationQuit", c, [&] { c.OnApplicationQuit(); }); });
    }
    UnloadScene(true);
    activeScene_.clear();
}

void World::SwitchScene(std::string name) {
    pendingSwitch_ = std::move(name);
}

void World::SwitchSceneNow(const std::string& name) {
    if (inFrame_) {
        SwitchScene(name);
        return;
    }
    if (!HasScene(name)) {
        Log::Error("cannot switch to the scene \"" + name + "\": no scene has that name");
        return;
    }
    pendingSwitch_.clear();
    pendingScene_.clear();
    EndAll();
    LoadSceneNow(name);
}

void World::RunSceneChange() {
    if (pendingSwitch_.empty() && pendingScene_.empty()) return;
    // Between the frame's destroys and its end hooks, the change runs as between frames:
    // what it destroys goes at once.
    inFrame_ = false;
    if (!pendingSwitch_.empty()) {
        SwitchSceneNow(std::exchange(pendingSwitch_, {}));
    } else {
        LoadSceneNow(std::exchange(pendingScene_, {}));
    }
    inFrame_ = true;
}

template <class Hook>
void World::ForEachActiveComponent(Hook hook) {
    // Index loops: hooks may create objects and components, which wait for the next frame.
    const size_t objectCount = objects_.size();
    for (size_t i = 0; i < objectCount && i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (o.destroyed() || !o.activeInHierarchy()) continue;
        const size_t componentCount = o.components_.size();
        for (size_t k = 0; k < componentCount && k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            if (c.enabled && !c.destroyed_) hook(c);
            if (o.destroyed() || !o.activeInHierarchy()) break;
        }
    }
}

void World::RunStarts() {
    ForEachActiveComponent([](Component& c) {
        if (c.started_) return;
        c.started_ = true;
        Guarded("Start", c, [&] { c.Start(); });
    });
}

void World::Frame(float realSeconds) {
    const ActiveScope active(*this);
    inFrame_ = true;
    clock_.BeginFrame(realSeconds, maxFrameTime);

    frameStartHooks_->Run();  // the driver feeds input before it is latched
    input_.BeginFrame(clock_.unscaledDeltaTime());
    UiSystem::ProcessPointerEvents(*this);

    while (clock_.BeginFixedStep()) {
        // Objects made in the step before (a bullet fired in FixedUpdate or in a trigger)
        // take part in this one, so a frame of two steps plays as two frames of one.
        RunStarts();
        ForEachActiveComponent([](Component& c) {
            if (c.started_) Guarded("FixedUpdate", c, [&] { c.FixedUpdate(); });
        });
        fixedStepHooks_->Run(clock_.fixedDeltaTime());
        clock_.EndFixedStep();
    }

    RunStarts();
    ForEachActiveComponent([](Component& c) {
        if (c.started_) Guarded("Update", c, [&] { c.Update(); });
    });
    const double now = clock_.time();
    const long long frame = clock_.frameCount();
    ForEachActiveComponent([&](Component& c) {
        if (!c.routines_.empty()) c.RunDueRoutines(now, frame);
    });
    ForEachActiveComponent([](Component& c) {
        if (c.started_) Guarded("LateUpdate", c, [&] { c.LateUpdate(); });
    });

    FlushDestroys();
    RunSceneChange();
    frameEndHooks_->Run();
    FlushDestroys();  // what the end hooks destroyed goes with this frame, not the next
    clock_.EndFrame();
    inFrame_ = false;
}

HookToken World::AddFrameStartHook(std::function<void()> hook) {
    return frameStartHooks_->Add(std::move(hook));
}
HookToken World::AddFixedStepHook(std::function<void(float)> hook) {
    return fixedStepHooks_->Add(std::move(hook));
}
HookToken World::AddFrameEndHook(std::function<void()> hook) {
    return frameEndHooks_->Add(std::move(hook));
}

HookToken World::AddBetweenFramesHook(std::function<void(BetweenFramesStep&)> hook) {
    return betweenFramesHooks_->Add(std::move(hook));
}

void World::RunBetweenFrames(BetweenFramesStep& step) {
    if (betweenFramesHooks_->size() == 0) return;
    const ActiveScope active(*this);
    {
        // A hook may destroy what another hook (or its own component) still uses.
        const ObjectWalk walk(*this);
        betweenFramesHooks_->Run(step);
    }
    if (!DestroysWait()) FlushDestroys();
}

AudioOutput& World::audio() {
    return audio_ ? *audio_ : *defaultAudio_;
}
void World::SetAudio(AudioOutput* output) {
    audio_ = output;
}

}  // namespace engine
