#pragma once
// Private to engine/physics2d: which pairs of objects overlap through a trigger after each
// step, and the enter and exit callbacks when that changes. Pairs are of objects, not of
// colliders: a bullet crossing a character made of two colliders enters once and leaves once.
#include <cstdint>
#include <memory>
#include <vector>

class b2World;

namespace engine {
class GameObject;
}

namespace engine::detail {

class TriggerPairs {
  public:
    /// Reads the trigger contacts touching after a step, then calls OnTriggerExit2D for the
    /// pairs that parted and OnTriggerEnter2D for those that met, each to the components of
    /// both objects, the object of the older collider first. Nothing goes to or about an
    /// object destroyed before its turn, whether in FixedUpdate or in an earlier callback.
    void Update(b2World& world);

  private:
    struct Touch {
        std::uint64_t firstSerial;
        std::uint64_t secondSerial;
        GameObject* first;
        GameObject* second;
    };
    struct Pair {
        GameObject* first;
        GameObject* second;
        // Keep both objects' storage, so that their addresses name them until the pair goes.
        std::weak_ptr<GameObject> keepFirst;
        std::weak_ptr<GameObject> keepSecond;
        bool isNew;
        bool Is(const GameObject* a, const GameObject* b) const {
            return (first == a && second == b) || (first == b && second == a);
        }
    };
    enum class Callback { Enter, Exit };

    void CollectTouches(b2World& world);
    void BuildCurrentPairs();
    static void Dispatch(const Pair& pair, Callback callback);
    static void Deliver(const std::weak_ptr<GameObject>& to, const std::weak_ptr<GameObject>& about,
                        Callback callback);

    // Reused step after step, so a steady scene allocates nothing here.
    std::vector<Touch> touches_;
    std::vector<Pair> current_;
    std::vector<Pair> previous_;
};

}  // namespace engine::detail
