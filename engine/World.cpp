#include "World.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

#include "Application.h"
#include "Time.h"
#include "audio/AudioOutput.h"
#include "input/Input.h"
#include "log/Log.h"
#include "ui/UiSystem.h"

namespace engine {
namespace {

World* gCurrent = nullptr;

// Destroys run at once only when nothing walks the object list: not during a frame or a
// build, nor a flush (OnDestroy destroying more) or the quit pass. One world runs at a time,
// so one count serves.
int gObjectWalks = 0;
bool gFlushing = false;

struct ObjectWalk {
    ObjectWalk() { ++gObjectWalks; }
    ~ObjectWalk() { --gObjectWalks; }
    ObjectWalk(const ObjectWalk&) = delete;
    ObjectWalk& operator=(const ObjectWalk&) = delete;
};

struct FlushScope {
    FlushScope() { gFlushing = true; }
    ~FlushScope() { gFlushing = false; }
    FlushScope(const FlushScope&) = delete;
    FlushScope& operator=(const FlushScope&) = delete;
    ObjectWalk walk;
};

bool DestroysWait(bool inFrame, int building) {
    return inFrame || building > 0 || gObjectWalks > 0;
}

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

World::World() : defaultAudio_(std::make_unique<HeadlessAudioOutput>()) {
    previous_ = gCurrent;
    gCurrent = this;
    Time::state() = Time::State{};
    Input::Reset();
    UiSystem::Reset();
    Application::ClearQuitRequest();
}

World::~World() {
    UnloadScene(true);
    gCurrent = previous_;
}

World& World::Current() {
    assert(gCurrent && "no world exists");
    return *gCurrent;
}

bool World::HasCurrent() {
    return gCurrent != nullptr;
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
    Guarded("Awake", component, [&] { component.Awake(); });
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
    if (!DestroysWait(inFrame_, building_)) FlushDestroys();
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
    if (!DestroysWait(inFrame_, building_)) FlushDestroys();
}

void World::Destroy(Component& component) {
    if (component.destroyed()) return;
    component.destroyed_ = true;
    pendingDestroyComponents_.push_back(component.shared_from_this());
    if (!DestroysWait(inFrame_, building_)) FlushDestroys();
}

void World::DontDestroyOnLoad(GameObject& object) {
    Transform* root = &object.transform();
    while (root->parent()) root = root->parent();
    root->gameObject().survivor_ = true;
}

void World::FlushDestroys() {
    // A flush asked from inside a flush (a scene load in OnDestroy) is left to the running one:
    // freeing objects now would pull them from under its loops.
    if (gFlushing) return;
    const FlushScope flushing;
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
    const bool flushNow = !gFlushing;
    FlushDestroys();
    if (flushNow) services_.Clear();
}

void World::EndAll() {
    {
        const ObjectWalk walk;  // an object leaving in its quit step must not cut the pass short
        ForEachActiveComponent(
            [](Component& c) { Guarded("OnApplicationQuit", c, [&] { c.OnApplicationQuit(); }); });
    }
    UnloadScene(true);
    activeScene_.clear();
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
    inFrame_ = true;
    Time::State& t = Time::state();
    const float unscaled = std::clamp(realSeconds, 0.0f, maxFrameTime);
    t.unscaledDeltaTime = unscaled;
    t.deltaTime = unscaled * t.timeScale;
    t.time += t.deltaTime;
    t.realtime += realSeconds;

    frameStartHooks_->Run();  // the driver feeds input before it is latched
    Input::BeginFrame(unscaled);
    UiSystem::ProcessPointerEvents(*this);

    RunStarts();
    fixedAccumulator_ += t.deltaTime;
    while (fixedAccumulator_ >= t.fixedDeltaTime) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        t.inFixedStep = true;
        t.fixedTime += t.fixedDeltaTime;
        ForEachActiveComponent([](Component& c) {
            if (c.started_) Guarded("FixedUpdate", c, [&] { c.FixedUpdate(); });
        });
        fixedStepHooks_->Run(t.fixedDeltaTime);
        t.inFixedStep = false;
    }

    RunStarts();
    ForEachActiveComponent([](Component& c) {
        if (c.started_) Guarded("Update", c, [&] { c.Update(); });
    });
    const double now = t.time;
    const long long frame = t.frameCount;
    ForEachActiveComponent([&](Component& c) {
        if (!c.routines_.empty()) c.RunDueRoutines(now, frame);
    });
    ForEachActiveComponent([](Component& c) {
        if (c.started_) Guarded("LateUpdate", c, [&] { c.LateUpdate(); });
    });

    FlushDestroys();
    if (!pendingScene_.empty()) {
        const std::string next = std::move(pendingScene_);
        pendingScene_.clear();
        inFrame_ = false;
        LoadSceneNow(next);
        inFrame_ = true;
    }
    frameEndHooks_->Run();
    FlushDestroys();  // what the end hooks destroyed goes with this frame, not the next
    ++t.frameCount;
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

AudioOutput& World::audio() {
    return audio_ ? *audio_ : *defaultAudio_;
}
void World::SetAudio(AudioOutput* output) {
    audio_ = output;
}

}  // namespace engine
