#pragma once
// The forward renderer: sky gradient, one shadowed sun, up to eight point and spot lights, fog,
// procedural surface patterns, particles and the interface on top, drawn with OpenGL 3.3 core.
//
// Static meshes are merged per material into world-space batches, cut into cells so that culling
// still works; they are rebuilt only when the set of static meshes changes. Moving meshes draw one
// call each after culling against the camera.
//
// A camera with a focus (the chased car) keeps it in sight: a static piece whose triangles cross
// a sight line from the camera to the focus is left out of its batch's draw (the batch draws the
// index ranges around it) and drawn see-through after the opaque scene. Only batches whose bounds
// cross a sight line are looked into, so the cost is a few box tests a frame on open track.

#include "engine/render/GL.h"
#include "engine/render/Mesh.h"
#include "engine/ui/UiSystem.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vq {

class World;
class FontAtlas;
class Camera;
class AssetCatalogue;

struct RenderStats {
    int drawCalls = 0;
    long triangles = 0;
    int batches = 0;               // static batches drawn
    int dynamicObjects = 0;        // moving meshes drawn
    int culled = 0;                // meshes and batches left out by culling
    int faded = 0;                 // static pieces drawn faded: they stood between the camera and its focus
    bool batchesRebuilt = false;   // the static batches were rebuilt for this frame
    double cpuMilliseconds = 0;    // the renderer's own time on the CPU (culling, batching, submission)
    double driverMilliseconds = 0; // time inside the driver's draw, upload and clear calls
};

/// Where a frame goes: a framebuffer (0: the window) of a size in pixels.
struct RenderTarget {
    GLuint framebuffer = 0;
    int width = 0;
    int height = 0;
};

/// A framebuffer of its own (colour and depth), for offscreen frames and screenshots.
class OffscreenTarget {
public:
    OffscreenTarget() = default;
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
    bool Create(int width, int height);
    RenderTarget target() const { return {fbo, w, h}; }
    /// RGBA pixels, top row first.
    std::vector<uint8_t> ReadPixels() const;

private:
    GLuint fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0;
};

/// Writes RGBA pixels (top row first) to a PNG file.
bool WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba);

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Compiles the shaders and makes the shadow map; needs a current OpenGL 3.3 context.
    bool Init(std::string* error = nullptr);

    /// Draws the world as seen by its main camera, then `ui` on top. Pictures of prefabs in `ui`
    /// come from the world's asset catalogue, drawn the first time each is asked for and kept
    /// while the renderer lives.
    void Render(World& world, const RenderTarget& target, const std::vector<UiQuad>* ui = nullptr,
                const FontAtlas* font = nullptr);

    /// Draws `ui` alone (no camera, no scene) over what the target holds; without a world it
    /// leaves out the pictures of prefabs.
    void RenderUi(const RenderTarget& target, const std::vector<UiQuad>& ui, const FontAtlas* font);

    RenderStats stats;
    bool shadows = true;
    int shadowMapSize = 2048;
    float shadowDistance = 90; // metres around the camera the sun's shadows cover
    /// Cell size of static batches, metres.
    float batchCell = 64;
    /// Opacity of scenery drawn faded because it hides the camera's focus.
    float fadeOpacity = 0.25f;

    /// Forgets the static batches (the next frame rebuilds them).
    void InvalidateBatches();

private:
    struct Frame;
    // The steps of Render, in the order it runs them.
    void GatherScene(World& world, Frame& f);
    void ChooseSceneTarget(Frame& f);
    void PlaceCamera(Frame& f);
    void GatherLights(Frame& f);
    void UpdateStaticBatches();
    void Cull(Frame& f);
    void FindPiecesHidingFocus(Frame& f);
    void FreeUnusedMeshes();
    void DrawShadowMap(Frame& f);
    void ClearScene(const Frame& f);
    void DrawSky(const Frame& f);
    void UseSceneProgram(const Frame& f);
    void DrawStaticBatches(const Frame& f);
    void DrawMovingMeshes();
    void DrawFadedPieces(const Frame& f);
    void DrawParticles(const Frame& f);
    void BlendMotionBlur(const Frame& f);
    void DrawUi(const RenderTarget& target, const std::vector<UiQuad>& ui, const FontAtlas* font,
                AssetCatalogue* assets);
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace vq
