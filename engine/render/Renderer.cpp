/*
 * Draws a world and its interface through OpenGL 3.3. Init builds the shader programs and vertex
 * layouts and must succeed before anything is drawn. Each Render call walks the world once into a
 * Frame, refreshes the merged static meshes, culls, then runs its passes in a fixed order that
 * ends with motion blur and the interface. What lasts between frames (programs, buffers, batches,
 * cached meshes, pictures) sits in Impl, which frees it on destruction, so the context must still
 * be current then. The interface can also be drawn without a world.
 */
#include "engine/render/Renderer.h"

#include "engine/platform/Console.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelPicture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Font.h"

#include <stb_image_write.h>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

namespace vq {

namespace {

// ---- shaders ----------------------------------------------------------------------------------

constexpr const char* sceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uLightViewProj;
uniform vec2 uUvScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvScale;
    vColor = aColor;
    vShadow = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Light is ambient tinted by the sky, plus the sun times its shadow, plus up to eight lights. A
// light fades with the square of what is left of its range: halfway out it gives 0.25. The shadow
// averages nine comparisons, so six lit ones give about 0.67, and a point outside the map counts
// as lit. Fog from 60 to 400 reaches 0.5 at a distance of 230. uPattern receives the integer value
// of the look's pattern, so the branches must keep the enum's numbering; 0 leaves the base colour
// plain.
constexpr const char* sceneFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform vec4 uTint;
uniform int uPattern;
uniform vec4 uPatternColor;
uniform vec2 uOffset;
uniform vec3 uEmission;
uniform vec3 uSunDir;     // towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uSkyTop;
uniform vec3 uSkyBottom;
uniform sampler2DShadow uShadowMap;
uniform int uShadowOn;
uniform float uShadowTexel;
uniform int uLightCount;
uniform vec3 uLightPos[8];
uniform vec3 uLightColor[8];
uniform vec3 uLightDir[8];
uniform vec3 uLightParams[8]; // range, cos outer, cos inner (outer -2: a point light)
uniform vec3 uCamPos;
uniform vec4 uFog;            // start, end, on
uniform vec3 uFogColor;
out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float pattern(vec2 uv) {
    if (uPattern == 1) { vec2 c = floor(uv); return mod(c.x + c.y, 2.0); }
    if (uPattern == 2) { return step(0.5, fract(uv.x)); }
    if (uPattern == 3) { vec2 f = abs(fract(uv) - 0.5); return step(0.44, max(f.x, f.y)); }
    if (uPattern == 4) { vec2 f = fract(uv); float t = f.y + 0.8 * abs(f.x - 0.5); return step(0.45, t) * step(t, 0.75); }
    if (uPattern == 5) { return hash(mod(floor(uv * 4.0), 1024.0)); } // repeats every patternRepeat
    if (uPattern == 6) { return step(0.5, fract(uv.x + uv.y)); }
    return 0.0;
}

float shadowAt(vec3 n) {
    if (uShadowOn == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float bias = max(0.0015 * (1.0 - dot(n, uSunDir)), 0.0005);
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - bias));
    return lit / 9.0;
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec4 base = vColor * uTint;
    base.rgb = mix(base.rgb, uPatternColor.rgb, pattern(vUv + uOffset) * uPatternColor.a);
    float sun = max(dot(n, uSunDir), 0.0) * shadowAt(n);
    vec3 sky = mix(uSkyBottom, uSkyTop, n.y * 0.5 + 0.5);
    vec3 light = uAmbient * sky * 1.6 + uSunColor * sun;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 d = uLightPos[i] - vWorld;
        float dist = length(d);
        vec3 l = d / max(dist, 1e-4);
        float fall = clamp(1.0 - dist / uLightParams[i].x, 0.0, 1.0);
        fall *= fall;
        if (uLightParams[i].y > -1.5) {
            float c = dot(-l, uLightDir[i]);
            fall *= smoothstep(uLightParams[i].y, uLightParams[i].z, c);
        }
        light += uLightColor[i] * max(dot(n, l), 0.0) * fall;
    }
    vec3 colour = base.rgb * light + uEmission;
    if (uFog.z > 0.5) {
        float f = clamp((length(vWorld - uCamPos) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
        colour = mix(colour, uFogColor, f);
    }
    fragColor = vec4(colour, base.a);
}
)";

// Shares attribute 0 with the scene shader, so the same vertex arrays serve both programs. The
// matrix is the one the scene pass later uses to look up shadows; the two must agree.
constexpr const char* depthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uLightViewProj;
uniform mat4 uModel;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0); }
)";

// Writes no colour, because the shadow framebuffer has none; depth is stored by the fixed depth
// test.
constexpr const char* depthFragment = R"(#version 330 core
void main() {}
)";

// One triangle larger than the screen, built from the vertex number alone: corners (-1,-1), (3,-1)
// and (-1,3). Clipped to the screen it covers every pixel, with vNdc running from -1 to 1. The
// depth of 0.9999 lies just in front of the cleared value 1. The blend program uses this stage
// too.
constexpr const char* skyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

// Finds the view ray of a pixel by taking its near and far points back through the inverse matrix
// and subtracting them. The height of the ray picks the gradient: 0 is the horizon, 1 straight up,
// -1 straight down. The two powers of the sun term draw a small bright disc and a wide faint glow;
// a black sun colour removes both.
constexpr const char* skyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec4 near = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    float y = dir.y;
    vec3 c = y > 0.0 ? mix(uSkyHorizon, uSkyTop, pow(y, 0.6)) : mix(uSkyHorizon, uSkyBottom, pow(-y, 0.5));
    float s = max(dot(dir, uSunDir), 0.0);
    c += uSunColor * (pow(s, 800.0) * 2.0 + pow(s, 12.0) * 0.15);
    fragColor = vec4(c, 1.0);
}
)";

// The quads arrive already turned to the camera and in world space, so the projection is all that
// is left. The corner, from -1 to 1, goes on for the round falloff.
constexpr const char* particleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Makes a round soft spot out of a square: brightness falls from 1 at the centre to 0 at radius 1,
// and the corners at 1.41 stay black. Halfway out with an alpha of 0.8 the colour is scaled by
// 0.4. The output alpha is 0, so additive blending leaves the target's alpha as it was.
constexpr const char* particleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = clamp(1.0 - r, 0.0, 1.0);
    fragColor = vec4(vColor.rgb * a * vColor.a, 0.0);
}
)";

// Positions are pixels with the origin at the bottom left: x 640 on a screen 1280 wide lands at 0,
// the middle. The kind travels as a float, so 0.5 is added before truncating, and it is passed on
// flat because it must not be interpolated.
constexpr const char* uiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aLocalHalf;
layout(location = 4) in vec4 aParams;  // radius, ring, fill method, fill amount
layout(location = 5) in vec4 aClip;    // x0, y0, x1, y1
layout(location = 6) in float aKind;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vLocalHalf;
out vec4 vParams;
out vec4 vClip;
flat out int vKind;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocalHalf = aLocalHalf;
    vParams = aParams;
    vClip = aClip;
    vKind = int(aKind + 0.5);
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are signed distances in pixels, turned into coverage by 0.5 - d, so an edge is smoothed
// over one pixel. A ring of 2 gives 0.5 at depth 2 and nothing at depth 3. A fill runs left to
// right, bottom to top, or clockwise from the top, where a point to the right is at 0.25. Kind 7
// has to be tested before the icons (2 and up). Its colour is divided by alpha because the blend
// multiplies by alpha again: stored (0.5, 0, 0, 0.5) becomes full red at half opacity.
constexpr const char* uiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vLocalHalf;
in vec4 vParams;
in vec4 vClip;
flat in int vKind;
uniform sampler2D uAtlas;
uniform sampler2D uPicture;
uniform vec2 uOrigin;
out vec4 fragColor;

float sdBox(vec2 p, vec2 b) { vec2 d = abs(p) - b; return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0); }
float sdTriangle(vec2 p, float r) { // equilateral, pointing up
    const float k = 1.7320508;
    p.x = abs(p.x) - r;
    p.y = p.y + r / k;
    if (p.x + k * p.y > 0.0) p = vec2(p.x - k * p.y, -k * p.x - p.y) / 2.0;
    p.x -= clamp(p.x, -2.0 * r, 0.0);
    return -length(p) * sign(p.y);
}
float sdStar(vec2 p, float r, float rf) { // five points, one up
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float icon(int kind, vec2 p, float r) {
    if (kind == 2) return sdStar(p, r * 0.95, 0.45);
    if (kind == 3) return sdTriangle(vec2(-p.y, p.x) + vec2(0.0, 0.1 * r), r * 0.72);
    if (kind == 4) return sdTriangle(vec2(p.y, -p.x) + vec2(0.0, 0.1 * r), r * 0.72);
    if (kind == 5) return min(sdBox(p - vec2(0.32 * r, 0.0), vec2(0.14 * r, 0.6 * r)), sdBox(p + vec2(0.32 * r, 0.0), vec2(0.14 * r, 0.6 * r)));
    vec2 q = vec2(p.x + p.y, p.y - p.x) * 0.70710678;
    return min(sdBox(q, vec2(0.75 * r, 0.13 * r)), sdBox(q, vec2(0.13 * r, 0.75 * r)));
}

void main() {
    vec2 frag = gl_FragCoord.xy - uOrigin;
    if (frag.x < vClip.x || frag.y < vClip.y || frag.x > vClip.z || frag.y > vClip.w) discard;
    float alpha = 1.0;
    if (vKind == 1) {
        alpha = texture(uAtlas, vUv).r;
    } else if (vKind == 7) {
        // A model's picture holds premultiplied colour over a transparent ground.
        vec4 t = texture(uPicture, vUv);
        fragColor = vec4(t.rgb / max(t.a, 1e-4) * vColor.rgb, t.a * vColor.a);
        return;
    } else if (vKind >= 2) {
        alpha = clamp(0.5 - icon(vKind, vLocalHalf.xy, min(vLocalHalf.z, vLocalHalf.w)), 0.0, 1.0);
    } else {
        vec2 local = vLocalHalf.xy;
        vec2 half_ = vLocalHalf.zw;
        float radius = vParams.x;
        vec2 q = abs(local) - (half_ - vec2(radius));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        alpha = clamp(0.5 - d, 0.0, 1.0);
        if (vParams.y > 0.0) alpha *= clamp(0.5 + d + vParams.y, 0.0, 1.0);
        float t = 0.0;
        int method = int(vParams.z + 0.5);
        if (method == 0) t = (local.x + half_.x) / max(2.0 * half_.x, 1e-4);
        else if (method == 1) t = (local.y + half_.y) / max(2.0 * half_.y, 1e-4);
        else t = fract(atan(local.x, local.y) / 6.2831853 + 1.0);
        if (vParams.w < 1.0 && t > vParams.w) discard;
    }
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

// Returns 0 on failure, with the driver's message added to `log`, so one log can collect the
// errors of several shaders. A message longer than the buffer is cut short.
GLuint Compile(GLenum type, const char* source, std::string& log) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buffer[2048];
        glGetShaderInfoLog(s, sizeof buffer, nullptr, buffer);
        log += buffer;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Both stages are compiled before either result is checked, so the log holds the errors of both.
// Returns 0 when a stage or the link fails; otherwise the caller owns the program.
GLuint Link(const char* vs, const char* fs, std::string& log) {
    const GLuint v = Compile(GL_VERTEX_SHADER, vs, log);
    const GLuint f = Compile(GL_FRAGMENT_SHADER, fs, log);
    if (!v || !f) return 0;
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // An attached shader is only marked for deletion here; OpenGL releases it together with the
    // program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buffer[2048];
        glGetProgramInfoLog(p, sizeof buffer, nullptr, buffer);
        log += buffer;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// A linked program with its uniform locations looked up once per name. A name the linker dropped
// gives -1, which is remembered too and which the glUniform calls ignore, so callers may set
// uniforms that a shader does not use.
struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;
    GLint operator[](const char* name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        const GLint at = glGetUniformLocation(id, name);
        locations.emplace(name, at);
        return at;
    }
};

// Handles to one mesh on the graphics card, with its bounds in the space of its vertices. It has
// no destructor: a copy shares the same handles, and the owner has to call Free exactly where the
// mesh ends its life.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    glm::vec3 min{0}, max{0};

    void Upload(const MeshData& m) {
        // The names are made once; a later Upload refills the same buffers, so a changed mesh
        // keeps its vertex array.
        if (!vao) {
            glGenVertexArrays(1, &vao);
            glGenBuffers(1, &vbo);
            glGenBuffers(1, &ibo);
        }
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(Vertex)), m.vertices.data(),
                     GL_STATIC_DRAW);
        // The index buffer binding is part of the vertex array's state, so it has to be bound
        // while the array is. That is what lets a draw bind the array alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                     m.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
        glBindVertexArray(0);
        count = static_cast<GLsizei>(m.indices.size());
        m.Bounds(min, max);
    }
    void Free() {
        if (vao) glDeleteVertexArrays(1, &vao);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (ibo) glDeleteBuffers(1, &ibo);
        // Zeroed handles make a second Free harmless and let Upload start afresh.
        vao = vbo = ibo = 0;
    }
};

// Puts the generation in the upper 32 bits: generation 1, index 5 gives 4294967301. An index used
// again under a new generation therefore gets a different key and cannot pick up the old object's
// cached mesh.
uint64_t IdKey(ObjectId id) { return (static_cast<uint64_t>(id.generation) << 32) | id.index; }

// The six planes of a view volume, taken from the rows of the combined matrix. The normals point
// inwards: row 3 plus row 0 is the left plane, since a visible point has x >= -w in clip space.
struct Frustum {
    std::array<glm::vec4, 6> planes;
    explicit Frustum(const glm::mat4& m) {
        // GLM stores columns, so the transpose makes t[i] the matrix's row i.
        const glm::mat4 t = glm::transpose(m);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    // Tests, for each plane, the box corner that lies furthest along its normal. If even that one
    // is behind the plane, the whole box is out. A box near a corner of the volume can pass
    // without being visible, which costs a draw but loses nothing.
    bool Sees(glm::vec3 min, glm::vec3 max) const {
        for (const auto& p : planes) {
            const glm::vec3 far{p.x > 0 ? max.x : min.x, p.y > 0 ? max.y : min.y, p.z > 0 ? max.z : min.z};
            if (glm::dot(glm::vec3(p), far) + p.w < 0) return false;
        }
        return true;
    }
};

// Replaces the box by the axis-aligned box of its eight transformed corners. Under rotation the
// result can be larger than the mesh needs, never smaller, so culling with it drops nothing
// visible. Bits 0, 1 and 2 of i choose the x, y and z side: i = 5 takes high x, low y, high z.
void TransformBounds(const glm::mat4& m, glm::vec3& min, glm::vec3& max) {
    const glm::vec3 lo = min, hi = max;
    min = glm::vec3(1e30f);
    max = glm::vec3(-1e30f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 c{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        const glm::vec3 w = glm::vec3(m * glm::vec4(c, 1));
        min = glm::min(min, w);
        max = glm::max(max, w);
    }
}

// What meshes must share to be merged into one batch. Colour and texture scale are missing because
// they are baked into the vertices. The cell keeps a batch local, so that culling can still drop
// distant parts of the world.
struct MaterialKey {
    int pattern;
    glm::vec4 patternColor;
    glm::vec2 offset;
    glm::vec3 emission;
    bool castShadows;
    glm::ivec3 cell;
    bool operator<(const MaterialKey& o) const {
        auto tie = [](const MaterialKey& k) {
            // Each field has to take part in the comparison: meshes that differ in a field left
            // out here would land in one batch and be drawn with one look.
            return std::make_tuple(k.pattern, k.patternColor.x, k.patternColor.y, k.patternColor.z, k.patternColor.w,
                                   k.offset.x, k.offset.y, k.emission.x, k.emission.y, k.emission.z, k.castShadows,
                                   k.cell.x, k.cell.y, k.cell.z);
        };
        return tie(*this) < tie(o);
    }
};

// One static mesh inside a batch: its index range, world bounds and where it came from, so that
// a piece hiding the camera's focus can be left out of the batch's draw and drawn faded.
struct Piece {
    uint32_t first = 0, count = 0; // indices
    glm::vec3 min{0}, max{0};
    MeshRenderer* renderer = nullptr;
    glm::mat4 toLocal{1}; // world to the mesh's own space
};

// One merged mesh and its shared look. It owns `gpu`, which has to be freed before the batch is
// dropped. `pieces` cover the index buffer from start to end without gaps.
struct Batch {
    MaterialKey key;
    GpuMesh gpu;
    long triangles = 0;
    std::vector<Piece> pieces; // in index order
};

// A segment from `from` to `to` crosses the box.
bool SegmentCrossesBox(glm::vec3 from, glm::vec3 to, glm::vec3 min, glm::vec3 max) {
    // t0..t1 is the part of the segment, as a fraction of its length, that lies inside the slabs
    // tested so far.
    float t0 = 0, t1 = 1;
    const glm::vec3 d = to - from;
    for (int a = 0; a < 3; ++a) {
        // The segment runs parallel to this pair of sides, and dividing by d would blow up. It
        // misses if it starts outside them; otherwise this axis sets no limit.
        if (std::abs(d[a]) < 1e-8f) {
            if (from[a] < min[a] || from[a] > max[a]) return false;
            continue;
        }
        float near = (min[a] - from[a]) / d[a], far = (max[a] - from[a]) / d[a];
        if (near > far) std::swap(near, far);
        // From x 0 to 10, a box from 4 to 6 leaves 0.4..0.6. If y then allows 0.7..0.9, t0 becomes
        // 0.7 and passes t1, a miss.
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
        if (t0 > t1) return false;
    }
    return true;
}

// A segment crosses one of the mesh's triangles (both sides count).
bool SegmentCrossesMesh(glm::vec3 from, glm::vec3 to, const MeshData& mesh) {
    const glm::vec3 d = to - from;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3 e1 = mesh.vertices[mesh.indices[i + 1]].position - a;
        const glm::vec3 e2 = mesh.vertices[mesh.indices[i + 2]].position - a;
        const glm::vec3 p = glm::cross(d, e2);
        const float det = glm::dot(e1, p);
        // The segment is parallel to the triangle, or the triangle has no area. Taking the
        // absolute value is what makes both sides count.
        if (std::abs(det) < 1e-10f) continue;
        const float inv = 1.0f / det;
        const glm::vec3 s = from - a;
        const float u = glm::dot(s, p) * inv;
        // u and v are the hit's weights along the two edges; it lies inside the triangle when both
        // are at least 0 and their sum is at most 1.
        if (u < 0 || u > 1) continue;
        const glm::vec3 q = glm::cross(s, e1);
        const float v = glm::dot(d, q) * inv;
        if (v < 0 || u + v > 1) continue;
        const float t = glm::dot(e2, q) * inv;
        // t is a fraction of the segment, so hits behind the start or beyond the end do not count.
        if (t >= 0 && t <= 1) return true;
    }
    return false;
}

// One mesh outside the batches, copied from its renderer for this frame. `mesh` points into the
// cache of Impl, whose entries stay in place when others are added.
struct Draw {
    const GpuMesh* mesh;
    glm::mat4 model;
    glm::vec4 tint;
    int pattern;
    glm::vec4 patternColor;
    glm::vec2 offset;
    glm::vec2 uvScale;
    glm::vec3 emission;
    bool castShadows;
    long triangles;
};

// A point or spot light as the scene shader takes it.
struct PointLight {
    // `params` is the range, the outer cosine and the inner cosine; -2 marks a point light, a
    // value no cosine can take.
    glm::vec3 pos, color, dir, params;
    float distance; // from the camera to the edge of its range, metres
};

// Time spent inside the driver's draw, upload and clear calls: with a software driver the vertex
// work happens there, on this thread, and it is not the renderer's own.
struct DriverClock {
    double* total;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    explicit DriverClock(double* t) : total(t) {}
    ~DriverClock() {
        *total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};

// Batches hold world-space vertices with their colours baked in: no model transform, a white
// tint of the given opacity.
void UseBatchSpace(Program& p, float opacity) {
    const glm::mat4 identity(1);
    const glm::mat3 identity3(1);
    glUniformMatrix4fv(p["uModel"], 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix3fv(p["uNormalMatrix"], 1, GL_FALSE, glm::value_ptr(identity3));
    glUniform4f(p["uTint"], 1, 1, 1, opacity);
    glUniform2f(p["uUvScale"], 1, 1);
}

// The material of one batch, and its vertices.
void UseBatchLook(Program& p, const Batch& b) {
    glUniform1i(p["uPattern"], b.key.pattern);
    glUniform4fv(p["uPatternColor"], 1, glm::value_ptr(b.key.patternColor));
    glUniform2fv(p["uOffset"], 1, glm::value_ptr(b.key.offset));
    glUniform3fv(p["uEmission"], 1, glm::value_ptr(b.key.emission));
    glBindVertexArray(b.gpu.vao);
}

// Draws `count` indices of the bound vertex array from index `first` on.
void DrawIndexRange(uint32_t first, uint32_t count, RenderStats& stats) {
    if (count == 0) return;
    DriverClock clock(&stats.driverMilliseconds);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
    ++stats.drawCalls;
}

// One corner of an interface quad: 21 floats without padding, 84 bytes. The order must match the
// attribute sizes listed in Init and the locations in the vertex shader.
struct UiVertex {
    float pos[2];
    float uv[2];
    float color[4];
    float localHalf[4];
    float params[4];
    float clip[4];
    float kind;
};

} // namespace

// All OpenGL objects and the state kept between frames. The renderer, light and effect lists hold
// plain pointers that are gathered anew at each Render; the batches keep renderer pointers for
// longer, until they are rebuilt.
struct Renderer::Impl {
    Program scene, depth, sky, particles, ui;
    GLuint emptyVao = 0;
    GLuint shadowFbo = 0, shadowTex = 0;
    int shadowSize = 0;
    GLuint particleVao = 0, particleVbo = 0;
    GLuint uiVao = 0, uiVbo = 0;
    GLuint atlasTex = 0;
    const FontAtlas* atlasFont = nullptr;
    uint32_t atlasVersion = 0;

    // Motion blur: the scene drawn into its own framebuffer and blended with the last frames.
    GLuint blurFbo = 0, blurColor = 0, blurDepth = 0;
    // Two buffers that take turns, one read as the history while the other is written. accumIndex
    // names the one written last.
    GLuint accumFbo[2] = {0, 0}, accumTex[2] = {0, 0};
    int blurW = 0, blurH = 0, accumIndex = 0;
    bool accumValid = false;
    Program blend;

    std::vector<Batch> batches;
    // Hash of the set of meshes the batches were built from; 0 after InvalidateBatches.
    uint64_t batchSignature = 0;
    std::vector<std::pair<const MeshRenderer*, Material>> batchedLooks; // how each looked when merged
    std::vector<MeshRenderer*> renderers;
    std::vector<Light*> lights;
    std::vector<ParticleSystem*> effects;
    std::unordered_set<uint64_t> demoted; // static meshes drawn on their own
    // A mesh on the card, the mesh version it was uploaded from, and the last frame that asked for
    // it.
    struct Cached {
        GpuMesh gpu;
        uint32_t version = 0;
        uint64_t frame = 0;
    };
    std::unordered_map<uint64_t, Cached> meshes;
    uint64_t frame = 0;
    std::vector<Draw> draws;
    std::vector<UiVertex> uiVertices;
    std::vector<float> particleVertices;

    // Pictures of prefabs for "model:" sprites, by asset path, drawn the first time they are
    // asked for. A texture of 0 is a picture that could not be made (said once on the console).
    struct Picture {
        GLuint texture = 0;
        float aspect = 1;
    };
    std::map<std::string, Picture, std::less<>> pictures;
    std::vector<std::pair<size_t, GLuint>> uiRuns; // first vertex and picture texture of each UI draw

    // Needs the OpenGL context current. The buffer and array names are passed without a check
    // because OpenGL ignores a name of 0.
    ~Impl() {
        for (Batch& b : batches) b.gpu.Free();
        for (auto& [id, c] : meshes) c.gpu.Free();
        for (auto& [path, picture] : pictures)
            if (picture.texture) glDeleteTextures(1, &picture.texture);
        for (Program* p : {&scene, &depth, &sky, &particles, &ui, &blend})
            if (p->id) glDeleteProgram(p->id);
        GLuint buffers[] = {particleVbo, uiVbo};
        glDeleteBuffers(2, buffers);
        GLuint arrays[] = {emptyVao, particleVao, uiVao};
        glDeleteVertexArrays(3, arrays);
        if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
        if (shadowTex) glDeleteTextures(1, &shadowTex);
        if (atlasTex) glDeleteTextures(1, &atlasTex);
        FreeBlur();
    }

    // Also safe before the first use, as the names are 0 then. Clearing accumValid matters: the
    // next blend must not read history from a new, empty texture.
    void FreeBlur() {
        if (blurFbo) glDeleteFramebuffers(1, &blurFbo);
        if (blurColor) glDeleteTextures(1, &blurColor);
        if (blurDepth) glDeleteRenderbuffers(1, &blurDepth);
        glDeleteFramebuffers(2, accumFbo);
        glDeleteTextures(2, accumTex);
        blurFbo = blurColor = blurDepth = 0;
        accumFbo[0] = accumFbo[1] = accumTex[0] = accumTex[1] = 0;
        blurW = blurH = 0;
        accumValid = false;
    }

    // Allocates again only when the size changes. The texture and framebuffer names are kept, so a
    // new size just replaces the storage.
    void EnsureShadowMap(int size) {
        if (shadowTex && shadowSize == size) return;
        if (!shadowTex) glGenTextures(1, &shadowTex);
        if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
        glBindTexture(GL_TEXTURE_2D, shadowTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With comparison on, a lookup returns how much of the sample is lit instead of a depth,
        // as the shader's sampler2DShadow expects. Linear filtering then blends the neighbouring
        // results.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
        // There is no colour attachment, so drawing and reading colour are turned off; OpenGL 3.3
        // may otherwise call the framebuffer incomplete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        shadowSize = size;
    }

    // Throws away everything at the old size, history included, and builds the scene buffer with
    // depth and the two history buffers. A resized window thus starts without blur for one frame.
    void EnsureBlur(int w, int h) {
        if (blurFbo && blurW == w && blurH == h) return;
        FreeBlur();
        auto colourTexture = [&](GLuint& tex) {
            glGenTextures(1, &tex);
            glBindTexture(GL_TEXTURE_2D, tex);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            // A filter without mipmaps is required here: the default one expects mipmaps, which
            // these textures lack, and would leave them unreadable.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        };
        colourTexture(blurColor);
        glGenRenderbuffers(1, &blurDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, blurDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glGenFramebuffers(1, &blurFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, blurFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, blurColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, blurDepth);
        for (int i = 0; i < 2; ++i) {
            colourTexture(accumTex[i]);
            glGenFramebuffers(1, &accumFbo[i]);
            glBindFramebuffer(GL_FRAMEBUFFER, accumFbo[i]);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, accumTex[i], 0);
        }
        blurW = w;
        blurH = h;
    }

    // Static meshes go into the batches, except those that changed their material since.
    bool Batched(MeshRenderer* r) const {
        return r->isStatic && (demoted.empty() || !demoted.count(IdKey(r->GetInstanceID())));
    }

    // Gives the renderer's mesh on the card, uploading it on first use or when its version has
    // moved on. The frame stamp is what keeps the entry from being thrown out by FreeUnusedMeshes.
    GpuMesh& MeshFor(MeshRenderer& r) {
        const MeshData& data = r.mesh();
        Cached& c = meshes[IdKey(r.GetInstanceID())];
        if (!c.gpu.vao || c.version != r.meshVersion()) {
            c.gpu.Upload(data);
            c.version = r.meshVersion();
        }
        c.frame = frame;
        return c.gpu;
    }

    // The entry is made before the attempt, so a failure is remembered with texture 0: the warning
    // appears once and the prefab is not loaded again on each frame. The returned reference stays
    // valid, since a map does not move its entries.
    const Picture& PictureOf(std::string_view path, AssetCatalogue& assets) {
        if (auto it = pictures.find(path); it != pictures.end()) return it->second;
        Picture& picture = pictures[std::string(path)];
        ModelMeshes model;
        std::string why;
        if (!CollectModelMeshes(assets, path, model, why)) {
            Debug::LogWarning("the picture of \"" + std::string(path) + "\" is not drawn: " + why);
            return picture;
        }
        DrawPicture(model, picture);
        if (!picture.texture)
            Debug::LogWarning("the picture of \"" + std::string(path) + "\" is not drawn: no framebuffer for it");
        return picture;
    }

    // A 3/4 front view (the model's front is +z) under a fixed key light, into a texture of
    // premultiplied colour over a transparent ground, drawn with 4x multisampling and mipmapped
    // so that it stays smooth at any size on screen.
    void DrawPicture(const ModelMeshes& model, Picture& picture) {
        const PictureView view =
            FramePicture(model.min, model.max, glm::normalize(glm::vec3(0.62f, 0.34f, 0.72f)), 30, 0.05f);
        constexpr float longSide = 512;
        // The longer side is 512 pixels: an aspect of 2 gives 512 by 256, one of 0.5 gives 256 by
        // 512. The limits keep the shorter side at 64 pixels or more.
        const float aspect = std::clamp(view.aspect, 1.0f / 8, 8.0f);
        const int w = static_cast<int>(std::lround(aspect >= 1 ? longSide : longSide * aspect));
        const int h = static_cast<int>(std::lround(aspect >= 1 ? longSide / aspect : longSide));

        // These serve one picture and are deleted below, whether or not the framebuffer turns out
        // complete.
        GLuint fbo = 0, color = 0, depthBuffer = 0;
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depthBuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        bool complete = false;
        for (int samples : {4, 0}) { // without multisampling where the driver has none
            glBindRenderbuffer(GL_RENDERBUFFER, color);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
            glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
            complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
            if (complete) break;
        }
        GLuint resolved = 0, texture = 0;
        if (complete) {
            glViewport(0, 0, w, h);
            glClearColor(0, 0, 0, 0);
            // Clearing obeys the depth mask, so it must be on here whatever the last pass left
            // behind.
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glDisable(GL_CULL_FACE);
            // Over the transparent ground the colour comes out premultiplied by its opacity.
            glEnable(GL_BLEND);
            // Alpha has its own factors so that it adds up as coverage: 0.5 over an empty ground
            // gives 0.5, where the colour's factors would give 0.25.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

            // The default look, not that of the current scene, so a picture comes out the same
            // whichever scene asks for it first.
            const SceneLook look;
            Program& p = scene;
            glUseProgram(p.id);
            const glm::mat4 viewProj = view.proj * view.view;
            const glm::mat4 identity(1);
            glUniformMatrix4fv(p["uViewProj"], 1, GL_FALSE, glm::value_ptr(viewProj));
            glUniformMatrix4fv(p["uLightViewProj"], 1, GL_FALSE, glm::value_ptr(identity));
            // The key light: high, a little from the front and from the viewer's side.
            const glm::vec3 key = glm::normalize(glm::vec3(0.25f, 0.9f, 0.5f));
            glUniform3fv(p["uSunDir"], 1, glm::value_ptr(key));
            glUniform3f(p["uSunColor"], 1.0f, 0.96f, 0.9f);
            glUniform3fv(p["uAmbient"], 1, glm::value_ptr(look.ambient));
            glUniform3fv(p["uSkyTop"], 1, glm::value_ptr(look.skyTop));
            glUniform3fv(p["uSkyBottom"], 1, glm::value_ptr(look.skyBottom));
            glUniform3fv(p["uCamPos"], 1, glm::value_ptr(view.eye));
            glUniform4f(p["uFog"], 0, 1, 0, 0);
            glUniform1i(p["uShadowOn"], 0);
            glActiveTexture(GL_TEXTURE0);
            // The shader's shadow sampler still needs a depth texture on its unit, even though
            // uShadowOn keeps it from being read.
            glBindTexture(GL_TEXTURE_2D, shadowTex);
            glUniform1i(p["uShadowMap"], 0);
            glUniform1i(p["uLightCount"], 0);
            UseBatchSpace(p, 1);
            for (const ModelMeshes::Part& part : model.parts) {
                GpuMesh gpu;
                gpu.Upload(part.mesh);
                glUniform1i(p["uPattern"], static_cast<int>(part.look.pattern));
                glUniform4fv(p["uPatternColor"], 1, glm::value_ptr(part.look.patternColor));
                glUniform2fv(p["uOffset"], 1, glm::value_ptr(part.look.textureOffset));
                glUniform3fv(p["uEmission"], 1, glm::value_ptr(part.look.emission));
                glBindVertexArray(gpu.vao);
                glDrawElements(GL_TRIANGLES, gpu.count, GL_UNSIGNED_INT, nullptr);
                gpu.Free();
            }
            glBindVertexArray(0);
            glDisable(GL_BLEND);

            // Resolved into a mipmapped texture.
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glGenFramebuffers(1, &resolved);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
            glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
            // Copying from the multisampled buffer averages the samples of each pixel. OpenGL
            // requires equal source and target sizes for that.
            glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            // Works on the texture bound above, and must follow the copy, or the smaller levels
            // would be made from an empty picture.
            glGenerateMipmap(GL_TEXTURE_2D);
            picture.texture = texture;
            picture.aspect = static_cast<float>(w) / static_cast<float>(h);
        }
        // The caller's framebuffer is not restored; DrawUi binds its target again after all
        // pictures are made.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (resolved) glDeleteFramebuffers(1, &resolved);
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &color);
        glDeleteRenderbuffers(1, &depthBuffer);
    }

    // Uploads the glyph bitmap when the font or its version has changed. With a missing or
    // unloaded font the atlas stays as it was.
    void EnsureAtlas(const FontAtlas* font) {
        if (!font || !font->loaded()) return;
        if (atlasTex && atlasFont == font && atlasVersion == font->version) return;
        if (!atlasTex) glGenTextures(1, &atlasTex);
        glBindTexture(GL_TEXTURE_2D, atlasTex);
        // The bitmap has one byte per pixel and no padding. With the default alignment of 4, rows
        // whose width is not a multiple of 4 would be read skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->width, font->height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     font->bitmap.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        atlasFont = font;
        atlasVersion = font->version;
    }
};

// uKeep is the history's share of the result; at 0 the history drops out entirely. Alpha is
// written as 1, whatever the scene left there.
constexpr const char* blendFragment = R"(#version 330 core
in vec2 vNdc;
uniform sampler2D uCurrent;
uniform sampler2D uHistory;
uniform float uKeep;
out vec4 fragColor;
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    fragColor = vec4(mix(texture(uCurrent, uv).rgb, texture(uHistory, uv).rgb, uKeep), 1.0);
}
)";

Renderer::Renderer() : impl(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

// Needs a current OpenGL context. All programs are linked before the check, so `error` carries
// every message at once. On false no buffers have been made, and programs that did link are freed
// with Impl.
bool Renderer::Init(std::string* error) {
    std::string log;
    impl->scene.id = Link(sceneVertex, sceneFragment, log);
    impl->depth.id = Link(depthVertex, depthFragment, log);
    impl->sky.id = Link(skyVertex, skyFragment, log);
    impl->particles.id = Link(particleVertex, particleFragment, log);
    impl->ui.id = Link(uiVertex, uiFragment, log);
    impl->blend.id = Link(skyVertex, blendFragment, log);
    if (!impl->scene.id || !impl->depth.id || !impl->sky.id || !impl->particles.id || !impl->ui.id || !impl->blend.id) {
        if (error) *error = "shaders did not build: " + log;
        return false;
    }
    glGenVertexArrays(1, &impl->emptyVao);

    glGenVertexArrays(1, &impl->particleVao);
    glGenBuffers(1, &impl->particleVbo);
    glBindVertexArray(impl->particleVao);
    // glVertexAttribPointer records the array buffer bound at that moment, so the buffer must be
    // bound before the attributes are described.
    glBindBuffer(GL_ARRAY_BUFFER, impl->particleVbo);
    // Nine floats for each vertex: position 3, corner 2, colour 4. DrawParticles writes and counts
    // in the same nines.
    const GLsizei pstride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, pstride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, pstride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, pstride, reinterpret_cast<void*>(5 * sizeof(float)));

    glGenVertexArrays(1, &impl->uiVao);
    glGenBuffers(1, &impl->uiVbo);
    glBindVertexArray(impl->uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, impl->uiVbo);
    const GLsizei ustride = sizeof(UiVertex);
    // Float counts of the UiVertex members in order; the offsets come out as 0, 8, 16, 32, 48, 64
    // and 80 bytes. A member added there needs an entry here.
    const int sizes[] = {2, 2, 4, 4, 4, 4, 1};
    size_t offset = 0;
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, ustride, reinterpret_cast<void*>(offset));
        offset += static_cast<size_t>(sizes[i]) * sizeof(float);
    }
    glBindVertexArray(0);
    // Made up front so that a depth texture exists to bind even when no shadow pass has run yet.
    impl->EnsureShadowMap(shadowMapSize);
    return true;
}

// Forces a rebuild at the next Render: the hash computed there is never compared with a real set,
// and an empty list of looks means no material is seen as changed. Meshes that were demoted stay
// out of the batches. It frees buffers, so the context must be current.
void Renderer::InvalidateBatches() {
    for (Batch& b : impl->batches) b.gpu.Free();
    impl->batches.clear();
    impl->batchedLooks.clear();
    impl->batchSignature = 0;
}

// What one frame learns about the world before it draws: the camera, the look, the lights, and
// which batches and meshes each pass draws. The steps of Render fill it in order.
struct Renderer::Frame {
    // Keeps a reference, so the target must outlive the frame; Render's own argument does.
    explicit Frame(const RenderTarget& t) : target(t) {}
    const RenderTarget& target;

    Camera* camera = nullptr;
    SceneLook settings;
    bool blur = false;   // drawn into the blur buffer, then blended with the last frames
    GLuint sceneFbo = 0; // where the scene is drawn
    glm::mat4 view{1}, proj{1}, viewProj{1};
    glm::vec3 camPos{0}, camFwd{0, 0, 1};

    glm::vec3 sunDir = glm::normalize(glm::vec3(0.4f, 0.8f, 0.3f)); // towards the sun
    glm::vec3 sunColor{0.0f};
    bool haveSun = false, sunShadows = false;
    std::vector<PointLight> lights; // the nearest eight point and spot lights, nearest first

    std::vector<const Batch*> shadowBatches, visibleBatches;
    // Static pieces that hide the camera's focus, with their batch, in batch and index order.
    std::vector<std::pair<const Batch*, const Piece*>> faded;
    std::vector<Draw> shadowDraws; // the moving meshes drawn in the camera's view are in Impl::draws
    bool doShadows = false;
    glm::mat4 lightViewProj{1};
};

// Runs the steps in the order in which they depend on each other. The passes set most of their own
// OpenGL state but also rely on earlier ones, for example on DrawSky having turned blending off
// and depth testing on.
void Renderer::Render(World& world, const RenderTarget& target, const std::vector<UiQuad>* ui, const FontAtlas* font) {
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    ++impl->frame;
    stats = {};

    Frame f(target);
    // Finds the camera, which the next two steps need. GatherLights comes after PlaceCamera
    // because it sorts by distance to the camera.
    GatherScene(world, f);
    ChooseSceneTarget(f);
    PlaceCamera(f);
    GatherLights(f);
    // Everything that uploads or frees meshes runs before the first pass binds a framebuffer.
    UpdateStaticBatches();
    Cull(f);
    // Walks the visible batches that Cull has just listed.
    FindPiecesHidingFocus(f);
    // Comes after Cull, which stamps the meshes in use with this frame's number.
    FreeUnusedMeshes();

    f.doShadows = shadows && f.camera && f.haveSun && f.sunShadows;
    if (f.doShadows) DrawShadowMap(f);

    ClearScene(f);
    if (f.camera) {
        // Sky behind everything, then the static batches and the opaque moving meshes, then the
        // see-through ones and the pieces faded out of the focus's way, then the particles added
        // on top.
        DrawSky(f);
        UseSceneProgram(f);
        DrawStaticBatches(f);
        DrawMovingMeshes();
        DrawFadedPieces(f);
        DrawParticles(f);
    }
    if (f.blur) BlendMotionBlur(f);

    if (ui && !ui->empty()) DrawUi(target, *ui, font, world.assets());
    const double total = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    stats.cpuMilliseconds = total - stats.driverMilliseconds;
}

// Resets the per-frame lists and fills them. Renderers, lights and effects are listed even when
// disabled, so each user checks enabled() itself; cameras and settings are checked here.
void Renderer::GatherScene(World& world, Frame& f) {
    Impl& m = *impl;
    // One walk over the active objects finds everything the frame needs.
    m.renderers.clear();
    m.lights.clear();
    m.effects.clear();
    const RenderSettings* look = nullptr;
    for (GameObject* go : world.AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        for (const auto& owned : go->Components()) {
            Component* c = owned.get();
            // Compares the exact type, which is cheap but means that a class derived from one of
            // these would not be found.
            const std::type_info& type = typeid(*c);
            if (type == typeid(MeshRenderer)) m.renderers.push_back(static_cast<MeshRenderer*>(c));
            else if (type == typeid(Light)) m.lights.push_back(static_cast<Light*>(c));
            else if (type == typeid(ParticleSystem)) m.effects.push_back(static_cast<ParticleSystem*>(c));
            else if (type == typeid(Camera)) {
                auto* cam = static_cast<Camera*>(c);
                // The highest depth wins, and the first one found wins a tie: with depths 0, 2 and
                // 2 the second camera is used.
                if (cam->enabled() && (!f.camera || cam->depth > f.camera->depth)) f.camera = cam;
            } else if (type == typeid(RenderSettings) && !look && c->enabled()) {
                look = static_cast<const RenderSettings*>(c);
            }
        }
    }
    // Copies just the look part of the component. Without such a component the frame keeps the
    // defaults of SceneLook.
    if (look) f.settings = static_cast<const SceneLook&>(*look);
}

// Comes after GatherScene, since the chosen camera decides about the blur. Without a camera there
// is no blur either.
void Renderer::ChooseSceneTarget(Frame& f) {
    Impl& m = *impl;
    // Where the scene is drawn: straight into the target, or into the blur buffer.
    f.blur = f.camera && f.camera->motionBlur;
    f.sceneFbo = f.target.framebuffer;
    if (f.blur) {
        m.EnsureBlur(f.target.width, f.target.height);
        f.sceneFbo = m.blurFbo;
    } else {
        // A frame without blur breaks the history. Were it kept, turning the blur on again would
        // mix in an old picture.
        m.accumValid = false;
    }
}

void Renderer::PlaceCamera(Frame& f) {
    // A height of 0 counts as 1, so the division holds for a collapsed window.
    const float aspect = static_cast<float>(f.target.width) / static_cast<float>(std::max(1, f.target.height));
    if (f.camera) {
        f.view = f.camera->ViewMatrix();
        f.proj = f.camera->ProjectionMatrix(aspect);
        f.camPos = f.camera->transform()->position();
        f.camFwd = f.camera->transform()->forward();
    }
    // Without a camera both matrices are still the identity. Culling then runs against a
    // meaningless volume, but no scene pass uses its result.
    f.viewProj = f.proj * f.view;
}

void Renderer::GatherLights(Frame& f) {
    // The first enabled directional light is the sun; the others light by distance to the camera.
    for (Light* l : impl->lights) {
        if (!l->enabled() || l->intensity <= 0) continue;
        if (l->type == LightType::Directional) {
            if (f.haveSun) continue;
            f.haveSun = true;
            // The light shines along its forward axis, while the shaders want the direction
            // towards the sun.
            f.sunDir = -l->transform()->forward();
            f.sunColor = l->color * l->intensity;
            f.sunShadows = l->shadows;
        } else {
            PointLight p;
            p.pos = l->transform()->position();
            p.color = l->color * l->intensity;
            p.dir = l->transform()->forward();
            // The angle is the full cone, so it is halved. At 60 degrees the outer cosine is cos
            // 30 = 0.866 and the inner one cos 24 = 0.914; the light fades between them. The
            // limits keep the cone from closing or reaching a half sphere.
            const float half = glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f);
            p.params = l->type == LightType::Spot ? glm::vec3(l->range, std::cos(half), std::cos(half * 0.8f))
                                                  : glm::vec3(l->range, -2.0f, -2.0f);
            // Negative when the camera stands inside the range: 12 m away with a range of 20 gives
            // -8 and sorts before a light 5 m away with a range of 2, which gives 3.
            p.distance = glm::length(p.pos - f.camPos) - l->range;
            f.lights.push_back(p);
        }
    }
    std::sort(f.lights.begin(), f.lights.end(),
              [](const PointLight& a, const PointLight& b) { return a.distance < b.distance; });
    // Eight is the size of the light arrays in the scene shader; both have to change together.
    if (f.lights.size() > 8) f.lights.resize(8);
}

// Hashes the enabled static meshes and stops there when nothing changed. Otherwise it merges them
// by MaterialKey in world space. The hash covers which meshes there are and their order, not where
// they stand, so a moved static mesh needs InvalidateBatches to show in its new place.
void Renderer::UpdateStaticBatches() {
    Impl& m = *impl;
    // Static batches: rebuilt when the set of static meshes changes. A static mesh whose
    // material changes after it was batched (a scrolling texture, a new colour) leaves the batches
    // for good and draws on its own from then on, so it costs one rebuild, not one per frame.
    uint64_t signature = 1469598103934665603ull;
    size_t staticCount = 0;
    size_t cursor = 0; // the batched meshes come in the same order every frame
    for (MeshRenderer* r : m.renderers) {
        if (!r->enabled() || !m.Batched(r)) continue;
        const uint64_t id = IdKey(r->GetInstanceID());
        // When a mesh was added or removed the two lists fall out of step and the comparison
        // stops, but then the hash differs as well and everything is merged afresh.
        if (cursor < m.batchedLooks.size() && m.batchedLooks[cursor].first == r) {
            const Material& was = m.batchedLooks[cursor++].second;
            if (!(was == r->material())) {
                // Leaving this mesh out of the hash changes it, which triggers the rebuild.
                // Batched is false for it from now on, so the merge below skips it and Cull draws
                // it on its own.
                m.demoted.insert(id);
                continue;
            }
        }
        // The multiplication makes the hash depend on order, so the same meshes in another order
        // also cause a rebuild.
        signature = (signature ^ id) * 1099511628211ull;
        ++staticCount;
    }
    signature ^= staticCount;
    if (signature == m.batchSignature) return;

    for (Batch& b : m.batches) b.gpu.Free();
    m.batches.clear();
    m.batchedLooks.clear();
    std::map<MaterialKey, std::pair<MeshData, std::vector<Piece>>> merged;
    for (MeshRenderer* r : m.renderers) {
        if (!r->enabled() || !m.Batched(r)) continue;
        const glm::mat4 model = r->transform()->localToWorldMatrix();
        const glm::vec3 at = glm::vec3(model[3]);
        // Floor, not truncation, keeps cells the same size around zero: with a cell of 50, x = -10
        // falls in cell -1 and x = 10 in cell 0.
        MaterialKey key{
            static_cast<int>(r->pattern),          r->patternColor, r->textureOffset, r->emission, r->castShadows,
            glm::ivec3(glm::floor(at / batchCell))};
        auto& [data, pieces] = merged[key];
        const MeshData& mesh = r->mesh();
        Piece piece;
        // Must be read before Append adds this mesh's indices: the current size is where they will
        // begin.
        piece.first = static_cast<uint32_t>(data.indices.size());
        piece.count = static_cast<uint32_t>(mesh.indices.size());
        mesh.Bounds(piece.min, piece.max);
        TransformBounds(model, piece.min, piece.max);
        piece.renderer = r;
        // Lets the sight-line test run on the renderer's own triangles, without a second copy of
        // the mesh in world space.
        piece.toLocal = glm::inverse(model);
        pieces.push_back(piece);
        data.Append(mesh, model, r->color, r->textureScale);
        // Taken in merge order, which is the order in which the check above meets the meshes again
        // next frame.
        m.batchedLooks.emplace_back(r, r->material());
    }
    for (auto& [key, merge] : merged) {
        auto& [data, pieces] = merge;
        Batch b;
        b.key = key;
        b.pieces = std::move(pieces);
        b.gpu.Upload(data);
        b.triangles = static_cast<long>(data.triangleCount());
        // Moving the batch copies the handles of its mesh. The local one never frees them, so the
        // stored batch is the sole owner.
        m.batches.push_back(std::move(b));
    }
    m.batchSignature = signature;
    stats.batchesRebuilt = true;
}

// Fills the frame's lists of what each pass draws. The pointers to batches and cached meshes hold
// for this frame, because nothing adds or removes batches after this step.
void Renderer::Cull(Frame& f) {
    Impl& m = *impl;
    // What to draw: visible batches and moving meshes. The shadow pass culls its own lists
    // against the sun's view.
    m.draws.clear();
    const Frustum frustum(f.viewProj);
    for (const Batch& b : m.batches) {
        // Listed before the view test, because something out of sight can still throw a shadow
        // into view.
        if (b.key.castShadows) f.shadowBatches.push_back(&b);
        if (frustum.Sees(b.gpu.min, b.gpu.max)) f.visibleBatches.push_back(&b);
        else ++stats.culled;
    }
    for (MeshRenderer* r : m.renderers) {
        if (!r->enabled() || m.Batched(r)) continue;
        // Fetched before the view test, so a mesh stays cached while its renderer is out of sight.
        GpuMesh& gpu = m.MeshFor(*r);
        const glm::mat4 model = r->transform()->localToWorldMatrix();
        glm::vec3 lo = gpu.min, hi = gpu.max;
        TransformBounds(model, lo, hi);
        Draw d{&gpu,
               model,
               r->color,
               static_cast<int>(r->pattern),
               r->patternColor,
               r->textureOffset,
               r->textureScale,
               r->emission,
               r->castShadows,
               static_cast<long>(gpu.count / 3)};
        if (r->castShadows) f.shadowDraws.push_back(d);
        if (frustum.Sees(lo, hi)) m.draws.push_back(d);
        else ++stats.culled;
    }
}

// Narrows down in steps: batch box, piece box, then triangles. A piece is listed once, at its
// first hit. The order of f.faded follows the visible batches and their index order, and
// DrawStaticBatches depends on that.
void Renderer::FindPiecesHidingFocus(Frame& f) {
    // Sight lines from the camera to the focus and to points beside and below it (the width of a
    // car): a visible static piece whose triangles cross one hides the focus. The renderers behind
    // the pieces are the ones batched this frame (a change to the set rebuilt the batches first).
    if (!f.camera || f.camera->focusRadius <= 0) return;
    const Transform* cam = f.camera->transform();
    const glm::vec3 focus = f.camera->focus;
    const float r = f.camera->focusRadius;
    const std::array<glm::vec3, 4> targets{focus, focus + cam->right() * r, focus - cam->right() * r,
                                           focus - cam->up() * (r * 0.5f)};
    // One box around all sight lines rejects most candidates before the exact tests.
    glm::vec3 lo = f.camPos, hi = f.camPos;
    for (const glm::vec3& t : targets) {
        lo = glm::min(lo, t);
        hi = glm::max(hi, t);
    }
    auto hides = [&](glm::vec3 min, glm::vec3 max) {
        if (glm::any(glm::lessThan(max, lo)) || glm::any(glm::greaterThan(min, hi))) return false;
        for (const glm::vec3& t : targets)
            if (SegmentCrossesBox(f.camPos, t, min, max)) return true;
        return false;
    };
    for (const Batch* b : f.visibleBatches) {
        if (!hides(b->gpu.min, b->gpu.max)) continue;
        for (const Piece& piece : b->pieces) {
            if (!hides(piece.min, piece.max)) continue;
            const MeshData& mesh = piece.renderer->mesh();
            // Taking the segment into the mesh's space is cheaper than transforming each triangle.
            // Fractions along a segment survive such a transform, so the 0..1 test still holds.
            const glm::vec3 from = glm::vec3(piece.toLocal * glm::vec4(f.camPos, 1));
            for (const glm::vec3& t : targets) {
                if (SegmentCrossesMesh(from, glm::vec3(piece.toLocal * glm::vec4(t, 1)), mesh)) {
                    f.faded.emplace_back(b, &piece);
                    break;
                }
            }
        }
    }
    stats.faded = static_cast<int>(f.faded.size());
}

// Also drops meshes whose renderer was only disabled; they are uploaded again when next needed.
void Renderer::FreeUnusedMeshes() {
    Impl& m = *impl;
    // Meshes of renderers that are gone.
    for (auto it = m.meshes.begin(); it != m.meshes.end();) {
        // A mesh last used in frame 100 goes in frame 221. The wait spares a renderer that is
        // switched off briefly a new upload.
        if (it->second.frame + 120 < m.frame) {
            it->second.gpu.Free();
            // erase returns the next entry, so the loop moves on without touching the removed one.
            it = m.meshes.erase(it);
        } else {
            ++it;
        }
    }
}

// Draws the depth of what the sun sees and leaves the matrix in f.lightViewProj, which
// UseSceneProgram hands on for the lookups. The covered square is shadowDistance wide, with its
// centre half that distance ahead of the camera.
void Renderer::DrawShadowMap(Frame& f) {
    Impl& m = *impl;
    // An orthographic view from the sun over the area in front of the camera.
    m.EnsureShadowMap(shadowMapSize);
    const float radius = shadowDistance * 0.5f;
    glm::vec3 centre = f.camPos + f.camFwd * radius;
    // lookAt cannot build a view whose up vector is parallel to its direction, so a sun almost
    // straight overhead takes the x axis instead.
    const glm::vec3 up = std::abs(f.sunDir.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    // The eye sits 200 units towards the sun. With the near and far planes at 1 and 500, casters
    // from 199 units on the sun's side to 300 beyond the centre are caught.
    glm::mat4 lightView = glm::lookAt(centre + f.sunDir * 200.0f, centre, up);
    // Move in whole texels so the shadows do not shimmer as the camera moves.
    const float texel = 2 * radius / static_cast<float>(shadowMapSize);
    glm::vec4 origin = lightView * glm::vec4(0, 0, 0, 1);
    // With a texel of 0.0625, an origin at 10.04 snaps to 10.0 and the view shifts by -0.04. A
    // fixed world point then keeps its place within a texel from frame to frame.
    const glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
    lightView = glm::translate(glm::mat4(1), glm::vec3(snapped - glm::vec2(origin), 0)) * lightView;
    const glm::mat4 lightProj = glm::ortho(-radius, radius, -radius, radius, 1.0f, 500.0f);
    f.lightViewProj = lightProj * lightView;
    const Frustum lightFrustum(f.lightViewProj);

    glBindFramebuffer(GL_FRAMEBUFFER, m.shadowFbo);
    glViewport(0, 0, shadowMapSize, shadowMapSize);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    {
        DriverClock clock(&stats.driverMilliseconds);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the sun, so that a lit surface does not shadow
    // itself.
    glPolygonOffset(1.5f, 3.0f);
    glDisable(GL_CULL_FACE);
    glUseProgram(m.depth.id);
    glUniformMatrix4fv(m.depth["uLightViewProj"], 1, GL_FALSE, glm::value_ptr(f.lightViewProj));
    const glm::mat4 identity(1);
    glUniformMatrix4fv(m.depth["uModel"], 1, GL_FALSE, glm::value_ptr(identity));
    for (const Batch* b : f.shadowBatches) {
        // Tests against the sun's volume, so the pass skips casters whose shadow cannot reach the
        // covered area.
        if (!lightFrustum.Sees(b->gpu.min, b->gpu.max)) continue;
        glBindVertexArray(b->gpu.vao);
        {
            DriverClock clock(&stats.driverMilliseconds);
            glDrawElements(GL_TRIANGLES, b->gpu.count, GL_UNSIGNED_INT, nullptr);
        }
        ++stats.drawCalls;
    }
    for (const Draw& d : f.shadowDraws) {
        glm::vec3 lo = d.mesh->min, hi = d.mesh->max;
        TransformBounds(d.model, lo, hi);
        if (!lightFrustum.Sees(lo, hi)) continue;
        // Replaces the identity that the batches were drawn with, which is why the batches come
        // first.
        glUniformMatrix4fv(m.depth["uModel"], 1, GL_FALSE, glm::value_ptr(d.model));
        glBindVertexArray(d.mesh->vao);
        {
            DriverClock clock(&stats.driverMilliseconds);
            glDrawElements(GL_TRIANGLES, d.mesh->count, GL_UNSIGNED_INT, nullptr);
        }
        ++stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Binds the scene's framebuffer for the passes that follow, which do not bind it themselves.
void Renderer::ClearScene(const Frame& f) {
    glBindFramebuffer(GL_FRAMEBUFFER, f.sceneFbo);
    glViewport(0, 0, f.target.width, f.target.height);
    // glClear leaves depth alone while the depth mask is off.
    glDepthMask(GL_TRUE);
    // Without a camera (title and menu screens) only the interface shows, over a dark ground.
    const glm::vec3 clear = f.camera ? f.settings.skyHorizon : glm::vec3(0.03f, 0.04f, 0.08f);
    glClearColor(clear.r, clear.g, clear.b, 1);
    {
        DriverClock clock(&stats.driverMilliseconds);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

// Drawn first with depth writes off, so the depth buffer stays clear and everything later covers
// the sky. It also sets the blend, culling and depth state that the mesh passes count on.
void Renderer::DrawSky(const Frame& f) {
    Impl& m = *impl;
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glUseProgram(m.sky.id);
    // Drops the camera's position from the view: a sky direction does not depend on it, and large
    // coordinates would cost precision.
    const glm::mat4 invViewProj = glm::inverse(f.proj * glm::mat4(glm::mat3(f.view)));
    glUniformMatrix4fv(m.sky["uInvViewProj"], 1, GL_FALSE, glm::value_ptr(invViewProj));
    glUniform3fv(m.sky["uSkyTop"], 1, glm::value_ptr(f.settings.skyTop));
    glUniform3fv(m.sky["uSkyHorizon"], 1, glm::value_ptr(f.settings.skyHorizon));
    glUniform3fv(m.sky["uSkyBottom"], 1, glm::value_ptr(f.settings.skyBottom));
    glUniform3fv(m.sky["uSunDir"], 1, glm::value_ptr(f.sunDir));
    glUniform3fv(m.sky["uSunColor"], 1, glm::value_ptr(f.sunColor));
    glDepthMask(GL_FALSE);
    // The core profile refuses to draw without a vertex array, even when no attribute is read.
    glBindVertexArray(m.emptyVao);
    {
        DriverClock clock(&stats.driverMilliseconds);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
}

// Sets what all meshes of the frame share. It has to set everything again each frame, because
// DrawPicture uses the same program with its own light and with fog and shadows off.
void Renderer::UseSceneProgram(const Frame& f) {
    Impl& m = *impl;
    const SceneLook& settings = f.settings;
    Program& p = m.scene;
    glUseProgram(p.id);
    glUniformMatrix4fv(p["uViewProj"], 1, GL_FALSE, glm::value_ptr(f.viewProj));
    glUniformMatrix4fv(p["uLightViewProj"], 1, GL_FALSE, glm::value_ptr(f.lightViewProj));
    glUniform3fv(p["uSunDir"], 1, glm::value_ptr(f.sunDir));
    glUniform3fv(p["uSunColor"], 1, glm::value_ptr(f.sunColor));
    glUniform3fv(p["uAmbient"], 1, glm::value_ptr(settings.ambient));
    glUniform3fv(p["uSkyTop"], 1, glm::value_ptr(settings.skyTop));
    glUniform3fv(p["uSkyBottom"], 1, glm::value_ptr(settings.skyBottom));
    glUniform3fv(p["uCamPos"], 1, glm::value_ptr(f.camPos));
    glUniform4f(p["uFog"], settings.fogStart, settings.fogEnd, settings.fog ? 1.0f : 0.0f, 0);
    glUniform3fv(p["uFogColor"], 1, glm::value_ptr(settings.fogColor));
    glUniform1i(p["uShadowOn"], f.doShadows ? 1 : 0);
    glUniform1f(p["uShadowTexel"], 1.0f / static_cast<float>(shadowMapSize));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.shadowTex);
    glUniform1i(p["uShadowMap"], 0);
    glUniform1i(p["uLightCount"], static_cast<int>(f.lights.size()));
    for (size_t i = 0; i < f.lights.size(); ++i) {
        // Each element of a uniform array has its own name, such as "uLightPos[0]"; Program
        // remembers their locations.
        const std::string at = "[" + std::to_string(i) + "]";
        glUniform3fv(p[("uLightPos" + at).c_str()], 1, glm::value_ptr(f.lights[i].pos));
        glUniform3fv(p[("uLightColor" + at).c_str()], 1, glm::value_ptr(f.lights[i].color));
        glUniform3fv(p[("uLightDir" + at).c_str()], 1, glm::value_ptr(f.lights[i].dir));
        glUniform3fv(p[("uLightParams" + at).c_str()], 1, glm::value_ptr(f.lights[i].params));
    }
}

// Draws each visible batch in one call, or in several when pieces of it are faded. One pass over
// f.faded is enough because both lists have the same order.
void Renderer::DrawStaticBatches(const Frame& f) {
    Program& p = impl->scene;
    UseBatchSpace(p, 1);
    auto faded = f.faded.begin();
    for (const Batch* b : f.visibleBatches) {
        UseBatchLook(p, *b);
        // The index ranges around the pieces that are drawn faded later.
        uint32_t at = 0;
        // In a batch of 900 indices with a faded piece at 300 of length 60, this draws 0 to 300
        // and the last call draws 360 to 900. Neighbouring faded pieces give an empty range, which
        // is skipped.
        for (; faded != f.faded.end() && faded->first == b; ++faded) {
            DrawIndexRange(at, faded->second->first - at, stats);
            at = faded->second->first + faded->second->count;
        }
        DrawIndexRange(at, static_cast<uint32_t>(b->gpu.count) - at, stats);
        ++stats.batches;
        // Counts the faded pieces as well, so DrawFadedPieces adds no triangles.
        stats.triangles += b->triangles;
    }
}

// Draws the ranges that DrawStaticBatches left out, with the same look but at fadeOpacity. It runs
// after the opaque meshes, since blending needs what lies behind to be there already.
void Renderer::DrawFadedPieces(const Frame& f) {
    if (f.faded.empty()) return;
    Program& p = impl->scene;
    // See-through over the opaque scene; they write no depth, so the focus shows behind them.
    UseBatchSpace(p, fadeOpacity);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const auto& [b, piece] : f.faded) {
        UseBatchLook(p, *b);
        DrawIndexRange(piece->first, piece->count, stats);
    }
    // Later passes and the next clear expect depth writes to be on.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Sets the full material for each mesh, as these share nothing. It overwrites the model and tint
// uniforms, so drawing batches afterwards takes another UseBatchSpace, as DrawFadedPieces does.
void Renderer::DrawMovingMeshes() {
    Impl& m = *impl;
    Program& p = m.scene;
    // Opaque moving meshes first, then the see-through ones.
    std::stable_partition(m.draws.begin(), m.draws.end(), [](const Draw& d) { return d.tint.a >= 0.999f; });
    for (const Draw& d : m.draws) {
        // Uses the same limit as the partition. From the first see-through mesh on, all the rest
        // blend, and blending goes off after the loop.
        if (d.tint.a < 0.999f) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        // Keeps normals upright under uneven scale: stretched by 2 along x, the normal (1, 1, 0)
        // must become (0.5, 1, 0), where the model matrix would give (2, 1, 0).
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(d.model));
        glUniformMatrix4fv(p["uModel"], 1, GL_FALSE, glm::value_ptr(d.model));
        glUniformMatrix3fv(p["uNormalMatrix"], 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(p["uTint"], 1, glm::value_ptr(d.tint));
        glUniform2fv(p["uUvScale"], 1, glm::value_ptr(d.uvScale));
        glUniform1i(p["uPattern"], d.pattern);
        glUniform4fv(p["uPatternColor"], 1, glm::value_ptr(d.patternColor));
        glUniform2fv(p["uOffset"], 1, glm::value_ptr(d.offset));
        glUniform3fv(p["uEmission"], 1, glm::value_ptr(d.emission));
        glBindVertexArray(d.mesh->vao);
        {
            DriverClock clock(&stats.driverMilliseconds);
            glDrawElements(GL_TRIANGLES, d.mesh->count, GL_UNSIGNED_INT, nullptr);
        }
        ++stats.drawCalls;
        ++stats.dynamicObjects;
        stats.triangles += d.triangles;
    }
    glDisable(GL_BLEND);
}

// Builds six vertices for each live particle of the enabled effects. Adding gives the same sum in
// any order, so nothing is sorted. Depth is tested but not written: walls hide particles,
// particles do not hide each other.
void Renderer::DrawParticles(const Frame& f) {
    Impl& m = *impl;
    // Camera-facing quads, added on top, all in one call.
    m.particleVertices.clear();
    // The rows of the view's rotation are the camera's right and up axes in world space; GLM
    // indexes the column first.
    const glm::vec3 right = glm::vec3(f.view[0][0], f.view[1][0], f.view[2][0]);
    const glm::vec3 upv = glm::vec3(f.view[0][1], f.view[1][1], f.view[2][1]);
    for (ParticleSystem* ps : m.effects) {
        if (!ps->enabled()) continue;
        for (const auto& q : ps->particles()) {
            const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
            for (const glm::vec2& c : corners) {
                const glm::vec3 at = q.position + (right * c.x + upv * c.y) * q.size;
                m.particleVertices.insert(m.particleVertices.end(),
                                          {at.x, at.y, at.z, c.x, c.y, q.color.r, q.color.g, q.color.b, q.color.a});
            }
        }
    }
    if (m.particleVertices.empty()) return;
    glEnable(GL_BLEND);
    // The shader has already scaled the colour by its alpha, so source and target are simply
    // added.
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    glUseProgram(m.particles.id);
    glUniformMatrix4fv(m.particles["uViewProj"], 1, GL_FALSE, glm::value_ptr(f.viewProj));
    glBindVertexArray(m.particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.particleVbo);
    DriverClock clock(&stats.driverMilliseconds);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.particleVertices.size() * sizeof(float)),
                 m.particleVertices.data(), GL_STREAM_DRAW);
    {
        DriverClock clock(&stats.driverMilliseconds);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m.particleVertices.size() / 9));
    }
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Mixes the scene with the history into the other history buffer, then copies that to the real
// target. The target therefore receives colour but no depth from a blurred frame.
void Renderer::BlendMotionBlur(const Frame& f) {
    Impl& m = *impl;
    const RenderTarget& target = f.target;
    // Keep part of the last frames: accum = mix(scene, previous accum).
    const int next = 1 - m.accumIndex;
    glBindFramebuffer(GL_FRAMEBUFFER, m.accumFbo[next]);
    glViewport(0, 0, target.width, target.height);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(m.blend.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.blurColor);
    glUniform1i(m.blend["uCurrent"], 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m.accumTex[m.accumIndex]);
    glUniform1i(m.blend["uHistory"], 1);
    // An image seen in one frame has a weight of 0.45, then 0.2475, then about 0.136 as it fades
    // out. Without valid history the new scene is taken whole.
    glUniform1f(m.blend["uKeep"], m.accumValid ? 0.55f : 0.0f);
    glBindVertexArray(m.emptyVao);
    {
        DriverClock clock(&stats.driverMilliseconds);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glActiveTexture(GL_TEXTURE0);
    ++stats.drawCalls;
    m.accumIndex = next;
    m.accumValid = true;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.accumFbo[next]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
    {
        DriverClock clock(&stats.driverMilliseconds);
        glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.width, target.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    // Joins the read and draw bindings again, so the next pass finds the target bound for both.
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
}

void Renderer::RenderUi(const RenderTarget& target, const std::vector<UiQuad>& ui, const FontAtlas* font) {
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    stats = {};
    // No assets are passed, so picture quads are skipped here, even those already drawn for
    // another frame.
    DrawUi(target, ui, font, nullptr);
    stats.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(Clock::now() - started).count() - stats.driverMilliseconds;
}

// Turns the quads into one vertex buffer and draws it in runs, so the list's order is the painting
// order. Afterwards blending is off, depth testing on and the target still bound.
void Renderer::DrawUi(const RenderTarget& target, const std::vector<UiQuad>& ui, const FontAtlas* font,
                      AssetCatalogue* assets) {
    Impl& m = *impl;
    if (!font) font = FontAtlas::Default();
    m.EnsureAtlas(font);
    m.uiVertices.clear();
    m.uiVertices.reserve(ui.size() * 6);
    m.uiRuns.clear();
    for (const UiQuad& q : ui) {
        Rect r = q.rect;
        GLuint picture = 0;
        if (q.kind == UiQuad::Kind::Picture) {
            // Drawn (offscreen) the first time it is asked for; then letterboxed in the rectangle.
            if (!assets) continue;
            const Impl::Picture& p = m.PictureOf(q.picture, *assets);
            if (!p.texture) continue;
            picture = p.texture;
            // Keeps the picture's shape: in a 200 by 100 rectangle an aspect of 1 gives 100 by
            // 100, moved 50 to the right to sit in the middle.
            const float w = std::min(r.width, r.height * p.aspect), h = std::min(r.height, r.width / p.aspect);
            r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
        }
        // A new run begins where the picture changes. Two plain quads, one picture and one more
        // plain quad give runs starting at vertices 0, 12 and 18. Plain quads carry picture 0.
        if (m.uiRuns.empty() || m.uiRuns.back().second != picture) m.uiRuns.emplace_back(m.uiVertices.size(), picture);
        const float hw = r.width * 0.5f, hh = r.height * 0.5f;
        const float cx[2] = {r.x, r.x + r.width}, cy[2] = {r.y, r.y + r.height};
        // Two triangles, as indices into the left/right and bottom/top pairs above.
        const int order[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
        for (const auto& o : order) {
            UiVertex v{};
            v.pos[0] = cx[o[0]];
            v.pos[1] = cy[o[1]];
            if (picture) { // the picture's rows run bottom up, as the frame it was drawn in
                v.uv[0] = static_cast<float>(o[0]);
                v.uv[1] = static_cast<float>(o[1]);
            } else {
                v.uv[0] = o[0] ? q.uv.z : q.uv.x;
                v.uv[1] = o[1] ? q.uv.y : q.uv.w; // atlas rows run top down
            }
            // Copies 16 bytes, so the quad's colour has to be four floats in a row.
            std::memcpy(v.color, &q.color, sizeof v.color);
            // Interpolated across the quad, the first two become the pixel's offset from the
            // centre, which the shape functions in the shader measure from.
            v.localHalf[0] = o[0] ? hw : -hw;
            v.localHalf[1] = o[1] ? hh : -hh;
            v.localHalf[2] = hw;
            v.localHalf[3] = hh;
            // Half the shorter side is the largest radius that fits: a 40 by 20 quad asking for 50
            // gets 10 and has round ends.
            v.params[0] = std::min(q.radius, std::min(hw, hh));
            v.params[1] = q.ring;
            v.params[2] = static_cast<float>(q.fillMethod);
            v.params[3] = q.fillAmount;
            v.clip[0] = q.clip.x;
            v.clip[1] = q.clip.y;
            v.clip[2] = q.clip.x + q.clip.width;
            v.clip[3] = q.clip.y + q.clip.height;
            v.kind = static_cast<float>(q.kind);
            m.uiVertices.push_back(v);
        }
    }
    // Bound after the loop on purpose: making a picture changes both the framebuffer and the
    // viewport.
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The alpha factors let coverage add up in the target instead of being squared, which matters
    // when the target itself is shown over something else.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m.ui.id);
    glUniform2f(m.ui["uScreen"], static_cast<float>(target.width), static_cast<float>(target.height));
    glUniform2f(m.ui["uOrigin"], 0, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.atlasTex);
    glUniform1i(m.ui["uAtlas"], 0);
    glUniform1i(m.ui["uPicture"], 1);
    glBindVertexArray(m.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.uiVbo);
    {
        DriverClock clock(&stats.driverMilliseconds);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.uiVertices.size() * sizeof(UiVertex)),
                     m.uiVertices.data(), GL_STREAM_DRAW);
    }
    // One call for each run of quads between pictures, one for each picture.
    for (size_t i = 0; i < m.uiRuns.size(); ++i) {
        const auto [first, picture] = m.uiRuns[i];
        // A run ends where the next one starts; the last ends with the buffer.
        const size_t end = i + 1 < m.uiRuns.size() ? m.uiRuns[i + 1].first : m.uiVertices.size();
        if (picture) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, picture);
            // Unit 0 is made active again because other code binds the atlas there without
            // choosing a unit.
            glActiveTexture(GL_TEXTURE0);
        }
        DriverClock clock(&stats.driverMilliseconds);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
        ++stats.drawCalls;
    }
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

// ---- offscreen targets and PNG files ------------------------------------------------------------

OffscreenTarget::~OffscreenTarget() {
    // The context that made these must be current.
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
}

// Sets up colour and depth storage at a fixed size. On false the names are still held and are
// freed by the destructor. Framebuffer 0 is bound afterwards, not the one bound before.
bool OffscreenTarget::Create(int width, int height) {
    w = width;
    h = height;
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

// Returns four bytes a pixel, tightly packed, with the top row first, as WritePng needs them.
// Reading waits until the card has finished drawing.
std::vector<uint8_t> OffscreenTarget::ReadPixels() const {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // OpenGL reads bottom row first.
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> line(row);
    // Swaps rows from the outside in. With five rows, 0 and 4 then 1 and 3 change places, and the
    // middle row stays.
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = pixels.data() + static_cast<size_t>(y) * row;
        uint8_t* b = pixels.data() + static_cast<size_t>(h - 1 - y) * row;
        std::memcpy(line.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, line.data(), row);
    }
    return pixels;
}

// Takes the top row first. False means too few bytes for the size or a file that could not be
// written.
bool WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba) {
    // Checked up front because the writer trusts the sizes it is given: a 2 by 2 image needs 16
    // bytes. Extra bytes are ignored.
    if (rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
    return stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

} // namespace vq
