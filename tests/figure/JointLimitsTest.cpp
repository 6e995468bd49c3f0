// The human joint limits as the ragdoll measures and enforces them: how far a turn lies past a
// hinge's range or a cone's ellipse and twist, and the nearest turn inside.
#include <gtest/gtest.h>

#include "figure/JointLimits.h"
#include "figure/Pose.h"

namespace {

using engine::JointKind;
using engine::JointLimits;
using engine::Quat;

// Feeds known turns to DegreesPastLimits and ClampIntoLimits and compares the results in degrees.
// Two sample joints serve both tests: this hinge, which bends from 0 to 150 about the pitch axis,
// and a cone with separate swing and twist limits. The second test also measures each clamped turn
// again, so both functions must agree on where a limit lies.
JointLimits Knee() {
    JointLimits l;
    l.kind = JointKind::Hinge;
    l.lowerLimit = 0.0f;
    l.upperLimit = 150.0f;
    return l;
}

// The limits hold to both sides of rest: a forward swing of -80 lies 80 - 75 = 5 past swingX, and
// a yaw of -35 lies 35 - 25 = 10 past the twist.
JointLimits Hip() {
    JointLimits l;
    l.kind = JointKind::ConeTwist;
    l.swingX = 75.0f;
    l.swingZ = 40.0f;
    l.twist = 25.0f;
    return l;
}

struct LimitCase {
    const char* what;
    JointLimits limits;
    Quat turn;
    float past;  // degrees
};

TEST(JointLimits, ATurnIsMeasuredAgainstTheHingeRangeAndTheConeEllipse) {
    const LimitCase cases[] = {
        {"knee at rest", Knee(), engine::IdentityRotation(), 0.0f},
        {"knee bent", Knee(), engine::Pitch(120.0f), 0.0f},
        {"knee bent forwards", Knee(), engine::Pitch(-30.0f), 30.0f},
        {"knee folded too far", Knee(), engine::Pitch(165.0f), 15.0f},
        {"knee turned off its axis", Knee(), engine::Pitch(60.0f) * engine::Yaw(12.0f), 12.0f},
        {"hip swung forwards, inside", Hip(), engine::SwingForward(70.0f), 0.0f},
        {"hip swung forwards, past", Hip(), engine::SwingForward(85.0f), 10.0f},
        {"hip swung backwards, past", Hip(), engine::SwingForward(-80.0f), 5.0f},
        {"hip swung sideways, past the narrow axis", Hip(), engine::Roll(55.0f), 15.0f},
        {"hip twisted", Hip(), engine::Yaw(-35.0f), 10.0f},
        {"hip swung and twisted, inside", Hip(), engine::SwingForward(40.0f) * engine::Yaw(20.0f),
         0.0f},
    };
    // A hinge allows no turn off its axis: for the knee at pitch 60 and yaw 12 the bend is in
    // range, yet all 12 degrees count as past.
    for (const LimitCase& c : cases)
        EXPECT_NEAR(engine::DegreesPastLimits(c.turn, c.limits), c.past, 0.05f) << c.what;
    // Between the two swing axes the cone is an ellipse: at 45 degrees its reach is
    // 1/sqrt((cos/75)^2 + (sin/40)^2) = 49.9 degrees.
    const Quat diagonal = engine::AngleAxis(55.0f, glm::normalize(engine::Vec3(1, 0, 1)));
    EXPECT_NEAR(engine::DegreesPastLimits(diagonal, Hip()), 55.0f - 49.92f, 0.1f);
}

TEST(JointLimits, ClampingKeepsATurnInsideAndMovesOneOutsideOntoTheLimitItCrossed) {
    const Quat inside = engine::SwingForward(30.0f) * engine::Yaw(10.0f);
    EXPECT_LT(engine::DegreesBetween(engine::ClampIntoLimits(inside, Hip()), inside), 0.01f);
    struct Case {
        JointLimits limits;
        Quat turn;
        Quat expected;
    };
    const Case cases[] = {
        {Knee(), engine::Pitch(170.0f), engine::Pitch(150.0f)},
        {Knee(), engine::Pitch(-20.0f), engine::IdentityRotation()},
        {Knee(), engine::Pitch(40.0f) * engine::Roll(10.0f), engine::Pitch(40.0f)},
        {Hip(), engine::SwingForward(100.0f), engine::SwingForward(75.0f)},
        {Hip(), engine::Yaw(60.0f), engine::Yaw(25.0f)},
        {Hip(), engine::Roll(-50.0f) * engine::Yaw(-40.0f),
         engine::Roll(-40.0f) * engine::Yaw(-25.0f)},
    };
    // Swing and twist are cut separately: roll -50 with yaw -40 becomes roll -40 with yaw -25. The
    // knee keeps its bend of 40 and loses the roll.
    for (const Case& c : cases) {
        const Quat clamped = engine::ClampIntoLimits(c.turn, c.limits);
        EXPECT_LT(engine::DegreesBetween(clamped, c.expected), 0.05f);
        EXPECT_LT(engine::DegreesPastLimits(clamped, c.limits), 0.05f);
    }
}

}  // namespace
