#pragma once
#include <optional>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/ICameraView.h"
#include "engine/IDebugDraw.h"
#include "engine/ISystem.h"
#include "engine/Matrix4.h"
#include "engine/Vector.h"
#include "graphics/BatchBuffer.h"
#include "graphics/DrawList.h"
#include "graphics/ImagePreloader.h"
#include "graphics/Mesh.h"
#include "graphics/RenderItem.h"

class Window;

// Owns the OpenGL state: the shader program, the unit quad, the texture cache, the camera and
// the per-frame draw queue. Last in the engine's list: components submit during the draw phase
// and Draw renders the queue by depth and presents the frame.
class Graphics : public ISystem, public ICameraView, public IDebugDraw {
public:
    Window* window = nullptr;
    unsigned program = 0;
    // The program linked with both shader stages; without it everything draws as flat colour.
    bool programBuilt = false;
    Mesh quadMesh;
    unsigned debugCircleTexture = 0;
    unsigned debugTriangleTexture = 0;
    Vec2 cameraPosition;
    float cameraScale = 1.0f;
    // The camera at the end of the last two ticks, for drawing between them.
    Vec2 cameraBeforeTick;
    Vec2 cameraAtTick;
    bool cameraTicked = false;
    bool cameraSnapped = false;
    // Added to the drawn view only (a screen shake): what the game reads of the camera, the
    // cursor's place in the world included, never moves with it.
    Vec2 viewShake;
    // False keeps the camera plain whatever the "Camera lead" option says: the engine driver's
    // scripted runs aim their throws through the screen as they were tuned.
    bool cameraLeadAllowed = true;
    std::optional<bool> heldLead;  // a kept run's own lead while it plays
    Vec3 backgroundColor;
    Matrix4 view = Matrix4::Identity();
    Matrix4 projection = Matrix4::Identity();

    // Batched draws the queue in runs of one texture, one call each; PerItem is one call per
    // item with its state in uniforms, kept as the reference the batched frame must match.
    enum class DrawPath { Batched, PerItem };
    DrawPath drawPath = DrawPath::Batched;
    // Frames only build their draw list: nothing is cleared, drawn or presented, except a
    // frame a screenshot waits for, which is drawn for real.
    bool headless = false;
    // Batched frames draw opaque items first, nearest first, and let the depth test skip what
    // they hide (needs a depth buffer; the pixels stay the same).
    bool skipHiddenWork = true;
    // ... once the frame's opaque quads add up to this many viewports.
    float skipAboveCover = 4.0f;

    // Decodes the preloaded textures on worker threads from now on; start-up starts it before the
    // window and the audio device, and hands it to the graphics system.
    static std::unique_ptr<ImagePreloader> StartPreloading();
    // Without a preloader it starts its own.
    explicit Graphics(std::unique_ptr<ImagePreloader> preloading = nullptr);
    ~Graphics() override;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    std::string_view GetName() const override { return "Graphics System"; }
    void Init() override;
    void BeginFrame(float frameSeconds) override;
    void Update(float dt) override;
    void Draw() override;
    // The viewport follows the window's framebuffer size.
    void CheckViewport();

    void Submit(const Matrix4& model, float alpha, const Vec4& color, unsigned texture, const Vec2& texOffset,
                const Vec2& frameCounts, const Mesh* mesh);
    // Draws the queue into the back buffer without presenting or emptying it.
    void RenderQueue();
    size_t QueuedCount() const { return queue.size(); }
    void ClearQueue() { queue.clear(); }
    // The last rendered (or, headless, recorded) frame: its draw calls and its draw list.
    int LastDrawCalls() const { return lastDrawCalls; }
    size_t LastItemCount() const { return lastItemCount; }
    // Items of the last frame left out as hidden or off the window.
    int LastSkippedCount() const { return drawList.SkippedItems(); }
    const DrawList& LastDrawList() const { return drawList; }

    unsigned LoadTexture(const std::string& path);
    unsigned LoadTextureLinear(const std::string& path, int& width, int& height);
    // "Assets/Art/" + name + ".png".
    unsigned GetTexture(const std::string& name);
    // Texture names alive: the cache's and the ones later loads of their paths replaced.
    size_t TextureCount() const { return textures.size() + replacedTextures.size(); }

    void DrawLine(const Vec2& a, const Vec2& b, const Vec4& color, float thickness) override;
    void DrawArrow(const Vec2& a, const Vec2& b, const Vec4& color, float thickness) override;
    void DrawCircle(const Vec2& centre, const Vec4& color, float radius) override;
    void DrawRect(const Vec2& centre, const Vec4& color, float width, float height, float depth) override;

    void SetBackgroundColor(float r, float g, float b);
    // The view and projection for the camera at `at`.
    void UpdateCamera(const Vec2& at);
    void UpdateCamera() { UpdateCamera(cameraPosition); }
    // The camera where the display draws it: between its places at the last two ticks, by the
    // engine's tick fraction; a jump of more than four tiles in one tick is drawn at once.
    Vec2 DrawnCamera() const;
    // The camera jumped (a scene started): draw it where it is, not on its way there.
    void SnapCamera() { cameraSnapped = true; }
    // The view's size: the window system's reference size (1600 x 900), whatever the screen,
    // so the same world region fills any window and the cursor converts to where it points.
    // The projection, the cull and the camera limits use it; only the viewport uses the
    // framebuffer.
    int WindowWidth() const;
    int WindowHeight() const;
    // The framebuffer's size in pixels, read from the window once per frame.
    void RefreshWindowSize();

    float CameraScale() const override { return cameraScale; }
    float CameraX() const override { return cameraPosition.x; }
    bool ViewLeads() const override;
    void HoldLead(std::optional<bool> lead) override { heldLead = lead; }
    float CameraY() const override { return cameraPosition.y; }

    static Matrix4 ViewMatrix(float cameraX, float cameraY);
    static constexpr int kReferenceWidth = 1600;
    static constexpr int kReferenceHeight = 900;
    int framebufferWidth = kReferenceWidth;
    int framebufferHeight = kReferenceHeight;
    static Matrix4 ProjectionMatrix(int width, int height, float scale);

private:
    struct DecodedImage;
    unsigned LoadTextureFiltered(const std::string& path, int filter, const char* failure, int& width,
                               int& height);
    unsigned UploadTexture(const std::string& path, const DecodedImage& image, int filter, const char* failure,
                           int& width, int& height);
    // Uploads the next preloaded image the workers have finished, if any.
    void UploadOnePreloaded();
    void SetUniform(const char* name, int location) const;
    // Orders the queue by depth (equal depths keep submission order) and builds the draw list.
    void BuildDrawList();
    void DrawItem(const RenderItem& item);
    // The last texture asked about, within one frame's draw list.
    struct OpaqueTexture {
        unsigned texture = 0;
        bool opaque = false;
    };
    // Whether the item covers every pixel it touches with an opaque colour.
    bool IsOpaque(const RenderItem& item, OpaqueTexture& known) const;

    std::vector<RenderItem> queue;
    std::vector<uint32_t> order;
    DrawList drawList;
    BatchBuffer batchBuffer;
    int lastDrawCalls = 0;
    size_t lastItemCount = 0;
    int perVertexLocation = -1;
    int depthBits = -1;  // of the window's framebuffer; asked at the first frame
    std::unordered_set<unsigned> opaqueTextures;  // every texel's alpha is 255
    CoverageGrid coverage;
    std::unordered_map<std::string, unsigned> textures;
    std::unique_ptr<ImagePreloader> preloader;  // until every preloaded image is up
    int framesDrawn = 0;
    // Names a later load of the same path replaced in the cache: sprites may still hold them.
    std::vector<unsigned> replacedTextures;
    std::unordered_set<unsigned> linearTextures;  // made by the linear loader
    int modelLocation = -1;
    int viewLocation = -1;
    int projectionLocation = -1;
    int texOffsetLocation = -1;
    int texScaleLocation = -1;
    int colorLocation = -1;
    int alphaLocation = -1;
    int texExistsLocation = -1;
};

// The first system named "Graphics System", or null.
Graphics* FindGraphics();
