// Timed routines: they resume at the right scaled time and end with their component.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameObject.h"
#include "Ref.h"
#include "Time.h"
#include "World.h"

namespace {

// A routine host whose routines are plain functions given by the test.
class Host : public engine::Component {
  public:
    // The routine belongs to this Host: stopping the host's coroutines or destroying the host ends
    // it, wherever the routine function itself was written.
    void Run(engine::Routine routine) { StartCoroutine(std::move(routine)); }
};

// Sets a flag when destroyed, so a test sees whether a routine's frame was released.
struct Sentinel {
    // Written without a null check when the sentinel dies, so the flag must stay valid for as long
    // as the routine's frame can.
    bool* released;
    ~Sentinel() { *released = true; }
};

// The pointers are copied into the coroutine's frame, but what they point to is written only after
// the wait, so the caller's variables must still be alive then.
engine::Routine WaitThenNote(float seconds, long long* resumedInFrame, double* resumedAt) {
    co_await engine::WaitForSeconds{seconds};
    *resumedInFrame = engine::Time::frameCount();
    *resumedAt = engine::Time::time();
}

TEST(Routines, ResumeOnceTheirScaledWaitHasPassed) {
    struct Case {
        const char* what;
        float waitSeconds;
        float timeScale;
        float frameSeconds;
        long long resumeFrame;  // index of the frame in which the routine resumes; -1: never
    };
    // Frame times and scales are exact in binary, so the expected frame is exact too.
    const Case cases[] = {
        {"one second in quarter-second frames", 1.0f, 1.0f, 0.25f, 3},
        {"half speed doubles the wait", 1.0f, 0.5f, 0.25f, 7},
        {"double speed halves it", 1.0f, 2.0f, 0.125f, 3},
        {"a zero wait resumes in the first frame", 0.0f, 1.0f, 0.25f, 0},
        {"paused time never resumes it", 0.5f, 0.0f, 0.25f, -1},
    };
    for (const Case& c : cases) {
        engine::World world;
        // Time is static rather than part of the world, so each case sets its own scale before
        // running frames.
        engine::Time::SetTimeScale(c.timeScale);
        auto& host = world.CreateObject("Host").AddComponent<Host>();
        // Frame 0 is a valid answer (the zero wait resumes there), so -1 stands for "has not
        // resumed".
        long long resumedInFrame = -1;
        double resumedAt = -1.0;
        host.Run(WaitThenNote(c.waitSeconds, &resumedInFrame, &resumedAt));
        // Each frame adds frameSeconds * timeScale. At half speed that is 0.125 s, so 1 s takes
        // eight frames and the routine resumes at index 7. Twenty frames go well past the latest
        // expected resume, which gives the paused case's -1 its meaning.
        for (int i = 0; i < 20; ++i) world.Frame(c.frameSeconds);
        EXPECT_EQ(resumedInFrame, c.resumeFrame) << c.what;
        // The paused case leaves resumedAt at -1, which would fail the comparison with its 0.5 s
        // wait.
        if (c.resumeFrame >= 0) {
            EXPECT_GE(resumedAt, c.waitSeconds) << c.what;
        }
    }
}

engine::Routine Ticker(std::vector<std::string>* seen, bool* released) {
    // A local of the coroutine lives in its frame, so its destructor also runs when the routine is
    // destroyed while suspended, not just when it reaches the end.
    Sentinel sentinel{released};
    seen->push_back("started");
    co_await engine::NextFrame{};
    seen->push_back("next frame");
    co_await engine::WaitUntil{[] { return engine::Time::time() >= 0.5; }};
    seen->push_back("condition met");
    // Far longer than the test runs, so the routine is still suspended here when it is stopped.
    co_await engine::WaitForSeconds{10.0f};
    seen->push_back("never");
}

TEST(Routines, RunToTheirFirstWaitAtOnceThenAwaitFramesAndConditions) {
    engine::World world;
    auto& host = world.CreateObject("Host").AddComponent<Host>();
    std::vector<std::string> seen;
    bool released = false;
    host.Run(Ticker(&seen, &released));
    // No frame has run yet: StartCoroutine itself runs the body up to the first co_await.
    EXPECT_EQ(seen, std::vector<std::string>{"started"});
    world.Frame(0.125f);
    EXPECT_EQ(seen.size(), 1u) << "NextFrame waits for the frame after the one it was set in";
    world.Frame(0.125f);
    EXPECT_EQ(seen.back(), "next frame");
    // Time is now 0.375 s, short of the 0.5 s the condition asks for. The fourth frame brings it
    // to exactly 0.5 s.
    world.Frame(0.125f);
    EXPECT_EQ(seen.size(), 2u);
    world.Frame(0.125f);
    EXPECT_EQ(seen.back(), "condition met");
    host.StopAllCoroutines();
    EXPECT_TRUE(released) << "a stopped routine's frame is released";
}

struct EndCase {
    const char* what;
    // Gets the world, the host's object and the host, so that each case can end the routine at a
    // different level of ownership.
    std::function<void(engine::World&, engine::GameObject&, Host&)> end;
};

TEST(Routines, EndWithTheirComponentAndReleaseTheirFrame) {
    const EndCase cases[] = {
        {"component destroyed",
         [](engine::World& w, engine::GameObject&, Host& h) { w.Destroy(h); }},
        {"object destroyed", [](engine::World& w, engine::GameObject& o, Host&) { w.Destroy(o); }},
        {"parent destroyed", [](engine::World& w, engine::GameObject& o,
                                Host&) { w.Destroy(o.transform().parent()->gameObject()); }},
        {"scene reloaded",
         [](engine::World& w, engine::GameObject&, Host&) { w.LoadScene("Empty"); }},
    };
    for (const EndCase& c : cases) {
        engine::World world;
        world.RegisterScene("Empty", [](engine::World&) {});
        engine::GameObject& parent = world.CreateObject("Parent");
        engine::GameObject& object = world.CreateObject("Host", &parent.transform());
        // This reference dangles once c.end has run, so nothing after that call may touch the
        // host.
        Host& host = object.AddComponent<Host>();
        long long resumedInFrame = -1;
        double resumedAt = -1.0;
        bool released = false;
        // The pointers are parameters rather than captures on purpose. Captures live in the lambda
        // object, a temporary gone at the end of this statement, while parameters are copied into
        // the coroutine's frame and are still there after the wait.
        host.Run([](bool* flag, long long* frame, double* at) -> engine::Routine {
            Sentinel sentinel{flag};
            co_await engine::WaitForSeconds{1.0f};
            *frame = engine::Time::frameCount();
            *at = engine::Time::time();
        }(&released, &resumedInFrame, &resumedAt));

        // Two frames make 0.5 s of the 1 s wait, so the routine is suspended midway when it is
        // ended.
        world.Frame(0.25f);
        world.Frame(0.25f);
        c.end(world, object, host);  // outside a frame, so the destroy happens now
        EXPECT_TRUE(released) << c.what;
        // Another 2 s, well past the wait's end: a routine that had outlived its component would
        // have written its frame number by now.
        for (int i = 0; i < 8; ++i) world.Frame(0.25f);
        EXPECT_EQ(resumedInFrame, -1) << c.what;
    }
}

// Holds a handle to another object and reads it after a wait.
class Watcher : public engine::Component {
  public:
    engine::Ref<engine::GameObject> target;
    engine::Ref<Host> targetHost;
    std::string seen;
    void Start() override { StartCoroutine(LookLater()); }

  private:
    // Both handles are tested after the wait, not before it, because the target can be destroyed
    // while the routine is suspended. A plain reference kept across the co_await could dangle.
    engine::Routine LookLater() {
        co_await engine::WaitForSeconds{0.5f};
        seen = target ? target->name : "gone";
        seen += targetHost ? " host" : " no host";
    }
};

TEST(Routines, AHandleToAnObjectDestroyedDuringTheWaitReadsAsGone) {
    // The false pass is the control: it shows that the handles do read the live target when
    // nothing is destroyed.
    for (const bool destroyTarget : {false, true}) {
        engine::World world;
        engine::GameObject& target = world.CreateObject("Target");
        Host& targetHost = target.AddComponent<Host>();
        Watcher& watcher = world.CreateObject("Watcher").AddComponent<Watcher>();
        watcher.target = target;
        watcher.targetHost = targetHost;
        // The first frame runs Start, which begins the 0.5 s wait. It is over by the third frame,
        // so the destroy below falls inside it.
        world.Frame(0.25f);
        if (destroyTarget) world.Destroy(target);  // its storage is released right away
        world.Frame(0.25f);
        world.Frame(0.25f);
        EXPECT_EQ(watcher.seen, destroyTarget ? "gone no host" : "Target host");
    }
}

// A routine that restarts the countdown it belongs to, as a timer reset does.
class Restarter : public engine::Component {
  public:
    std::vector<std::string> seen;
    void Start() override { StartCoroutine(First()); }

  private:
    engine::Routine First() {
        co_await engine::NextFrame{};
        seen.push_back("first resumed");
        // This stops the running routine too, but its body goes on to the next co_await. Second is
        // started after the stop and so is not covered by it.
        StopAllCoroutines();
        StartCoroutine(Second());
        // The stopped routine suspends here and is not resumed, so the entry below must not
        // appear.
        co_await engine::NextFrame{};
        seen.push_back("first resumed after it was stopped");
    }
    engine::Routine Second() {
        co_await engine::NextFrame{};
        seen.push_back("second resumed");
    }
};

TEST(Routines, StoppingAllFromInsideARoutineKeepsTheOnesStartedAfterwards) {
    engine::World world;
    Restarter& restarter = world.CreateObject("Timer").AddComponent<Restarter>();
    // First resumes in the second frame and starts Second, which resumes in the third. The fourth
    // leaves room for a wrongly kept First to show itself.
    for (int i = 0; i < 4; ++i) world.Frame(0.125f);
    EXPECT_EQ(restarter.seen, (std::vector<std::string>{"first resumed", "second resumed"}));
}

}  // namespace
