#include "gl/Shaders.h"

namespace engine::gl::shaders {

// Dividing the normal by the squared scale and then applying the model matrix leaves it scaled by
// 1 / scale: with scale (2, 1, 1), (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the
// stretched surface. Its length is not 1, so the fragment stage normalises it. A mat4 attribute
// takes four locations, hence colour at 7.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec2 inUv;
layout(location = 3) in mat4 inModel;   // locations 3..6
layout(location = 7) in vec4 inColor;

uniform mat4 viewProjection;

out vec3 normal;
out vec2 uv;
out vec4 color;

void main() {
    // The inverse transpose of rotation * scale, without inverting a matrix per vertex.
    vec3 scaleSquared = vec3(dot(inModel[0].xyz, inModel[0].xyz),
                             dot(inModel[1].xyz, inModel[1].xyz),
                             dot(inModel[2].xyz, inModel[2].xyz));
    normal = mat3(inModel) * (inNormal / max(scaleSquared, vec3(1e-8)));
    uv = vec2(inUv.x, 1.0 - inUv.y);
    color = inColor;
    gl_Position = viewProjection * inModel * vec4(inPosition, 1.0);
}
)";

// Faces turned away from the light clamp to a diffuse of 0 and keep only the ambient part. Light
// scales rgb alone, so alpha stays that of colour and texture.
const char* const kMeshFragment = R"(#version 330 core
in vec3 normal;
in vec2 uv;
in vec4 color;

uniform sampler2D albedo;
uniform int lit;
uniform vec3 towardLight;  // unit vector from a surface to the light
uniform vec3 lightColor;
uniform vec3 ambientColor;
uniform vec3 towardFill;  // the fill light's, as towardLight
uniform vec3 fillColor;   // black without a fill light

out vec4 fragColor;

void main() {
    vec4 base = color * texture(albedo, uv);
    if (lit == 1) {
        vec3 n = normalize(normal);
        float diffuse = max(dot(n, towardLight), 0.0);
        float fillDiffuse = max(dot(n, towardFill), 0.0);
        base.rgb *= ambientColor + lightColor * diffuse + fillColor * fillDiffuse;
    }
    fragColor = base;
}
)";

// Shape is interpolated like any output, so all corners of a quad must carry the same value. The
// fragment stage adds 0.5 before truncating, so a mode that arrives as 0.9999 still reads as 1.
const char* const kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec4 inColor;
layout(location = 3) in vec4 inShape;

uniform mat4 viewProjection;

out vec2 uv;
out vec4 color;
out vec4 shape;

void main() {
    uv = inUv;
    color = inColor;
    shape = inShape;
    gl_Position = viewProjection * vec4(inPosition, 1.0);
}
)";

// shape.x: 0 picture (unit 0) times colour, 1 glyph coverage (unit 1) times colour,
// 2 round particle, 3 rounded rectangle of size shape.zw pixels with corner radius shape.y
// (uv runs 0..1 across it), 4 the colour alone (the cheapest: large plain panels).
const char* const kQuadFragment = R"(#version 330 core
in vec2 uv;
in vec4 color;
in vec4 shape;

uniform sampler2D picture;
uniform sampler2D glyphs;

out vec4 fragColor;

float roundedBox(vec2 point, vec2 halfSize, float radius) {
    vec2 q = abs(point) - halfSize + vec2(radius);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
    int mode = int(shape.x + 0.5);
    vec4 result = color;
    if (mode == 4) {
        fragColor = result;
        return;
    }
    if (mode == 0) {
        result *= texture(picture, uv);
    } else if (mode == 1) {
        result.a *= texture(glyphs, uv).r;
    } else if (mode == 2) {
        float distance = length(uv - vec2(0.5)) * 2.0;
        result.a *= 1.0 - smoothstep(0.7, 1.0, distance);
    } else {
        vec2 size = shape.zw;
        vec2 point = (uv - vec2(0.5)) * size;
        float radius = min(shape.y, 0.5 * min(size.x, size.y));
        float edge = roundedBox(point, size * 0.5, radius);
        result.a *= clamp(0.5 - edge, 0.0, 1.0);
    }
    if (result.a <= 0.0) discard;
    fragColor = result;
}
)";

}  // namespace engine::gl::shaders
