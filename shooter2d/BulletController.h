#pragma once
// A bullet: simulated on every device, pushed each physics step along the direction its gun
// aimed when it fired. Only the copy fired by this device's own gunner reports a hit (DAMAGE);
// another player's copy ends on this device's gunner without a word; every copy ends on an
// obstacle. It reports at most one hit and, however fast, never passes a gunner unseen: each
// step also casts a line over the way it came. Touching nothing, it ends silently once it
// leaves the level or after `maxLifeSeconds`.
#include <string>

#include "Component.h"
#include "GameObject.h"
#include "Math.h"
#include "Ref.h"
#include "Template.h"

namespace engine {
class CircleCollider2D;
class Rigidbody2D;
}  // namespace engine

namespace Shooter2D {

class BulletController : public engine::Component {
  public:
    bool canMove = false;
    bool isLocalBullet = false;
    std::string shooterID;
    int ammotype = 0;
    /// The gun's aiming marker.
    engine::Ref<engine::GameObject> direction;
    engine::Ref<engine::Rigidbody2D> myRigdbody2D;
    engine::Ref<engine::CircleCollider2D> mycircleCollider2D;
    float force = 100.0f;
    engine::Template explosionPref;
    engine::Template myExplosionPref;
    engine::Template enemyExplosionPref;
    float maxLifeSeconds = 3.0f;

    /// Flies along `marker`'s right axis as it is now, from now on.
    void Shoot(engine::GameObject* marker);
    /// The unit direction of flight, fixed at the shot.
    engine::Vec2 heading() const { return heading_; }
    bool ended() const { return ended_; }

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::GameObject& other) override;

  private:
    // What touching `other` at `where` does; true when the bullet ended.
    bool Touch(engine::GameObject& other, engine::Vec2 where);
    // The line casts over the way from `from` to `to`; true when the bullet ended.
    bool Sweep(engine::Vec2 from, engine::Vec2 to);
    void End(bool explode);

    engine::Vec2 heading_{1.0f, 0.0f};
    engine::Vec2 lastPosition_{0.0f, 0.0f};
    float age_ = 0.0f;
    bool ended_ = false;
};

}  // namespace Shooter2D
