#include "gl/MeshBatch.h"

#include "gl/Shaders.h"

namespace engine::gl {
namespace {

// Each shape's enum value indexes the mesh arrays, so the values must stay below kShapeCount. A
// shape left out of this list would have a null mesh, which MeshFor dereferences.
constexpr MeshShape kShapes[] = {MeshShape::Box,      MeshShape::Sphere, MeshShape::Capsule,
                                 MeshShape::Cylinder, MeshShape::Plane,  MeshShape::Quad};

}  // namespace

MeshBatch::MeshBatch(FrameStats& stats, TextureCache& textures)
    : stats_(stats),
      textures_(textures),
      program_("mesh", shaders::kMeshVertex, shaders::kMeshFragment),
      viewProjectionLocation_(program_.Uniform("viewProjection")),
      litLocation_(program_.Uniform("lit")),
      towardLightLocation_(program_.Uniform("towardLight")),
      lightColorLocation_(program_.Uniform("lightColor")),
      ambientLocation_(program_.Uniform("ambientColor")),
      towardFillLocation_(program_.Uniform("towardFill")),
      fillColorLocation_(program_.Uniform("fillColor")),
      instanceBuffer_(MakeBuffer()) {
    program_.Use();
    program_.Set(program_.Uniform("albedo"), 0);
    for (MeshShape shape : kShapes) {
        const auto index = static_cast<std::size_t>(shape);
        meshes_[index] = std::make_unique<GpuMesh>(MakeMesh(shape), instanceBuffer_.get());
        lowDetailMeshes_[index] =
            std::make_unique<GpuMesh>(MakeLowDetailMesh(shape), instanceBuffer_.get());
    }
}

void MeshBatch::Clear() {
    for (Group& group : groups_) {
        // clear keeps the vector's capacity for the next frame, while resetting the texture gives
        // up this group's share in the picture.
        group.instances.clear();
        group.texture.reset();
    }
    instanceCount_ = 0;
}

const GpuMesh& MeshBatch::MeshFor(MeshShape shape, bool lowDetail) const {
    const auto index = static_cast<std::size_t>(shape);
    return lowDetail ? *lowDetailMeshes_[index] : *meshes_[index];
}

void MeshBatch::Add(MeshShape shape, const Material& material, const glm::mat4& model,
                    bool lowDetail) {
    const bool transparent = material.color.a < 1.0f;
    Group* target = nullptr;
    Group* unused = nullptr;
    for (Group& group : groups_) {
        // An empty group still carries the settings of its last use, so it must not be matched by
        // them. The first one is only noted, as a matching group may follow.
        if (group.instances.empty()) {
            if (unused == nullptr) unused = &group;
            continue;
        }
        if (group.shape == shape && group.lowDetail == lowDetail &&
            group.texture == material.texture && group.lit == material.lit &&
            group.transparent == transparent) {
            target = &group;
            break;
        }
    }
    if (target == nullptr) {
        // Growing the vector may move every group, so pointers into it are taken afresh from
        // emplace_back and not kept between calls.
        target = unused != nullptr ? unused : &groups_.emplace_back();
        target->shape = shape;
        target->lowDetail = lowDetail;
        target->texture = material.texture;
        target->lit = material.lit;
        target->transparent = transparent;
    }
    const Color& c = material.color;
    target->instances.push_back({model, glm::vec4(c.r, c.g, c.b, c.a)});
    ++instanceCount_;
}

void MeshBatch::Draw(const glm::mat4& viewProjection, const LightSetup& light) {
    if (instanceCount_ == 0) return;
    upload_.clear();
    for (bool transparent : {false, true}) {
        for (const Group& group : groups_) {
            if (group.transparent != transparent) continue;
            upload_.insert(upload_.end(), group.instances.begin(), group.instances.end());
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
    const auto bytes = upload_.size() * sizeof(MeshInstance);
    if (upload_.size() > instanceCapacity_) instanceCapacity_ = upload_.size() * 2;
    // Orphaning the old storage lets the driver keep drawing last frame's instances.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(MeshInstance)),
                 nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload_.data());

    program_.Use();
    program_.Set(viewProjectionLocation_, viewProjection);
    program_.Set(towardLightLocation_, light.towardLight);
    program_.Set(lightColorLocation_, light.color);
    program_.Set(ambientLocation_, light.ambient);
    program_.Set(towardFillLocation_, light.towardFill);
    program_.Set(fillColorLocation_, light.fillColor);

    // Opaque surfaces need no blending, which saves work on every covered pixel.
    int firstInstance = 0;
    glDisable(GL_BLEND);
    DrawGroups(false, firstInstance);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    DrawGroups(true, firstInstance);
    glDepthMask(GL_TRUE);
    stats_.meshInstances += instanceCount_;
}

void MeshBatch::DrawGroups(bool transparent, int& firstInstance) {
    for (const Group& group : groups_) {
        if (group.transparent != transparent || group.instances.empty()) continue;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(group.texture));
        program_.Set(litLocation_, group.lit ? 1 : 0);
        const auto count = static_cast<int>(group.instances.size());
        MeshFor(group.shape, group.lowDetail).DrawInstances(firstInstance, count);
        // Skipped groups add nothing here, and the count carries over from the opaque pass to the
        // transparent one.
        firstInstance += count;
        ++stats_.drawCalls;
    }
}

}  // namespace engine::gl
