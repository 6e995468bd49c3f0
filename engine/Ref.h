#pragma once
// A handle to a scene object or component that tests as gone once the target is destroyed.
// Holders never touch freed memory: a destroyed target reads as null at once, even though
// its storage is only released at the end of the frame.
#include <cassert>
#include <memory>
#include <type_traits>

namespace engine {

class GameObject;
class Component;

namespace detail {
bool IsDestroyed(const GameObject& object);
bool IsDestroyed(const Component& component);
std::shared_ptr<GameObject> SharedFrom(GameObject& object);
std::shared_ptr<Component> SharedFrom(Component& component);
}  // namespace detail

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}               // NOLINT(google-explicit-constructor)
    Ref(T* target) { *this = target; }   // NOLINT(google-explicit-constructor)
    Ref(T& target) { *this = &target; }  // NOLINT(google-explicit-constructor)

    Ref& operator=(T* target) {
        if (target == nullptr) {
            ptr_.reset();
        } else if constexpr (std::is_base_of_v<GameObject, T>) {
            ptr_ = std::static_pointer_cast<T>(detail::SharedFrom(*target));
        } else {
            ptr_ =
                std::static_pointer_cast<T>(detail::SharedFrom(static_cast<Component&>(*target)));
        }
        return *this;
    }

    /// The target, or null once it is destroyed.
    T* get() const {
        std::shared_ptr<T> p = ptr_.lock();
        if (!p || detail::IsDestroyed(*p)) return nullptr;
        return p.get();  // kept alive by its owner until the end of the frame
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "Ref used after its target was destroyed");
        return p;
    }
    T& operator*() const { return *operator->(); }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { ptr_.reset(); }

  private:
    std::weak_ptr<T> ptr_;
};

}  // namespace engine
