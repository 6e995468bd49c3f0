#include "gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "GameObject.h"
#include "World.h"
#include "gl/TextQuads.h"
#include "render/Camera.h"
#include "render/Font.h"
#include "render/Light.h"
#include "render/LineRenderer.h"
#include "render/MeshRenderer.h"
#include "render/ParticleBurst.h"
#include "render/SpriteRenderer.h"
#include "render/TextMesh.h"

namespace engine::gl {
namespace {

// 3D text is rasterised at one size and scaled in the world.
constexpr int kTextMeshPixels = 48;

glm::vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
glm::vec3 ToVec3(const Color& c, float scale = 1.0f) {
    return glm::vec3(c.r, c.g, c.b) * scale;
}

LightSetup FindLight(const World& world) {
    LightSetup setup;
    bool key = false;
    bool fill = false;
    for (const Light* light : world.FindObjectsOfType<Light>()) {
        if (!light->enabled) continue;
        const glm::vec3 toward = -glm::normalize(light->transform().forward());
        if (light->fill && !fill) {
            setup.towardFill = toward;
            setup.fillColor = ToVec3(light->color, light->intensity);
            fill = true;
        } else if (!light->fill && !key) {
            setup.towardLight = toward;
            setup.color = ToVec3(light->color, light->intensity);
            setup.ambient = ToVec3(light->ambient);
            key = true;
        }
        if (key && fill) break;
    }
    return setup;
}

// Round shapes smaller than this on screen (radius in pixels) are drawn with fewer triangles.
constexpr float kLowDetailPixels = 20.0f;

// The first three columns of the model matrix are as long as the scale on each axis, whatever the
// rotation, and the largest is used. Scale (1, 3, 2) gives 3 for a cylinder and 1.5 for a shape
// that is not tall.
float BoundingRadius(MeshShape shape, const glm::mat4& model) {
    const float scale =
        std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                  glm::length(glm::vec3(model[2]))});
    const bool tall = shape == MeshShape::Capsule || shape == MeshShape::Cylinder;
    return (tall ? 1.0f : 0.5f) * scale;
}

// Screen pixels that one world unit covers at `depth` in front of the camera.
float PixelsPerUnit(const Camera& camera, float depth, int frameHeight) {
    // The result is half the frame in pixels over half the visible height in world units. With 720
    // rows, an orthographicSize of 5 gives 360 / 5 = 72; a 90 degree field of view at depth 10
    // gives 360 / (1 * 10) = 36.
    const float halfHeight = static_cast<float>(frameHeight) * 0.5f;
    if (camera.projection == Camera::Projection::Orthographic) {
        return halfHeight / std::max(camera.orthographicSize, 1e-4f);
    }
    if (depth <= 0.0f) return 1e9f;  // at or behind the eye: treat as large
    return halfHeight / (std::tan(glm::radians(camera.fieldOfView) * 0.5f) * depth);
}

}  // namespace

SceneRenderer::SceneRenderer(FrameStats& stats, TextureCache& textures, GlyphAtlas& atlas,
                             TextLayoutCache& layouts, QuadBatch& quads)
    : stats_(stats),
      textures_(textures),
      atlas_(atlas),
      layouts_(layouts),
      quads_(quads),
      meshes_(stats, textures) {}

bool SceneRenderer::Render(const World& world, int width, int height) {
    std::vector<Camera*> cameras = world.FindObjectsOfType<Camera>();
    // Disabled cameras go before the test for empty, so a world whose cameras are all off also
    // returns false.
    std::erase_if(cameras, [](const Camera* camera) { return !camera->enabled; });
    if (cameras.empty()) return false;
    // Lower depth is drawn first and ends up beneath. Stable sorting keeps cameras of equal depth
    // in the order the world lists them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    if (!cameras.front()->clearColor) {
        // Nothing would clear the last frame away otherwise.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const Camera* camera : cameras) RenderCamera(world, *camera, aspect, height);
    return true;
}

void SceneRenderer::RenderCamera(const World& world, const Camera& camera, float aspect,
                                 int height) {
    if (camera.clearColor) {
        const Color& background = camera.backgroundColor;
        glClearColor(background.r, background.g, background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Keeping the colour lays this camera's view over the earlier ones, while fresh depth
        // stops their meshes from hiding its own.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    const glm::mat4 viewProjection = camera.projectionMatrix(aspect) * camera.worldToCameraMatrix();

    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so of two surfaces at the same depth the one drawn later shows.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    meshes_.Clear();
    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 viewAxis = camera.transform().forward();
    for (const MeshRenderer* mesh : world.FindObjectsOfType<MeshRenderer>()) {
        if (!mesh->enabled) continue;
        const glm::mat4 model = mesh->transform().localToWorldMatrix();
        const float radius = BoundingRadius(mesh->shape, model);
        // Measured along the view axis rather than straight to the eye, because perspective
        // shrinks things by this distance.
        const float depth = glm::dot(glm::vec3(model[3]) - eye, viewAxis);
        // A radius of 0.5 at 36 pixels per unit covers 18 pixels, under the limit of 20, so it
        // takes the simpler mesh; at 72 per unit it covers 36 and keeps full detail.
        const bool lowDetail = radius * PixelsPerUnit(camera, depth, height) < kLowDetailPixels;
        meshes_.Add(mesh->shape, mesh->material, model, lowDetail);
    }
    meshes_.Draw(viewProjection, FindLight(world));

    // Flat things blend over the meshes and never hide each other by depth.
    glDepthMask(GL_FALSE);
    // Depth testing is still on, so meshes in front hide these quads. Among the quads it is the
    // order of adding that counts, which puts particles last.
    quads_.Begin(viewProjection, atlas_.texture());
    AddSprites(world);
    AddLines(world, camera);
    AddTextMeshes(world, camera);
    AddParticles(world, camera);
    quads_.Flush();
    // glClear obeys the depth mask, so leaving it off would make the next camera's depth clear do
    // nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::AddSprites(const World& world) {
    sortedSprites_.clear();
    for (const SpriteRenderer* sprite : world.FindObjectsOfType<SpriteRenderer>()) {
        if (sprite->enabled) sortedSprites_.push_back(sprite);
    }
    // By order, then the farthest first so nearer sprites cover it.
    std::stable_sort(sortedSprites_.begin(), sortedSprites_.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) {
                         if (a->sortingOrder != b->sortingOrder)
                             return a->sortingOrder < b->sortingOrder;
                         // Larger z counts as farther, which fits a camera looking along +z; the
                         // camera itself is not consulted.
                         return a->transform().position().z > b->transform().position().z;
                     });
    for (const SpriteRenderer* sprite : sortedSprites_) {
        const glm::mat4 model = sprite->transform().localToWorldMatrix();
        const glm::vec2 half = sprite->WorldSize() * 0.5f;
        auto corner = [&](float x, float y) { return glm::vec3(model * glm::vec4(x, y, 0, 1)); };
        glm::vec2 uvMin(0.0f);
        glm::vec2 uvMax(1.0f);
        // Swapping the ends of the uv range mirrors the picture while the corners stay where they
        // are.
        if (sprite->flipX) std::swap(uvMin.x, uvMax.x);
        if (sprite->flipY) std::swap(uvMin.y, uvMax.y);
        // Corners run top left, top right, bottom right, bottom left, the same order AddTextQuads
        // uses.
        quads_.Add({corner(-half.x, half.y), corner(half.x, half.y), corner(half.x, -half.y),
                    corner(-half.x, -half.y)},
                   uvMin, uvMax, ToVec4(sprite->color), QuadFill::Picture,
                   textures_.Get(sprite->sprite));
    }
}

void SceneRenderer::AddLines(const World& world, const Camera& camera) {
    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 viewAxis = camera.transform().forward();
    const bool orthographic = camera.projection == Camera::Projection::Orthographic;
    // White times the line's colour is that colour, so lines can use the same picture fill as
    // sprites.
    const GLuint white = textures_.White();
    for (const LineRenderer* line : world.FindObjectsOfType<LineRenderer>()) {
        if (!line->enabled || line->positionCount() < 2) continue;
        const glm::mat4 model =
            line->useWorldSpace ? glm::mat4(1.0f) : line->transform().localToWorldMatrix();
        const int points = line->positionCount();
        // A loop has one segment more than an open line: 4 points give 3 segments open and 4
        // looped, the last running from point 3 to point (3 + 1) % 4 = 0.
        const int segments = line->loop ? points : points - 1;
        for (int i = 0; i < segments; ++i) {
            const glm::vec3 from = glm::vec3(model * glm::vec4(line->GetPosition(i), 1.0f));
            const glm::vec3 to =
                glm::vec3(model * glm::vec4(line->GetPosition((i + 1) % points), 1.0f));
            const glm::vec3 along = to - from;
            // The limit is on the squared length, so segments shorter than a millionth of a unit
            // are dropped; they have no usable direction.
            if (glm::dot(along, along) < 1e-12f) continue;
            const glm::vec3 middle = (from + to) * 0.5f;
            const glm::vec3 toCamera = orthographic ? -viewAxis : eye - middle;
            // At right angles to both the segment and the line of sight, so the flat ribbon turns
            // its full width to the viewer. Orthographic sight lines are parallel, hence one
            // direction serves every segment there.
            glm::vec3 side = glm::cross(along, toCamera);
            const float sideLength = glm::length(side);
            if (sideLength < 1e-6f) continue;  // pointing straight at the camera
            side /= sideLength;
            // One segment's t1 is the next one's t0, so widths meet at the joints. Colour is
            // constant per quad, taken at its middle: segment 1 of 4 spans 0.25 to 0.5 and is
            // coloured for 0.375.
            const float t0 = static_cast<float>(i) / static_cast<float>(segments);
            const float t1 = static_cast<float>(i + 1) / static_cast<float>(segments);
            const float w0 = 0.5f * (line->startWidth + (line->endWidth - line->startWidth) * t0);
            const float w1 = 0.5f * (line->startWidth + (line->endWidth - line->startWidth) * t1);
            const Color color = Lerp(line->startColor, line->endColor, (t0 + t1) * 0.5f);
            quads_.Add({from - side * w0, to - side * w1, to + side * w1, from + side * w0},
                       glm::vec2(0.0f), glm::vec2(1.0f), ToVec4(color), QuadFill::Picture, white);
        }
    }
}

void SceneRenderer::AddTextMeshes(const World& world, const Camera& camera) {
    const Font& font = Font::Default();
    const glm::quat cameraRotation = camera.transform().rotation();
    for (const TextMesh* label : world.FindObjectsOfType<TextMesh>()) {
        if (!label->enabled || label->text.empty()) continue;
        // The reference lasts only until the next Get, so it is used up within this pass of the
        // loop.
        const TextLayout& layout = layouts_.Get(font, label->text, kTextMeshPixels, 0.0f);
        const glm::quat facing = label->faceCamera ? cameraRotation : label->transform().rotation();
        const glm::vec3 scale = label->transform().lossyScale();
        // One line of text becomes characterSize times the vertical scale in world units, and the
        // same factor serves both axes to keep letter proportions. Size 1, scale 2 and lineHeight
        // 50 give 0.04 units per pixel.
        const float worldPerPixel = label->characterSize * std::abs(scale.y) / layout.lineHeight;
        TextPlacement placement;
        placement.right = facing * kRight * worldPerPixel;
        placement.down = -(facing * kUp) * worldPerPixel;
        // Stepping back half the block along right and down centres the text on the transform's
        // position.
        placement.origin = label->transform().position() -
                           placement.right * (layout.size.x * 0.5f) -
                           placement.down * (layout.size.y * 0.5f);
        placement.alignment = 0.5f;
        placement.blockWidth = layout.size.x;
        AddTextQuads(quads_, atlas_, font, layout, kTextMeshPixels, placement,
                     ToVec4(label->color));
    }
}

void SceneRenderer::AddParticles(const World& world, const Camera& camera) {
    // The camera's own axes keep each quad parallel to the image plane, and they are the same for
    // all particles, so they are worked out once.
    const glm::quat rotation = camera.transform().rotation();
    const glm::vec3 right = rotation * kRight;
    const glm::vec3 up = rotation * kUp;
    for (const ParticleBurst* burst : world.FindObjectsOfType<ParticleBurst>()) {
        if (!burst->enabled) continue;
        for (const ParticleBurst::Particle& particle : burst->particles()) {
            const float half = burst->SizeAt(particle.age) * 0.5f;
            const glm::vec3 r = right * half;
            const glm::vec3 u = up * half;
            const glm::vec3& p = particle.position;
            // The round fill measures distance from uv (0.5, 0.5), so each quad must span the full
            // 0 to 1 range.
            quads_.Add({p - r + u, p + r + u, p + r - u, p - r - u}, glm::vec2(0.0f),
                       glm::vec2(1.0f), ToVec4(burst->ColorAt(particle.age)),
                       QuadFill::RoundParticle);
        }
    }
}

}  // namespace engine::gl
