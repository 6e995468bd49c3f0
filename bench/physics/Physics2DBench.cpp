// Cost of one 2D physics step in a shooter fight: two characters (a box and a circle each)
// standing on the ground and 60 bullets (trigger circles) in flight through them, wrapping
// round at the edges of the level by moving their transforms. Prints microseconds per step
// (median, 99th percentile), heap allocations per step made by our code (Box2D keeps its own
// pools) and trigger callbacks per step.
//   physics2d_bench [steps, default 5000]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "GameObject.h"
#include "World.h"
#include "physics2d/Collider2D.h"
#include "physics2d/PhysicsWorld2D.h"
#include "physics2d/Rigidbody2D.h"

namespace {

constexpr int kBullets = 60;
constexpr float kLevelHalfWidth = 15.0f;
constexpr float kStep = 0.02f;

class Hits : public engine::Component {
  public:
    void OnTriggerEnter2D(engine::GameObject&) override { ++count; }
    long long count = 0;
};

struct Fight {
    engine::World world;
    std::vector<engine::GameObject*> bullets;
    std::vector<Hits*> hits;

    Fight() {
        engine::GameObject& ground = world.CreateObject("Ground");
        ground.transform().localPosition = {0.0f, -0.5f, 0.0f};
        ground.AddComponent<engine::BoxCollider2D>().size = {2 * kLevelHalfWidth + 10, 1.0f};
        for (const float x : {-4.0f, 4.0f}) {
            engine::GameObject& character = world.CreateObject("Character");
            character.transform().localPosition = {x, 1.0f, 0.0f};
            auto& body = character.AddComponent<engine::Rigidbody2D>();
            body.fixedRotation = true;
            character.AddComponent<engine::BoxCollider2D>().size = {1.0f, 2.0f};
            auto& head = character.AddComponent<engine::CircleCollider2D>();
            head.offset = {0.0f, 1.0f};
            hits.push_back(&character.AddComponent<Hits>());
        }
        for (int i = 0; i < kBullets; ++i) {
            engine::GameObject& bullet = world.CreateObject("Bullet " + std::to_string(i));
            const float x =
                -kLevelHalfWidth + 2 * kLevelHalfWidth * static_cast<float>(i) / kBullets;
            bullet.transform().localPosition = {x, 0.6f + 0.03f * static_cast<float>(i % 30), 0.0f};
            auto& body = bullet.AddComponent<engine::Rigidbody2D>();
            body.gravityScale = 0.0f;
            body.SetVelocity({i % 2 == 0 ? 40.0f : -40.0f, 0.0f});
            auto& circle = bullet.AddComponent<engine::CircleCollider2D>();
            circle.radius = 0.1f;
            circle.isTrigger = true;
            bullets.push_back(&bullet);
        }
    }

    // Level code, not the step: bullets leaving one side come back in at the other.
    void WrapBullets() {
        for (engine::GameObject* bullet : bullets) {
            engine::Vec3 p = bullet->transform().position();
            if (p.x > kLevelHalfWidth)
                p.x -= 2 * kLevelHalfWidth;
            else if (p.x < -kLevelHalfWidth)
                p.x += 2 * kLevelHalfWidth;
            else
                continue;
            bullet->transform().SetPosition(p);
        }
    }

    long long TotalHits() const {
        long long total = 0;
        for (const Hits* h : hits) total += h->count;
        return total;
    }
};

double Percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    return samples[index];
}

}  // namespace

int main(int argc, char** argv) {
    const int steps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;
    Fight fight;
    engine::PhysicsWorld2D& physics = engine::PhysicsWorld2D::Of(fight.world);
    // The first steps make the bodies, fixtures and contacts; they are not what a step costs.
    for (int i = 0; i < 50; ++i) {
        fight.WrapBullets();
        physics.Step(kStep);
    }

    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(steps));
    const long long hitsBefore = fight.TotalHits();
    std::int64_t allocations = 0;
    for (int i = 0; i < steps; ++i) {
        fight.WrapBullets();
        const std::int64_t allocatedBefore = HeapAllocations();
        const auto start = std::chrono::steady_clock::now();
        physics.Step(kStep);
        const auto end = std::chrono::steady_clock::now();
        allocations += HeapAllocations() - allocatedBefore;
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    const double perStep = 1.0 / static_cast<double>(steps);
    std::printf("%-40s %7s %10s %8s %12s %12s\n", "2D step", "steps", "median us", "p99 us",
                "allocs/step", "enters/step");
    std::printf("%-40s %7d %10.1f %8.1f %12.2f %12.3f\n", "2 characters, 60 bullets in flight",
                steps, Percentile(micros, 0.5), Percentile(micros, 0.99),
                static_cast<double>(allocations) * perStep,
                static_cast<double>(fight.TotalHits() - hitsBefore) * perStep);
    return 0;
}
