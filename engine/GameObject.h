#pragma once
// A scene object: name, tag, layer, active flag, a transform and its components.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Component.h"
#include "Ref.h"
#include "Transform.h"

namespace engine {

class Component;
class World;

class GameObject : public std::enable_shared_from_this<GameObject> {
  public:
    GameObject(World& world, std::string objectName);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }

    bool activeSelf() const { return active_; }
    /// Active itself and every parent active.
    bool activeInHierarchy() const;
    void SetActive(bool active) { active_ = active; }

    /// Destroyed objects test as gone at once; their storage goes at the end of the frame.
    bool destroyed() const { return destroyed_; }
    /// Kept when a new scene loads.
    bool survivesSceneLoad() const;

    /// Adds a component; Awake runs now, or when the scene or template being built is complete.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(component);
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyed()) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        AppendComponents(found);
        return found;
    }
    /// Adds this object's live components of type T to `found`.
    template <class T>
    void AppendComponents(std::vector<T*>& found) const {
        for (const auto& c : components_) {
            if (c->destroyed()) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
        }
    }

    /// Depth-first search of this object and its children.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform_.children()) {
            if (T* found = child->gameObject().template GetComponentInChildren<T>(includeInactive))
                return found;
        }
        return nullptr;
    }

    /// A child by name or by a path such as "Panel/Button".
    GameObject* FindChild(std::string_view path) const;

    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    void Attach(std::shared_ptr<Component> component);

    World& world_;
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
    bool active_ = true;
    bool destroyed_ = false;
    bool survivor_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace engine
