#include "pool/CueController.h"

#include <algorithm>
#include <cmath>

#include "GameObject.h"
#include "Transform.h"
#include "World.h"
#include "input/Input.h"
#include "log/Log.h"
#include "physics/Colliders.h"
#include "physics/PhysicsWorld3D.h"
#include "pool/AimSweep.h"
#include "pool/CircleRenderer.h"
#include "pool/NetworkCue.h"
#include "pool/PlayKeys.h"
#include "pool/PoolCanvasManager.h"
#include "pool/PoolGameManager.h"
#include "pool/PoolNetworkManager.h"
#include "pool/TableBalls.h"
#include "pool/TableGeometry.h"
#include "render/Camera.h"
#include "render/LineRenderer.h"
#include "render/ShapeObject.h"

namespace Pool {
namespace {

using engine::Vec3;

// The cue's body floats just over the rails, so that it is never hidden under them.
constexpr float kBodyLift = 1.0f;
constexpr float kButtEnd = 2.0f;  // along the root's forward, from the root
constexpr float kJoint = 15.0f;   // where the thick butt meets the thin shaft
constexpr float kTipEnd = 31.0f;  // a ball radius and a little from the cue ball
constexpr float kAimLineWidth = 0.1f;
constexpr float kAimLineHeight = 0.05f;

const engine::Color kShaftColour = engine::Color::Rgb(232, 204, 150);
const engine::Color kButtColour = engine::Color::Rgb(84, 46, 24);
const engine::Color kTipColour = engine::Color::Rgb(70, 120, 210);

// A cylinder along the root's forward, from `from` to `to`.
void AddCuePart(engine::GameObject& parent, const char* name, engine::Color colour, float from,
                float to, float diameter) {
    engine::GameObject& part = engine::CreateShapeObject(
        parent.world(), name, engine::MeshShape::Cylinder, colour, {0.0f, 0.0f, (from + to) / 2.0f},
        {diameter, (to - from) / 2.0f, diameter}, &parent.transform());
    part.transform().localRotation = engine::Euler(90.0f, 0.0f, 0.0f);
}

// Where the pointer's ray meets the plane at `height`, or nothing.
std::optional<Vec3> PointerOnTable(const engine::Vec2& screenPoint, float height) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    if (std::abs(ray.direction.y) < 1e-6f) return std::nullopt;
    const float along = (height - ray.origin.y) / ray.direction.y;
    if (!(along > 0.0f)) return std::nullopt;
    return ray.GetPoint(along);
}

}  // namespace

engine::Template CueTemplate(bool mirrored) {
    return {mirrored ? "NetworkCue" : "Cue", [mirrored](engine::GameObject& root) {
                engine::World& world = root.world();
                engine::GameObject& body = world.CreateObject("CueBody", &root.transform());
                body.transform().localPosition = {0.0f, kBodyLift, 0.0f};
                AddCuePart(body, "Butt", kButtColour, kButtEnd, kJoint, 0.55f);
                AddCuePart(body, "Shaft", kShaftColour, kJoint, kTipEnd - 0.3f, 0.34f);
                AddCuePart(body, "Tip", kTipColour, kTipEnd - 0.3f, kTipEnd, 0.3f);
                // The marker at the tip looks back along the cue: the strike pushes against it.
                engine::GameObject& marker = world.CreateObject("StartLine", &root.transform());
                marker.transform().localPosition = {0.0f, 0.0f, kTipEnd};
                marker.transform().localRotation = engine::Euler(0.0f, 180.0f, 0.0f);
                if (mirrored) {
                    root.AddComponent<NetworkCue>().startLineTrans = &marker;
                    return;
                }
                // A wide handle over the balls, so a finger finds the thin cue.
                auto& handle = root.AddComponent<engine::BoxCollider>();
                handle.isTrigger = true;
                handle.center = {0.0f, kBodyLift + 0.4f, (kButtEnd + kTipEnd) / 2.0f};
                handle.size = {3.0f, 0.6f, kTipEnd - kButtEnd};
                auto& line = root.AddComponent<engine::LineRenderer>();
                line.startWidth = line.endWidth = kAimLineWidth;
                line.startColor = engine::Color{1.0f, 1.0f, 1.0f, 0.85f};
                line.endColor = engine::Color{1.0f, 1.0f, 1.0f, 0.5f};
                line.SetPositionCount(2);
                auto& cue = root.AddComponent<CueController>();
                cue.startLineTrans = &marker;
                cue.body = &body;
                cue.circleRendererPref = AimCircleTemplate();
            }};
}

void CueController::Awake() {
    cue = &gameObject();
    cueLine = GetComponent<engine::LineRenderer>();
    if (cueLine) cueLine->enabled = false;
    const PoolNetworkManager* network = PoolNetworkManager::instance.get();
    const PoolGameManager* game = PoolGameManager::instance.get();
    if (network && network->isHost()) {
        if (game && game->balls) cueBall = game->balls->cueBall;
    } else if (game) {
        cueBall = game->networkCueBall;
    }
}

void CueController::OnDestroy() {
    ClearCircle();
}

void CueController::SetState(const std::string& state) {
    if (state == "idle") {
        currentState = State::idle;
    } else if (state == "aim") {
        SetUpDefaultPosition();
        currentState = State::aim;
    } else if (state == "strike") {
        currentState = State::strike;
    }
}

std::string CueController::GetState() const {
    switch (currentState) {
        case State::idle:
            return "idle";
        case State::aim:
            return "aim";
        case State::strike:
            return "strike";
    }
    return {};
}

void CueController::SetUpDefaultPosition() {
    const engine::GameObject* ball = cueBall.get();
    if (!ball) return;
    const Vec3 at = ball->transform().position();
    engine::Transform& own = transform();
    own.SetPosition({at.x - cueOffset.x, own.position().y, at.z - cueOffset.z});
    // Facing the ball, so the strike runs from the cue through the ball.
    const Vec3 toBall{cueOffset.x, 0.0f, cueOffset.z};
    if (glm::length(toBall) > 1e-6f)
        own.SetRotation(glm::quatLookAtLH(glm::normalize(toBall), engine::kUp));
}

void CueController::DisableEffects() {
    if (cueLine) cueLine->enabled = false;
    if (engine::GameObject* shown = body.get()) shown->SetActive(false);
    ClearCircle();
}

void CueController::EnableEffects() {
    if (cueLine) cueLine->enabled = true;
    if (engine::GameObject* shown = body.get()) shown->SetActive(true);
}

void CueController::ClearCircle() {
    if (engine::GameObject* circle = circleRenderer.get()) gameObject().world().Destroy(*circle);
    circleRenderer.reset();
}

void CueController::Update() {
    const PoolNetworkManager* network = PoolNetworkManager::instance.get();
    if (!network || !network->myTurn) return;
    curRot = transform().rotation();
    if (curRot != lastRot) {
        if (PoolNetworkManager* sender = PoolNetworkManager::instance.get())
            sender->EmitCuePosAndRot(transform().position(), curRot);
    }
    lastRot = curRot;

    switch (currentState) {
        case State::strike: {
            ClearCircle();
            PoolGameManager* game = PoolGameManager::instance.get();
            PoolCanvasManager* screens = PoolCanvasManager::instance.get();
            const float power =
                screens ? PoolCanvasManager::kPowerRest - screens->PowerValue() : 0.0f;
            if (network->isHost()) {
                if (game && game->Strike()) game->PlayPoolBallHitSound(power);
            } else {
                if (screens) screens->ResetPower();
                if (PoolNetworkManager* sender = PoolNetworkManager::instance.get())
                    sender->EmitCueForce(power);
            }
            if (game) game->HideCue();
            currentState = State::idle;
            break;
        }
        case State::aim:
            PlayByKeys();
            Aim();
            break;
        case State::idle:
            DisableEffects();
            break;
    }
}

void CueController::Aim() {
    EnableEffects();
    const engine::GameObject* ball = cueBall.get();
    const engine::GameObject* marker = startLineTrans.get();
    if (!ball || !marker) return;
    radius = Table::kBallRadius * ball->transform().localScale.x;
    // From the cue ball along the strike: the marker's backward direction.
    const Vec3 from = ball->transform().position();
    Vec3 along = -marker->transform().forward();
    along.y = 0.0f;
    const std::optional<AimHit> hit = SweepAim(
        gameObject().world().services().Get<engine::PhysicsWorld3D>(), from, along, radius);
    if (!hit) {
        ClearCircle();  // the line keeps its last points
        return;
    }
    ClearCircle();
    endPosition = hit->centre;
    if (circleRendererPref) {
        circleRenderer = &gameObject().world().Instantiate(
            circleRendererPref, {endPosition.x, kAimCircleHeight, endPosition.z},
            engine::IdentityRotation());
    }
    if (cueLine) {
        cueLine->SetPosition(0, {from.x, kAimLineHeight, from.z});
        cueLine->SetPosition(1, {endPosition.x, kAimLineHeight, endPosition.z});
    }
}

void CueController::PlayByKeys() {
    PoolCanvasManager* screens = PoolCanvasManager::instance.get();
    if (!screens || !screens->KeysAreThePlayers()) return;
    engine::World& world = gameObject().world();
    const CueKeys keys = ReadCueKeys(world.input(), world.time().deltaTime());
    Turn(keys.turnDegrees);
    if (keys.barChange != 0.0f) screens->MovePower(keys.barChange);
    if (keys.strike) screens->ReleasePower();
}

void CueController::Turn(float degrees) {
    const engine::GameObject* ball = cueBall.get();
    if (!ball || !std::isfinite(degrees) || degrees == 0.0f) return;
    engine::Transform& own = transform();
    const Vec3 centre = ball->transform().position();
    const engine::Quat turn = glm::angleAxis(glm::radians(degrees), engine::kUp);
    Vec3 offset = own.position() - centre;
    offset.y = 0.0f;
    const Vec3 turned = turn * offset;
    own.SetPosition({centre.x + turned.x, own.position().y, centre.z + turned.z});
    own.SetRotation(glm::normalize(turn * own.rotation()));
}

void CueController::OnMouseDown(const engine::PointerEventData& /*event*/) {
    dragging_ = true;
}

void CueController::OnMouseDrag(const engine::PointerEventData& event) {
    if (!dragging_) return;
    DragStep({engine::Input::GetAxis("Mouse X"), engine::Input::GetAxis("Mouse Y")},
             event.position);
}

void CueController::OnMouseUp(const engine::PointerEventData& /*event*/) {
    dragging_ = false;
}

void CueController::DragStep(const engine::Vec2& motion, const engine::Vec2& screenPoint) {
    // A hidden cue after its strike stays where it struck.
    if (currentState != State::aim) return;
    const engine::GameObject* marker = startLineTrans.get();
    const std::optional<Vec3> point = PointerOnTable(screenPoint, transform().position().y);
    if (!marker || !point) return;
    // The pointer's motion on the table, whichever way the view is turned.
    Vec3 onTable = motion.x * Vec3(1.0f, 0.0f, 0.0f) + motion.y * Vec3(0.0f, 0.0f, 1.0f);
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Quat view = camera->transform().rotation();
        onTable =
            motion.x * (view * Vec3(1.0f, 0.0f, 0.0f)) + motion.y * (view * Vec3(0.0f, 1.0f, 0.0f));
    }
    const Vec3 at = marker->transform().position();
    float s = 0.0f;
    if (std::abs(onTable.x) > std::abs(onTable.z)) {
        s = point->z < at.z ? -onTable.x : onTable.x;
    } else {
        s = point->x > at.x ? -onTable.z : onTable.z;
    }
    const float dist =
        glm::length(engine::Vec2(point->x - touchMousePos.x, point->z - touchMousePos.z));
    const float angle = s * std::min(0.05f * std::max(300.0f * dist, 1.5f), 6.0f);
    touchMousePos = *point;
    Turn(angle);
}

}  // namespace Pool
