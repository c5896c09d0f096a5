#pragma once
// A tiny rig for skeleton tests: a 12 x 4 page with a red, a green and a two-tone region, and a
// skeleton with one 100 x 100 box on a movable bone.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GraphicsFixture.h"
#include "SpriteObject.h"
#include "graphics/SpineData.h"
#include "physics/Physics.h"
#include "support/TestSupport.h"

namespace spinefixture {

inline const char* const atlasText =
    "Rig.png\n"
    "size: 12, 4\n"
    "filter: Linear, Linear\n"
    "red\n"
    "bounds: 0, 0, 4, 4\n"
    "green\n"
    "bounds: 4, 0, 4, 4\n"
    "split\n"
    "bounds: 8, 0, 4, 4\n";

// Slot "body" shows "box" in the setup pose; the skin "Green" swaps its image. "Run" moves the
// bone 100 to the right over one second.
inline std::string SkeletonText(const std::string& boxPath = "red", bool withAttachment = true) {
    return std::string(R"({"skeleton": {"spine": "4.1.00"},
 "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
 "slots": [{"name": "body", "bone": "arm")") +
           (withAttachment ? R"(, "attachment": "box")" : "") + R"(}],
 "skins": [{"name": "default", "attachments": {"body": {"box": {"path": ")" +
           boxPath + R"(", "width": 100, "height": 100}}}},
           {"name": "Green", "attachments": {"body": {"box": {"path": "green", "width": 100, "height": 100}}}}],
 "animations": {
   "Idle": {"bones": {"arm": {"translate": [{"x": 0, "y": 0}]}}},
   "Run": {"bones": {"arm": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 100}]}}},
   "Jump": {"bones": {"arm": {"translate": [{"x": 0, "y": 300}]}}},
   "Rail Grind": {"bones": {"arm": {"translate": [{"x": 0, "y": -300}]}}}
 }})";
}

inline const Rgb white{255, 255, 255};
inline const Rgb navy{0, 0, 128};

// The page: red, green, then a region white above and navy below.
inline void WritePage(const std::filesystem::path& path) {
    const int width = 12, height = 4;
    std::vector<unsigned char> rgba(static_cast<size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgb c = x < 4 ? Rgb{255, 0, 0} : x < 8 ? Rgb{0, 255, 0} : (y < 2 ? white : navy);
            unsigned char* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
            p[0] = static_cast<unsigned char>(c.r);
            p[1] = static_cast<unsigned char>(c.g);
            p[2] = static_cast<unsigned char>(c.b);
            p[3] = 255;
        }
    }
    std::filesystem::create_directories(path.parent_path());
    FrameCapture::WritePng(path.string(), width, height, rgba);
}

// Writes Assets/Art/Rig.{atlas,png} and Assets/Art/<json>.json in the current folder.
inline void WriteRig(const std::string& json = "Rig", const std::string& skeleton = SkeletonText()) {
    WriteWholeFile("Assets/Art/Rig.atlas", atlasText);
    WritePage("Assets/Art/Rig.png");
    WriteWholeFile("Assets/Art/" + json + ".json", skeleton);
}

// "Spine" member text for the rig.
inline std::string SpineMember(const std::string& name, const std::string& extra = "", const std::string& json = "Rig") {
    return R"({"name": ")" + name + R"(", "atlas": "Rig", "json": ")" + json + R"(")" + extra + "}";
}

// An object with a transform at (x, y, z), scale 1, a physics component and a skeleton sprite.
struct SpineObject {
    SpriteObject base;
    std::unique_ptr<Physics> physics = std::make_unique<Physics>();

    SpineObject(const std::string& spineMember, const std::string& texture = "Rig", float x = 0.0f, float y = 0.0f,
                float z = 0.0f)
        : base(x, y, z, 1.0f, 1.0f) {
        physics->owner = &base.object;
        base.object.components.push_back(physics.get());
        const std::string text = R"({"Sprite": {}, "SpriteSource": {"Texture": ")" + texture +
                                 R"(", "NumRows": 1, "NumCols": 1}, "Spine": )" + spineMember + "}";
        const rapidjson::Document document = ParseJson(text.c_str());
        base.sprite->ReadObject(document);
    }
    Sprite& sprite() { return *base.sprite; }
    SpineInstance& spine() { return *base.sprite->spine; }
};

// The name of the animation on a track, or "" when it has none.
inline std::string Playing(const SpineInstance& spine, int track = 0) {
    const tarn::skel::TrackEntry* entry = spine.state ? spine.state->GetCurrent(track) : nullptr;
    return entry && entry->animation ? entry->animation->Name() : std::string();
}

}  // namespace spinefixture
