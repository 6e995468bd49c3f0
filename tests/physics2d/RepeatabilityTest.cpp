// The same scene and inputs give bit-identical bodies step by step: run after run, and at any
// frame rate, since the inputs act in FixedUpdate and the physics steps at the fixed step.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Ref.h"
#include "Scene2D.h"
#include "Time.h"

namespace {

using engine::Rigidbody2D;
using physics2dtest::Vec2;
using physics2dtest::Vec3;

// Plays a small duel in a fresh world and stores what happened as raw bits and text, so that two
// runs can be compared exactly. RunScene builds the scene, then feeds it frames; inside each fixed
// step the fighters move and fire, bullets log their hits, and a hook appends the state of the
// bodies. The record is shared by reference with the components and the hook, so it must outlive
// the world. The tests then compare whole records, or the steps two records have in common.
struct Record {
    std::vector<std::vector<std::uint32_t>> steps;  // every body's state after each step
    std::vector<std::string> triggers;
};

class Bullet : public engine::Component {
  public:
    Bullet(Record& record, std::string target) : record_(record), target_(std::move(target)) {}
    void OnTriggerEnter2D(engine::GameObject& other) override {
        if (other.name != target_) return;
        // The current step is not recorded yet when this runs, so the number is the count of
        // earlier steps: a hit in the 10th step is labelled 9.
        record_.triggers.push_back(std::to_string(record_.steps.size()) + " " + gameObject().name +
                                   " hit " + other.name);
        gameObject().world().Destroy(gameObject());
    }

  private:
    Record& record_;
    std::string target_;
};

// Walks its character to and fro by moving the transform (turning it to face the way it
// goes), jumps now and then, and fires bullets that it pushes every step.
class Fighter : public engine::Component {
  public:
    Fighter(Record& record, std::string enemy, float facing)
        : record_(record), enemy_(std::move(enemy)), facing_(facing) {}

    void FixedUpdate() override {
        ++step_;
        if (step_ % 40 == 0) facing_ = -facing_;
        // Turn before moving: the distance below is always positive, and the half turn about y is
        // what makes the fighter's own x axis point to world -x.
        transform().SetRotation(engine::Euler(0.0f, facing_ > 0 ? 0.0f : 180.0f, 0.0f));
        transform().Translate(Vec3(4.0f * engine::Time::deltaTime(), 0.0f, 0.0f));
        if (step_ % 60 == 0)
            GetComponent<Rigidbody2D>()->AddForce({0.0f, 400.0f}, engine::ForceMode2D::Impulse);
        // A bullet fired here is already in the list below, so it gets its first push in the same
        // step. The push follows the current facing, so bullets in flight are pushed the other way
        // once the fighter turns.
        if (step_ % 7 == 0) Fire();
        for (const engine::Ref<Rigidbody2D>& bullet : bullets_)
            if (bullet) bullet->AddForce({100.0f * facing_, 0.0f});
    }

  private:
    void Fire() {
        // Starts clear of the fighter's own colliders: they reach 0.5 to the side and the bullet's
        // radius is 0.1, which leaves a gap of 0.2.
        const Vec3 at = transform().position() + Vec3(0.8f * facing_, 0.5f, 0.0f);
        engine::GameObject& bullet = physics2dtest::Place(
            gameObject().world(), gameObject().name + " bullet " + std::to_string(step_), Vec2(at));
        bullet.AddComponent<Bullet>(record_, enemy_);
        bullets_.emplace_back(physics2dtest::AddBody(bullet, 0.0f));
        physics2dtest::AddCircle(bullet, 0.1f, {}, true);
    }

    Record& record_;
    std::string enemy_;
    float facing_;
    int step_ = 0;
    // Entries stay after a bullet is destroyed; the test of each Ref before AddForce skips those.
    std::vector<engine::Ref<Rigidbody2D>> bullets_;
};

void BuildScene(engine::World& world, Record& record) {
    // Centred at -0.5 with height 1, so its top is at y = 0, where the fighters' boxes and the
    // lowest crate start.
    engine::GameObject& ground = physics2dtest::Place(world, "Ground", {0.0f, -0.5f});
    physics2dtest::AddBox(ground, {40.0f, 1.0f});
    for (const auto& [name, enemy, x, facing] :
         {std::tuple("Left", "Right", -3.0f, 1.0f), std::tuple("Right", "Left", 3.0f, -1.0f)}) {
        engine::GameObject& fighter = physics2dtest::Place(world, name, {x, 1.0f});
        Rigidbody2D& body = physics2dtest::AddBody(fighter);
        body.fixedRotation = true;
        // With this mass the jump impulse of 400 adds 10 units per second upwards.
        body.mass = 40.0f;
        physics2dtest::AddBox(fighter, {1.0f, 2.0f});
        physics2dtest::AddCircle(fighter, 0.5f, {0.0f, 1.0f});
        fighter.AddComponent<Fighter>(record, enemy, facing);
    }
    // A leaning stack and a box landing on its corner: turning bodies, contacts, friction.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& crate =
            physics2dtest::Place(world, "Crate " + std::to_string(i), {8.0f + 0.2f * i, 0.5f + i});
        physics2dtest::AddBody(crate);
        physics2dtest::AddBox(crate, {1.0f, 1.0f});
    }
    engine::GameObject& tumbler = physics2dtest::Place(world, "Tumbler", {-8.0f, 4.0f});
    tumbler.transform().SetRotation(engine::Euler(0.0f, 0.0f, 37.0f));
    physics2dtest::AddBody(tumbler);
    physics2dtest::AddBox(tumbler, {1.5f, 0.5f});
}

void AddState(std::vector<std::uint32_t>& out, const Rigidbody2D& body) {
    const Vec2 p = body.position();
    const Vec2 v = body.velocity();
    for (const float value : {p.x, p.y, body.rotation(), v.x, v.y, body.angularVelocity()})
        out.push_back(std::bit_cast<std::uint32_t>(value));
    const Vec3 t = body.transform().position();
    for (const float value : {t.x, t.y, t.z}) out.push_back(std::bit_cast<std::uint32_t>(value));
}

// Runs the scene for `seconds` in frames whose lengths cycle through `frames`.
Record RunScene(const std::vector<float>& frames, float seconds) {
    Record record;
    engine::World world;
    BuildScene(world, record);
    // Added after the physics' own hook, so it runs after each step and its callbacks.
    const engine::HookToken recorder = world.AddFixedStepHook([&](float) {
        std::vector<std::uint32_t> state;
        // The values carry no names, so the order in which the bodies are found is part of what
        // the tests compare.
        for (const Rigidbody2D* body : world.FindObjectsOfType<Rigidbody2D>())
            AddState(state, *body);
        record.steps.push_back(std::move(state));
    });
    float elapsed = 0.0f;
    for (std::size_t i = 0; elapsed < seconds; ++i) {
        // The list must not be empty, as its size is the divisor here.
        const float frame = frames[i % frames.size()];
        world.Frame(frame);
        elapsed += frame;
    }
    return record;
}

TEST(Repeatability, TwoRunsGiveBitIdenticalStates) {
    const Record first = RunScene({1.0f / 60.0f}, 4.0f);
    const Record second = RunScene({1.0f / 60.0f}, 4.0f);
    // Four seconds at a step of 0.02 make 200 steps; one fewer is allowed for rounding in the
    // summed frame times.
    ASSERT_GE(first.steps.size(), 199u);
    ASSERT_GE(first.triggers.size(), 2u) << "bullets reached the other fighter";
    EXPECT_EQ(first.steps.size(), second.steps.size());
    EXPECT_TRUE(first.steps == second.steps);
    EXPECT_EQ(first.triggers, second.triggers);
}

TEST(Repeatability, StatesDoNotDependOnTheFrameRate) {
    const Record steady = RunScene({1.0f / 60.0f}, 4.0f);
    const Record uneven = RunScene({1.0f / 30.0f, 1.0f / 144.0f, 0.05f, 1.0f / 75.0f}, 4.0f);
    // Different frame lengths can end the runs at slightly different times, so just the steps both
    // reached are compared.
    const std::size_t common = std::min(steady.steps.size(), uneven.steps.size());
    ASSERT_GE(common, 195u);
    for (std::size_t step = 0; step < common; ++step)
        ASSERT_TRUE(steady.steps[step] == uneven.steps[step])
            << "first difference after step " << step + 1;
    const auto upTo = [&](const Record& r) {
        std::vector<std::string> early;
        // The number before the space counts earlier steps, so with 200 common steps a label of
        // 199 belongs to the last of them and is kept, while 200 is left out.
        for (const std::string& line : r.triggers)
            if (std::stoul(line) < common) early.push_back(line);
        return early;
    };
    EXPECT_EQ(upTo(steady), upTo(uneven));
}

}  // namespace
