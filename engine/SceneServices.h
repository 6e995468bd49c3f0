#pragma once
// What a scene creates beside its objects (a physics world, a per-scene registry) lives and
// dies with the scene: the world destroys its services when the scene unloads, after the
// unloaded objects' OnDestroy ran, so an object leaving still finds them. A service may own
// hook tokens; its hooks go with it.
#include <cstddef>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class World;

class SceneServices {
  public:
    explicit SceneServices(World& world) : world_(world) {}
    ~SceneServices() { Clear(); }
    SceneServices(const SceneServices&) = delete;
    SceneServices& operator=(const SceneServices&) = delete;

    /// The scene's T, constructed as T(World&) on first use. Its constructor may ask for other
    /// services; those are made first and so outlive it.
    template <class T>
    T& Get() {
        if (T* found = Find<T>()) return *found;
        auto holder = std::make_unique<Holder<T>>(world_);
        T& service = holder->service;
        entries_.push_back({std::type_index(typeid(T)), &service, std::move(holder)});
        return service;
    }

    /// The scene's T, or null when none was made (or it is being destroyed).
    template <class T>
    T* Find() const {
        for (const Entry& entry : entries_)
            if (entry.type == std::type_index(typeid(T))) return static_cast<T*>(entry.service);
        return nullptr;
    }

    /// Destroys every service, newest first; the world calls it when the scene unloads.
    void Clear();
    /// How many services live now.
    std::size_t size() const { return entries_.size(); }

  private:
    struct Owner {
        virtual ~Owner() = default;
    };
    template <class T>
    struct Holder final : Owner {
        explicit Holder(World& world) : service(world) {}
        T service;
    };
    struct Entry {
        std::type_index type;
        void* service;  // inside `owner`
        std::unique_ptr<Owner> owner;
    };

    World& world_;
    std::vector<Entry> entries_;
};

}  // namespace engine
