// Tarnwick's skeleton animation runtime.
//
// Reads texture atlases (Spine atlas text format) and skeletons (Spine JSON, versions 4.x and 3.8),
// poses skeletons from animation tracks and turns the pose into triangles. This is the only header
// of the library; it knows nothing of the game. README.md beside it lists the file features read.
//
// Ownership: an Atlas owns its pages and regions; a SkeletonData owns everything read from the
// skeleton file and must outlive the Skeletons, AnimationStateDatas and AnimationStates made from
// it, and the Atlas must outlive the SkeletonData. Loading never throws: it returns null and an
// error text that starts with the file path.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::skel {

class Atlas;
class Animation;
class Skeleton;
class SkeletonData;
class AnimationState;
struct AtlasPage;
struct Bone;
struct Slot;
struct TrackEntry;

namespace detail {
class Timeline;
class EventTimeline;
class SkeletonJsonReader;
class AtlasReader;
}

// ---------------------------------------------------------------------------------------------
// Services the program supplies. Every pointer may be null: files are then read with the standard
// library and pages get no texture.

struct Services {
    void* user = nullptr;
    // Reads the whole file into bytes; false when the file cannot be opened.
    bool (*readFile)(void* user, const std::string& path, std::vector<char>& bytes) = nullptr;
    // Makes the texture of an atlas page. Sets page.texture, and page.width and page.height when
    // the image tells them. path is the atlas file's folder + "/" + the page's image name.
    void (*createPageTexture)(void* user, AtlasPage& page, const std::string& path) = nullptr;
    // Releases what createPageTexture made. Called once for each such page when the atlas goes.
    void (*disposePageTexture)(void* user, AtlasPage& page) = nullptr;
};

// Reads a file through services.readFile, or the standard library when it is null.
bool ReadFile(const Services& services, const std::string& path, std::vector<char>& bytes);

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

// ---------------------------------------------------------------------------------------------
// Texture atlas

enum class PageFormat : uint8_t { Alpha, Intensity, LuminanceAlpha, RGB565, RGBA4444, RGB888, RGBA8888 };
enum class TextureFilter : uint8_t {
    Nearest, Linear, MipMap, MipMapNearestNearest, MipMapLinearNearest, MipMapNearestLinear, MipMapLinearLinear
};
enum class TextureWrap : uint8_t { ClampToEdge, Repeat };

struct AtlasPage {
    std::string name;                  // image file name, relative to the atlas file's folder
    int width = 0, height = 0;         // pixels: the "size" line, or what the texture service set
    PageFormat format = PageFormat::RGBA8888;
    TextureFilter minFilter = TextureFilter::Nearest, magFilter = TextureFilter::Nearest;
    TextureWrap uWrap = TextureWrap::ClampToEdge, vWrap = TextureWrap::ClampToEdge;
    bool pma = false;                  // colours are premultiplied by alpha
    void* texture = nullptr;           // set by the texture service
    void* rendererObject = nullptr;    // free for the texture service (for example a copy of the name)
    const Atlas* atlas = nullptr;      // the atlas, whose UserObject() the service may read
};

struct AtlasRegion {
    std::string name;
    int index = -1;
    const AtlasPage* page = nullptr;
    int x = 0, y = 0;                         // top-left corner of its footprint on the page
    int width = 0, height = 0;                // packed image size, as the image stands upright
    int offsetX = 0, offsetY = 0;             // whitespace stripped from the left and the bottom
    int originalWidth = 0, originalHeight = 0;  // image size before the whitespace was stripped
    int degrees = 0;                          // stored turned counter-clockwise by 0, 90, 180 or 270
    float u = 0, v = 0, u2 = 0, v2 = 0;       // the footprint on the page, v pointing down
};

class Atlas {
public:
    // Reads an atlas file and makes its page textures. userObject is kept for the texture service.
    static std::unique_ptr<Atlas> Load(const std::string& path, const Services& services, void* userObject,
                                       std::string& error);
    // The same from text already in memory; path names the file in errors and gives the folder.
    static std::unique_ptr<Atlas> Parse(std::string_view text, const std::string& path, const Services& services,
                                        void* userObject, std::string& error);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // The first region of that name, or null.
    const AtlasRegion* FindRegion(std::string_view name) const;
    int PageCount() const { return static_cast<int>(pages.size()); }
    AtlasPage& Page(int index) { return *pages[static_cast<size_t>(index)]; }
    const AtlasPage& Page(int index) const { return *pages[static_cast<size_t>(index)]; }
    const std::vector<AtlasRegion>& Regions() const { return regions; }
    void* UserObject() const { return userObject; }

private:
    friend class detail::AtlasReader;
    Atlas() = default;
    std::vector<std::unique_ptr<AtlasPage>> pages;
    std::vector<AtlasRegion> regions;
    Services services;
    void* userObject = nullptr;
    size_t texturedPages = 0;  // pages given to createPageTexture, in order
};

// ---------------------------------------------------------------------------------------------
// Setup data read from the skeleton file

// How much of its parent's world transform a bone takes on. Position always follows the parent.
enum class Inherit : uint8_t { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };
enum class BlendMode : uint8_t { Normal, Additive, Multiply, Screen };

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // index in SkeletonData::bones, -1 for a root
    float length = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;  // degrees for angles
    Inherit inherit = Inherit::Normal;
    bool skinRequired = false;  // only active while the skin lists it
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color color;
    bool hasDarkColor = false;
    Color darkColor{0, 0, 0, 1};
    std::string attachmentName;  // setup attachment (a skin key), empty for none
    BlendMode blendMode = BlendMode::Normal;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    std::string audioPath;
    float volume = 1, balance = 0;
};

// An event fired by an animation's event keys.
struct Event {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    float volume = 1, balance = 0;
};

enum class AttachmentType : uint8_t { Region, Mesh, BoundingBox, Path, Point, Clipping };

struct Attachment {
    explicit Attachment(AttachmentType type) : type(type) {}
    virtual ~Attachment() = default;
    AttachmentType type;
    std::string key;   // the name slots, skins and animations use for it
    std::string name;  // its own name: the file's "name", else the key
};

// A textured rectangle. Corners are in the order bottom-left, top-left, top-right, bottom-right.
struct RegionAttachment : Attachment {
    RegionAttachment() : Attachment(AttachmentType::Region) {}
    std::string path;  // region name in the atlas
    const AtlasRegion* region = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 32, height = 32;
    Color color;
    float offsets[8] = {};  // corners in the bone's space (x, y pairs), from UpdateRegion
    float uvs[8] = {};      // corners on the page
    // Recomputes offsets and uvs from the fields above.
    void UpdateRegion();
    // Writes the 4 corners in world space: out[i * stride], out[i * stride + 1].
    void ComputeWorldVertices(const Bone& bone, float* out, int stride = 2) const;
};

// A textured triangle mesh, bound to its slot's bone or weighted over several bones.
struct MeshAttachment : Attachment {
    MeshAttachment() : Attachment(AttachmentType::Mesh) {}
    std::string path;
    const AtlasRegion* region = nullptr;
    Color color;
    int vertexCount = 0;
    // Unweighted: bones is empty and vertices holds x, y per vertex in the slot bone's space.
    // Weighted: bones holds per vertex the number of bones then their indices, and vertices holds
    // x, y, weight per bone in that bone's space.
    std::vector<int> bones;
    std::vector<float> vertices;
    std::vector<float> regionUVs;        // u, v per vertex over the original image, v pointing down
    std::vector<float> uvs;              // u, v per vertex on the page, from UpdateUVs
    std::vector<uint32_t> triangles;     // three vertex indices per triangle
    int hullLength = 0;                  // vertices on the hull (the first ones)
    std::vector<int> edges;
    float width = 0, height = 0;
    const MeshAttachment* parentMesh = nullptr;  // the mesh a linked mesh shares its geometry with
    void UpdateUVs();
    // Writes vertexCount world positions: out[i * stride], out[i * stride + 1].
    void ComputeWorldVertices(const Skeleton& skeleton, const Slot& slot, float* out, int stride = 2) const;
};

// Attachments by slot and key. A skeleton looks in its skin, then in the default skin.
class Skin {
public:
    explicit Skin(std::string name) : name(std::move(name)) {}
    const std::string& Name() const { return name; }
    const Attachment* GetAttachment(int slot, std::string_view key) const;
    Attachment* GetAttachment(int slot, std::string_view key);
    // Takes the attachment; replaces any with the same slot and key.
    void SetAttachment(int slot, std::unique_ptr<Attachment> attachment);
    struct Entry {
        int slot;
        std::unique_ptr<Attachment> attachment;
    };
    const std::vector<Entry>& Entries() const { return entries; }
    std::vector<int> bones;  // skin-required bones this skin turns on

private:
    std::string name;
    std::vector<Entry> entries;
    std::vector<std::vector<uint32_t>> bySlot;  // entry indices per slot
};

class Animation {
public:
    Animation(std::string name, float duration);
    ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;
    const std::string& Name() const { return name; }
    float Duration() const { return duration; }
    // Poses what the animation keys at time (wrapped when loop), over the setup pose. Fires nothing.
    void Apply(Skeleton& skeleton, float time, bool loop) const;
    // Fills events with the event keys in (lastTime, time]; lastTime < 0 takes in time 0 as well.
    void CollectEvents(float lastTime, float time, std::vector<Event>& events) const;

private:
    friend class detail::SkeletonJsonReader;
    friend class AnimationState;
    std::string name;
    float duration;
    std::vector<std::unique_ptr<detail::Timeline>> timelines;
    std::unique_ptr<detail::EventTimeline> events;
    std::vector<int> properties;  // pose properties the timelines set
    std::vector<uint8_t> keyed;   // 1 per pose property the timelines set
};

class SkeletonData {
public:
    // Reads a skeleton JSON file. Region and mesh attachments find their regions in atlas; without
    // an atlas they get none. scale multiplies every length. The error text starts with the path.
    static std::unique_ptr<SkeletonData> LoadJson(const std::string& path, const Atlas* atlas,
                                                  const Services& services, std::string& error, float scale = 1);
    static std::unique_ptr<SkeletonData> ParseJson(std::string_view json, const std::string& path, const Atlas* atlas,
                                                   std::string& error, float scale = 1);
    ~SkeletonData();

    int FindBone(std::string_view name) const;  // index, or -1
    int FindSlot(std::string_view name) const;  // index, or -1
    const Skin* FindSkin(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;
    const EventData* FindEvent(std::string_view name) const;
    // Bone indices, parents before children.
    const std::vector<int>& UpdateOrder() const { return updateOrder; }
    int PropertyCount() const;

    std::string hash, version, imagesPath, audioPath;
    float x = 0, y = 0, width = 0, height = 0, fps = 30;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::unique_ptr<Skin>> skins;
    const Skin* defaultSkin = nullptr;
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<std::unique_ptr<Animation>> animations;
    std::vector<std::string> warnings;  // parts of the file that were read but are not supported

private:
    friend class detail::SkeletonJsonReader;
    std::vector<int> updateOrder;
};

// ---------------------------------------------------------------------------------------------
// A posed skeleton

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;  // local pose
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;  // world transform: x axis (a, c), y axis (b, d)
    bool active = true;
    void SetToSetupPose();
    float WorldRotationX() const;  // degrees
    float WorldScaleX() const;
    float WorldScaleY() const;
    void LocalToWorld(float localX, float localY, float& outX, float& outY) const;
};

struct Slot {
    const SlotData* data = nullptr;
    int bone = 0;
    Color color;
    const Attachment* attachment = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(const SkeletonData& data);
    const SkeletonData& Data() const { return *data; }

    std::vector<Bone>& Bones() { return bones; }
    const std::vector<Bone>& Bones() const { return bones; }
    std::vector<Slot>& Slots() { return slots; }
    const std::vector<Slot>& Slots() const { return slots; }
    std::vector<int>& DrawOrder() { return drawOrder; }  // slot indices, back to front
    const std::vector<int>& DrawOrder() const { return drawOrder; }
    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    void UpdateWorldTransform();
    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Colours, attachments and the draw order back to the setup pose.
    void SetSlotsToSetupPose();

    // Finds the skin by exact name and sets it; an empty name sets no skin. An unknown name changes
    // nothing and returns false.
    bool SetSkin(std::string_view name);
    // Slots showing an attachment of the old skin get the new skin's attachment of the same key;
    // without an old skin, slots get the new skin's attachment for their setup attachment.
    void SetSkin(const Skin* skin);
    const Skin* GetSkin() const { return skin; }
    // By key, from the skin then the default skin; null when neither has it.
    const Attachment* GetAttachment(int slot, std::string_view key) const;
    // Shows the attachment (an empty key hides it); false for an unknown slot or attachment.
    bool SetAttachment(std::string_view slot, std::string_view key);

    float x = 0, y = 0, scaleX = 1, scaleY = 1;  // negative scale flips
    Color color;

private:
    void UpdateBoneActivity();
    const SkeletonData* data;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<int> drawOrder;
    const Skin* skin = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Animation tracks

class AnimationStateData {
public:
    explicit AnimationStateData(const SkeletonData& data) : data(&data) {}
    const SkeletonData& Data() const { return *data; }
    // Crossfade time between two animations; false when either name is unknown.
    bool SetMix(std::string_view from, std::string_view to, float duration);
    void SetMix(const Animation* from, const Animation* to, float duration);
    float GetMix(const Animation* from, const Animation* to) const;
    float defaultMix = 0;

private:
    struct Mix {
        const Animation* from;
        const Animation* to;
        float duration;
    };
    const SkeletonData* data;
    std::vector<Mix> mixes;
};

enum class EventType : uint8_t { Start, Interrupt, End, Complete, Dispose, Event };

// Called for track entry happenings. event is set for EventType::Event only.
using TrackListener = std::function<void(AnimationState& state, TrackEntry& entry, EventType type, const Event* event)>;

// One animation on a track. Owned by the AnimationState: valid until its Dispose event.
struct TrackEntry {
    const Animation* animation = nullptr;
    int trackIndex = 0;
    bool loop = false;
    float delay = 0;          // queued: start when the previous entry's track time reaches it
    float trackTime = 0;      // seconds since it started, scaled by timeScale
    float trackEnd = 0;       // the track is cleared at the update after track time reaches it
    float timeScale = 1;
    float alpha = 1;          // how much it overrides the pose below it
    float mixTime = 0, mixDuration = 0;  // crossfade from the previous entry
    float animationStart = 0, animationEnd = 0;
    TrackListener listener;
    void* userData = nullptr;

    TrackEntry* Next() const { return next; }
    TrackEntry* MixingFrom() const { return mixingFrom; }
    float AnimationTime() const;
    bool IsComplete() const;  // track time reached the animation's end at least once
    float MixWeight() const;  // 0 to 1

private:
    friend class AnimationState;
    TrackEntry* next = nullptr;
    TrackEntry* previous = nullptr;
    TrackEntry* mixingFrom = nullptr;
    TrackEntry* mixingTo = nullptr;
    float appliedTrackTime = -1;  // trackTime at the last apply, -1 before the first
    bool mixedOut = false;        // the entry mixing in over it reached full weight in an apply
    bool disposed = false;
};

class AnimationState {
public:
    static constexpr int MaxTracks = 16;

    explicit AnimationState(const AnimationStateData& data);
    ~AnimationState();  // frees every entry without calling listeners
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const AnimationStateData& Data() const { return *data; }
    // Advances every track by delta seconds, starts queued entries, ends finished crossfades.
    void Update(float delta);
    // Poses the skeleton from every track, lower tracks first; fires complete and event listeners.
    // False when no track was applied or the skeleton is of other data.
    bool Apply(Skeleton& skeleton);

    // Listener calls are queued and made at the end of the next Update, Apply or ClearTrack, so a
    // listener set on the entry these return still hears its start. Listeners may call any of these.

    // Makes the animation the track's current one now, crossfading from the old one over the mix
    // time and dropping what was queued. Null for an unknown name or a track out of range.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    TrackEntry* SetAnimation(int track, const Animation* animation, bool loop);
    // Queues the animation after the last entry on the track. delay > 0: start when the previous
    // entry's track time reaches delay; delay <= 0: when the previous entry completes, less the mix
    // time, plus delay. On an empty track it becomes current at once, waiting delay seconds.
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntry* AddAnimation(int track, const Animation* animation, bool loop, float delay);
    // The empty animation keys nothing: mixing to it over mixDuration fades the track out, after
    // which the track is cleared.
    TrackEntry* SetEmptyAnimation(int track, float mixDuration);
    TrackEntry* AddEmptyAnimation(int track, float mixDuration, float delay);
    void SetEmptyAnimations(float mixDuration);
    // Ends the track's entries at once; the pose stays as it was.
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntry* GetCurrent(int track) const;
    static const Animation* EmptyAnimation();

    TrackListener listener;  // called after each entry's own listener
    void* userData = nullptr;
    float timeScale = 1;

private:
    struct Queued {
        EventType type;
        TrackEntry* entry;
        Event event;
    };
    TrackEntry* NewEntry(int track, const Animation* animation, bool loop, const TrackEntry* last);
    void SetCurrent(int track, TrackEntry* entry, bool interrupt);
    void DisposeNext(TrackEntry* entry);
    void EndEntry(TrackEntry* entry);
    void DropMixedOut(TrackEntry* current);
    void ApplyTrack(Skeleton& skeleton, TrackEntry* current);
    void RegisterProperty(Skeleton& skeleton, int property);
    void FadeToBase(Skeleton& skeleton, int property, float weight, bool discrete);
    void QueueEntryEvents(TrackEntry* entry, bool fireEvents);
    void Queue(EventType type, TrackEntry* entry, const Event* event = nullptr);
    void Drain();
    void EnsureBuffers(const SkeletonData& skeletonData);

    static constexpr size_t kKeptEntries = 4;
    static constexpr size_t kKeptEvents = 16;
    const AnimationStateData* data;
    std::vector<TrackEntry*> tracks;
    std::vector<std::unique_ptr<TrackEntry>> pool;
    std::vector<TrackEntry*> freeEntries;
    std::vector<TrackEntry*> toFree;
    std::vector<Queued> queue;
    bool draining = false;
    // Apply bookkeeping, sized by the skeleton data's pose properties.
    std::vector<uint32_t> appliedStamp;  // property already set to setup in this apply
    std::vector<uint32_t> trackStamp;    // property already seen by this track's entries
    std::vector<float> baseValues;       // pose below the current track
    std::vector<const Attachment*> baseAttachments;
    std::vector<int> baseDrawOrder;
    std::vector<int> trackProperties;
    std::vector<TrackEntry*> chain;
    std::vector<Event> eventScratch;
    uint32_t applyStamp = 0, trackApplyStamp = 0;
};

// ---------------------------------------------------------------------------------------------
// Drawing

// One drawn slot of a DrawList.
struct DrawSlot {
    int slot = 0;
    const Attachment* attachment = nullptr;
    const AtlasPage* page = nullptr;  // null without an atlas region
    BlendMode blendMode = BlendMode::Normal;
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;
};

// The posed skeleton as one triangle list, slots in draw order.
struct DrawList {
    std::vector<float> positions;  // x, y per vertex, world space
    std::vector<float> uvs;        // u, v per vertex on the attachment's page
    std::vector<Color> colors;     // per vertex: skeleton x slot x attachment colour
    std::vector<uint32_t> indices; // three per triangle, into the vertex arrays
    std::vector<DrawSlot> slots;
    void Clear();
};

// Refills list from the skeleton's world transforms (call UpdateWorldTransform first). Region and
// mesh attachments on active bones are drawn; slots without one give nothing.
void BuildDrawList(const Skeleton& skeleton, DrawList& list);

}  // namespace tarn::skel
