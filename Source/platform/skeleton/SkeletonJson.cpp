/*
 * Turns the text of a skeleton JSON file into a SkeletonData, or into null and one error text.
 * LoadJson fetches the bytes and ParseJson runs a fresh reader over them. The reader parses the
 * text into a document tree, then walks its sections in a fixed order, because later sections name
 * bones, slots and events that earlier ones stored. Small typed getters sit under the section
 * readers; they record what is wrong and where, and their false travels up until the load stops.
 * Known but unsupported parts leave a warning in the data instead and loading goes on.
 */
#include "Internal.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tarn::skel {

namespace detail {

namespace {

using Value = rapidjson::Value;

// The limits from here to MaxDepth are tested with >, so a file exactly at a limit still loads.
// 64u << 20 is 67,108,864 bytes for the whole text.
constexpr size_t MaxFileBytes = 64u << 20;
constexpr size_t MaxBones = 10000;
constexpr size_t MaxSlots = 10000;
// 65,536 vertices in one mesh. The number arrays of a mesh are capped by multiples of it: 2 per
// vertex for uvs, 8 for triangles and edges, 64 for weighted vertices.
constexpr size_t MaxVertices = 1u << 16;
// Counts the keys of one timeline (1,048,576), not those of the whole file.
constexpr size_t MaxKeys = 1u << 20;
// Real skeleton files nest less than ten levels; a deeper file is refused before parsing.
constexpr int MaxDepth = 256;

// How deeply arrays and objects nest, outside strings and comments; stops once past `limit`.
int NestingDepth(std::string_view text, int limit) {
    // A plain scan that checks no syntax: mismatched brackets are left for the parser to refuse.
    // The deepest level is returned rather than the last one, so "[[1],[2]]" goes 1, 2, 1, 2 and
    // gives 2.
    int depth = 0, deepest = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the string and brackets after it are still treated as text.
                if (text[i] == '\\') ++i;
            }
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const size_t end = text.find("*/", i + 2);
            // end + 1 is the closing slash, which the loop's ++i then steps over. A comment that
            // never closes ends the scan.
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '[' || c == '{') {
            // deepest is raised only when depth passes it, and the limit is tested only then. With
            // a limit of 256 the 257th open level sets deepest to 257 and breaks, which is enough
            // for the caller's > test.
            if (++depth > deepest && (deepest = depth) > limit) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Phrases made to follow "must be ..., not" in error texts. An object is what remains once the
// other JSON types are ruled out.
const char* TypeName(const Value& value) {
    if (value.IsNull()) return "null";
    if (value.IsBool()) return "a boolean";
    if (value.IsNumber()) return "a number";
    if (value.IsString()) return "a string";
    if (value.IsArray()) return "an array";
    return "an object";
}

// %g drops trailing zeros, so bone index 7 reads "7" in an error where std::to_string would give
// "7.000000". Its six significant digits fit easily in the buffer.
std::string Decimal(float number) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(number));
    return text;
}

// Takes the stored length instead of looking for a terminator, so a string with an escaped zero
// character inside stays whole. The view points into the document and is valid only as long as
// that is; whatever goes into SkeletonData is copied to a std::string.
std::string_view View(const Value& string) { return std::string_view(string.GetString(), string.GetStringLength()); }

// Both letter cases are accepted; -1 marks anything that is not a hexadecimal digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "rrggbbaa" or "rrggbb" (alpha 1).
bool ParseColor(std::string_view text, Color& out) {
    if (text.size() != 8 && text.size() != 6) return false;
    // Alpha starts at 1 and is overwritten only when there is a fourth pair of digits, which is
    // how the six digit form comes out opaque.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        const int high = HexDigit(text[i * 2]), low = HexDigit(text[i * 2 + 1]);
        if (high < 0 || low < 0) return false;
        // Two digits make 0 to 255, mapped to 0 to 1: "80" is 8 * 16 + 0 = 128, and 128 / 255 is
        // about 0.502.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    // Assigned only after all pairs have been read, so a bad digit leaves the caller's colour as
    // it was.
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// The curve of one frame as written, before it is turned into absolute bezier handles.
struct RawCurve {
    CurveType type = CurveType::Linear;
    bool normalized = false;   // 3.x: handles are fractions of the key span
    // Empty for linear and stepped curves. A bezier holds four numbers (x1, y1, x2, y2) shared by
    // all channels, or four per channel one after another.
    std::vector<float> numbers;
};

}  // namespace

// Reads one file into one SkeletonData. The section readers share data, the object being built,
// context, the path of names from the root to the current value, and message, the error to return.
// Use a new reader for each file: Read replaces data but does not empty linkedMeshes.
class SkeletonJsonReader {
public:
    // path is kept as a reference, so the caller's string must live until Read returns. A null
    // atlas is allowed and leaves the attachments without regions.
    SkeletonJsonReader(const std::string& path, const Atlas* atlas, float scale)
        : path(path), atlas(atlas), scale(scale) {}

    std::unique_ptr<SkeletonData> Read(std::string_view json, std::string& error) {
        if (json.size() > MaxFileBytes) {
            error = path + ": the file is too large";
            return nullptr;
        }
        // Done before the parse and with the same view of comments as the parser flags below, so a
        // bracket inside a comment is not counted as a level.
        if (NestingDepth(json, MaxDepth) > MaxDepth) {
            error = path + ": nests deeper than " + std::to_string(MaxDepth) + " levels";
            return nullptr;
        }
        rapidjson::Document document;
        // Comments and trailing commas are accepted on top of strict JSON. The iterative flag
        // makes RapidJSON keep its nesting state on its own stack instead of recursing once per
        // level.
        document.Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag |
                       rapidjson::kParseIterativeFlag>(json.data(), json.size());
        if (document.HasParseError()) {
            error = path + ": not valid JSON at byte " + std::to_string(document.GetErrorOffset()) + ": " +
                    rapidjson::GetParseError_En(document.GetParseError());
            return nullptr;
        }
        if (!document.IsObject()) {
            error = path + ": the file must hold a JSON object";
            return nullptr;
        }
        // Must exist before the first section is read: the readers write into it, and Warn adds to
        // its warnings.
        data = std::unique_ptr<SkeletonData>(new SkeletonData());
        // The order matters, and && stops at the first failure. ReadInfo sets legacyCurves, which
        // the curves of the animations need; slots look up bones; skins look up bones and slots;
        // linked meshes need all skins, as a parent may sit in a later one; animations look up
        // bones, slots and events, and size their property table from the finished data.
        const bool ok = ReadInfo(document) && ReadBones(document) && ReadSlots(document) && ReadEvents(document) &&
                        ReadSkins(document) && ResolveLinkedMeshes() && ReadAnimations(document);
        if (!ok) {
            error = message;
            return nullptr;
        }
        // Only a non-empty array earns a warning, so files that carry an empty "ik": [] load
        // without one. A value of another type under these names is passed over.
        for (const char* constraint : {"ik", "transform", "path", "physics"}) {
            const Value* constraints = Member(document, constraint);
            if (constraints && constraints->IsArray() && !constraints->Empty()) {
                Warn(std::string(constraint) + " constraints are not supported and are ignored");
            }
        }
        // data is a member, not a local variable, so a plain return would try to copy the
        // unique_ptr; the move hands ownership to the caller.
        return std::move(data);
    }

private:
    // ---- errors and context ----

    struct Scope {
        // Pushes one segment of the error location for the lifetime of the block. Make it before
        // anything inside that part can fail, and let the destructor pop it on every return path.
        // Fail builds its text while the scope is still alive, so the segment is included.
        Scope(SkeletonJsonReader& reader, std::string segment) : reader(reader) { reader.context.push_back(std::move(segment)); }
        ~Scope() { reader.context.pop_back(); }
        SkeletonJsonReader& reader;
    };

    // Joins the segments with dots, except that one starting with '[' sticks to the segment before
    // it. "animations.walk", "bones.arm", "rotate" and "[3]" give
    // animations.walk.bones.arm.rotate[3].
    std::string Where() const {
        std::string where;
        for (const std::string& segment : context) {
            if (!where.empty() && segment[0] != '[') where += '.';
            where += segment;
        }
        return where;
    }

    // Returns false so that a reader can write "return Fail(...)". Callers must pass the false on
    // without calling Fail again, because a second call would overwrite the more exact inner
    // message.
    bool Fail(const std::string& text) {
        const std::string where = Where();
        message = path + ": " + (where.empty() ? text : where + ": " + text);
        return false;
    }

    void Warn(const std::string& text) {
        // Keeps one copy of each text. The same warning can come from hundreds of attachments or
        // timelines, so texts name the kind of thing and not its place in the file.
        if (std::find(data->warnings.begin(), data->warnings.end(), text) == data->warnings.end()) {
            data->warnings.push_back(text);
        }
    }

    static std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }
    static std::string Index(size_t i) { return "[" + std::to_string(i) + "]"; }

    // ---- typed members: absent leaves out unchanged, the wrong type fails ----

    const Value* Member(const Value& object, const char* key) {
        // Gives the first member of that name, or null. object must already be known to be a JSON
        // object; the callers test IsObject before they hand a value on.
        auto it = object.FindMember(key);
        return it == object.MemberEnd() ? nullptr : &it->value;
    }

    bool ToFloat(const Value& value, const std::string& what, float& out) {
        if (!value.IsNumber()) return Fail(what + " must be a number, not " + TypeName(value));
        // Numbers are parsed as doubles and narrowed here, and the finite test comes after the
        // narrowing. 1e39 is a valid double but too large for a float, so it is refused. out is
        // written only on success.
        const float number = static_cast<float>(value.GetDouble());
        if (!std::isfinite(number)) return Fail(what + " is too large");
        out = number;
        return true;
    }

    // Accepts whole numbers however they are written: 3 and 3.0 pass, 3.5 fails. low and high are
    // both allowed values, and the range is tested before the cast to int.
    bool ToInt(const Value& value, const std::string& what, int& out, int low, int high) {
        float number = 0;
        if (!ToFloat(value, what, number)) return false;
        if (number != std::floor(number)) return Fail(what + " must be a whole number");
        if (number < static_cast<float>(low) || number > static_cast<float>(high)) {
            return Fail(what + " is out of range (" + std::to_string(low) + " to " + std::to_string(high) + ")");
        }
        out = static_cast<int>(number);
        return true;
    }

    // The multiplier applies only to a number that is in the file. An absent member leaves out as
    // the caller set it, without scaling, so defaults must be given in their final units.
    bool Number(const Value& object, const char* key, float& out, float multiplier = 1) {
        const Value* value = Member(object, key);
        if (!value) return true;
        if (!ToFloat(*value, Quote(key), out)) return false;
        out *= multiplier;
        return true;
    }

    bool Int(const Value& object, const char* key, int& out) {
        const Value* value = Member(object, key);
        // The bounds are powers of two, which a float holds exactly, so the comparison in ToInt is
        // not blurred by rounding. They also leave room in an int for adding a slot index to a
        // draw order offset.
        return !value || ToInt(*value, Quote(key), out, -(1 << 30), 1 << 30);
    }

    bool Bool(const Value& object, const char* key, bool& out) {
        const Value* value = Member(object, key);
        if (!value) return true;
        if (!value->IsBool()) return Fail(Quote(key) + " must be true or false, not " + TypeName(*value));
        out = value->GetBool();
        return true;
    }

    // A null string reads as empty.
    bool String(const Value& object, const char* key, std::string& out) {
        const Value* value = Member(object, key);
        if (!value) return true;
        if (value->IsNull()) {
            out.clear();
            return true;
        }
        if (!value->IsString()) return Fail(Quote(key) + " must be a string, not " + TypeName(*value));
        out = std::string(View(*value));
        return true;
    }

    // Stricter than String: absent, null and empty all fail. For names that something else will
    // look up.
    bool RequiredString(const Value& object, const char* key, std::string& out) {
        const Value* value = Member(object, key);
        if (!value) return Fail(Quote(key) + " is missing");
        if (!value->IsString()) return Fail(Quote(key) + " must be a string, not " + TypeName(*value));
        out = std::string(View(*value));
        if (out.empty()) return Fail(Quote(key) + " is empty");
        return true;
    }

    // present is set only when the file gives the colour, so a slot with "dark": "000000" has a
    // dark colour while one without the member does not, though both hold black. Six digits are
    // accepted here as well as eight.
    bool ColorMember(const Value& object, const char* key, Color& out, bool* present = nullptr) {
        const Value* value = Member(object, key);
        if (!value) return true;
        if (!value->IsString() || !ParseColor(View(*value), out)) {
            return Fail(Quote(key) + " must be a colour written \"rrggbbaa\"");
        }
        if (present) *present = true;
        return true;
    }

    // Absent gives null; any other type than the wanted one fails.
    bool ObjectMember(const Value& object, const char* key, const Value*& out) {
        out = Member(object, key);
        if (out && !out->IsObject()) return Fail(Quote(key) + " must be an object, not " + TypeName(*out));
        return true;
    }

    bool ArrayMember(const Value& object, const char* key, const Value*& out) {
        out = Member(object, key);
        if (out && !out->IsArray()) return Fail(Quote(key) + " must be an array, not " + TypeName(*out));
        return true;
    }

    // An absent array gives an empty vector and success; a caller that needs the numbers must test
    // for that itself. The count is checked before reserve, so an oversized array is refused
    // without allocating for it.
    bool Floats(const Value& object, const char* key, std::vector<float>& out, size_t maxCount, float multiplier = 1) {
        const Value* array = nullptr;
        if (!ArrayMember(object, key, array)) return false;
        out.clear();
        if (!array) return true;
        if (array->Size() > maxCount) return Fail(Quote(key) + " has too many numbers");
        out.reserve(array->Size());
        for (rapidjson::SizeType i = 0; i < array->Size(); ++i) {
            float number = 0;
            if (!ToFloat((*array)[i], Quote(key) + Index(i), number)) return false;
            out.push_back(number * multiplier);
        }
        return true;
    }

    // ---- skeleton, bones, slots, events ----

    bool ReadInfo(const Value& root) {
        const Value* info = nullptr;
        if (!ObjectMember(root, "skeleton", info)) return false;
        // The whole section is optional. Without it the version stays empty, and curve arrays are
        // read in the 4.x way.
        if (!info) return true;
        Scope scope(*this, "skeleton");
        if (!String(*info, "hash", data->hash) || !String(*info, "spine", data->version) ||
            !String(*info, "images", data->imagesPath) || !String(*info, "audio", data->audioPath) ||
            !Number(*info, "x", data->x, scale) || !Number(*info, "y", data->y, scale) ||
            !Number(*info, "width", data->width, scale) || !Number(*info, "height", data->height, scale) ||
            !Number(*info, "fps", data->fps)) {
            return false;
        }
        int major = 0;
        for (char c : data->version) {
            if (c < '0' || c > '9') break;
            // Reads the digits before the first other character: "3.8.99" gives 3 and "4.1.24"
            // gives 4. The cap at 1000 keeps a long run of digits from overflowing the int.
            major = std::min(major * 10 + (c - '0'), 1000);
        }
        // A version with no leading number gives 0 and counts as current, not as legacy.
        legacyCurves = major > 0 && major < 4;
        return true;
    }

    bool ReadBones(const Value& root) {
        const Value* bones = nullptr;
        if (!ArrayMember(root, "bones", bones)) return false;
        if (!bones) return true;
        if (bones->Size() > MaxBones) return Fail("too many bones");
        // Parent names are kept aside, one per bone in file order, and looked up after the loop,
        // because a child may be listed before its parent. parents[i] belongs to data->bones[i].
        std::vector<std::string> parents;
        for (rapidjson::SizeType i = 0; i < bones->Size(); ++i) {
            Scope scope(*this, "bones" + Index(i));
            const Value& map = (*bones)[i];
            if (!map.IsObject()) return Fail(std::string("a bone must be an object, not ") + TypeName(map));
            BoneData bone;
            bone.index = static_cast<int>(i);
            std::string parent, inherit;
            if (!RequiredString(map, "name", bone.name) || !String(map, "parent", parent) ||
                !Number(map, "length", bone.length, scale) || !Number(map, "x", bone.x, scale) ||
                !Number(map, "y", bone.y, scale) || !Number(map, "rotation", bone.rotation) ||
                !Number(map, "scaleX", bone.scaleX) || !Number(map, "scaleY", bone.scaleY) ||
                !Number(map, "shearX", bone.shearX) || !Number(map, "shearY", bone.shearY) ||
                !Bool(map, "skin", bone.skinRequired)) {
                return false;
            }
            // Tested before the bone is added, so it cannot find itself. Unique names matter
            // because parents, slots, skins and timelines refer to bones by name.
            if (data->FindBone(bone.name) >= 0) return Fail("a second bone named " + Quote(bone.name));
            if (!ReadInherit(map, bone.inherit)) return false;
            parents.push_back(parent);
            data->bones.push_back(std::move(bone));
        }
        for (size_t i = 0; i < parents.size(); ++i) {
            // An empty parent name makes the bone a root and leaves parent at -1. Several roots
            // are allowed.
            if (parents[i].empty()) continue;
            Scope scope(*this, "bones" + Index(i));
            const int parent = data->FindBone(parents[i]);
            if (parent < 0) return Fail("parent " + Quote(parents[i]) + " is not a bone");
            data->bones[i].parent = parent;
        }
        return OrderBones();
    }

    bool ReadInherit(const Value& map, Inherit& out) {
        std::string name;
        // The mode is read from "inherit", or from "transform" when that is absent. The name
        // chosen is also the one shown in an error.
        const char* key = Member(map, "inherit") ? "inherit" : "transform";
        if (!String(map, key, name)) return false;
        if (name.empty()) {
            // Before 3.5 two flags said the same.
            bool rotation = true, scaleInherited = true;
            if (!Bool(map, "inheritRotation", rotation) || !Bool(map, "inheritScale", scaleInherited)) return false;
            // An absent flag counts as true. inheritRotation false alone gives
            // NoRotationOrReflection, inheritScale false alone gives NoScale, both false give
            // OnlyTranslation, and with neither flag the mode is Normal.
            if (!rotation && !scaleInherited) out = Inherit::OnlyTranslation;
            else if (!rotation) out = Inherit::NoRotationOrReflection;
            else if (!scaleInherited) out = Inherit::NoScale;
            else out = Inherit::Normal;
            return true;
        }
        // The index in this list is cast straight to Inherit, so the names must stay in the order
        // of the enum, and the loop bound must follow if a mode is added.
        static const char* const names[] = {"normal", "onlyTranslation", "noRotationOrReflection", "noScale",
                                            "noScaleOrReflection"};
        for (int i = 0; i < 5; ++i) {
            if (name == names[i]) {
                out = static_cast<Inherit>(i);
                return true;
            }
        }
        return Fail(Quote(key) + ": unknown mode " + Quote(name));
    }

    // Parents before children, whatever order the file lists them in; loops are refused.
    bool OrderBones() {
        const size_t count = data->bones.size();
        // depth is the distance from the root, -1 while unknown. The loop climbs from each bone to
        // the first ancestor of known depth or past the root, then numbers the climbed path from
        // the top down. A bone joins a path only while its depth is unknown, so the total work
        // grows with the number of bones, not with the length of the chains.
        std::vector<int> depth(count, -1);
        std::vector<uint8_t> onPath(count, 0);
        std::vector<int> path;
        for (size_t i = 0; i < count; ++i) {
            path.clear();
            int current = static_cast<int>(i);
            while (current >= 0 && depth[static_cast<size_t>(current)] < 0) {
                // Meeting a bone already on this climb means its parents form a ring. current is
                // then a bone of the ring itself, even when the climb began on a branch hanging
                // off it, so the error names the right one.
                if (onPath[static_cast<size_t>(current)]) {
                    Scope scope(*this, "bones" + Index(static_cast<size_t>(current)));
                    return Fail("the parents of " + Quote(data->bones[static_cast<size_t>(current)].name) + " loop back to it");
                }
                onPath[static_cast<size_t>(current)] = 1;
                path.push_back(current);
                current = data->bones[static_cast<size_t>(current)].parent;
            }
            // Past a root, level starts at -1 so the root gets 0. With bone 0 the child of bone 1
            // and bone 1 a root, the climb from 0 gives path 0, 1; walking it backwards sets
            // depth[1] = 0 and depth[0] = 1.
            int level = current < 0 ? -1 : depth[static_cast<size_t>(current)];
            for (auto it = path.rbegin(); it != path.rend(); ++it) {
                depth[static_cast<size_t>(*it)] = ++level;
                onPath[static_cast<size_t>(*it)] = 0;
            }
        }
        data->updateOrder.resize(count);
        for (size_t i = 0; i < count; ++i) data->updateOrder[i] = static_cast<int>(i);
        // A parent is one level above its child, so sorting by depth puts it first. The stable
        // sort keeps the file's order among bones of equal depth. Bones keep their file index;
        // only this list is reordered. In the example above it becomes 1, 0.
        std::stable_sort(data->updateOrder.begin(), data->updateOrder.end(),
                         [&](int a, int b) { return depth[static_cast<size_t>(a)] < depth[static_cast<size_t>(b)]; });
        return true;
    }

    bool ReadSlots(const Value& root) {
        const Value* slots = nullptr;
        if (!ArrayMember(root, "slots", slots)) return false;
        if (!slots) return true;
        if (slots->Size() > MaxSlots) return Fail("too many slots");
        for (rapidjson::SizeType i = 0; i < slots->Size(); ++i) {
            Scope scope(*this, "slots" + Index(i));
            const Value& map = (*slots)[i];
            if (!map.IsObject()) return Fail(std::string("a slot must be an object, not ") + TypeName(map));
            SlotData slot;
            slot.index = static_cast<int>(i);
            std::string bone, blend;
            if (!RequiredString(map, "name", slot.name) || !RequiredString(map, "bone", bone) ||
                !ColorMember(map, "color", slot.color) || !ColorMember(map, "dark", slot.darkColor, &slot.hasDarkColor) ||
                !String(map, "attachment", slot.attachmentName) || !String(map, "blend", blend)) {
                return false;
            }
            // Slot names must be unique because skins, timelines and draw order keys find slots by
            // name. The index of a slot is its place in the file, which is also its place in the
            // setup draw order.
            if (data->FindSlot(slot.name) >= 0) return Fail("a second slot named " + Quote(slot.name));
            slot.bone = data->FindBone(bone);
            if (slot.bone < 0) return Fail("bone " + Quote(bone) + " is not a bone");
            if (blend.empty() || blend == "normal") slot.blendMode = BlendMode::Normal;
            else if (blend == "additive") slot.blendMode = BlendMode::Additive;
            else if (blend == "multiply") slot.blendMode = BlendMode::Multiply;
            else if (blend == "screen") slot.blendMode = BlendMode::Screen;
            else return Fail("\"blend\": unknown mode " + Quote(blend));
            data->slots.push_back(std::move(slot));
        }
        return true;
    }

    bool ReadEvents(const Value& root) {
        const Value* events = nullptr;
        if (!ObjectMember(root, "events", events)) return false;
        if (!events) return true;
        for (auto it = events->MemberBegin(); it != events->MemberEnd(); ++it) {
            Scope scope(*this, "events." + std::string(View(it->name)));
            if (!it->value.IsObject()) return Fail(std::string("an event must be an object, not ") + TypeName(it->value));
            // Each EventData has its own allocation, so the pointers that event keys take to it
            // hold while the vector grows.
            auto event = std::make_unique<EventData>();
            event->name = std::string(View(it->name));
            if (data->FindEvent(event->name)) return Fail("a second event of this name");
            if (!Int(it->value, "int", event->intValue) || !Number(it->value, "float", event->floatValue) ||
                !String(it->value, "string", event->stringValue) || !String(it->value, "audio", event->audioPath) ||
                !Number(it->value, "volume", event->volume) || !Number(it->value, "balance", event->balance)) {
                return false;
            }
            data->events.push_back(std::move(event));
        }
        return true;
    }

    // ---- skins and attachments ----

    bool ReadSkins(const Value& root) {
        // Fetched without a type test because two layouts are accepted: an array of named skin
        // objects, or an object whose member names are the skins.
        const Value* skins = Member(root, "skins");
        if (!skins) return true;
        if (skins->IsArray()) {
            for (rapidjson::SizeType i = 0; i < skins->Size(); ++i) {
                Scope scope(*this, "skins" + Index(i));
                const Value& map = (*skins)[i];
                if (!map.IsObject()) return Fail(std::string("a skin must be an object, not ") + TypeName(map));
                std::string name;
                const Value* attachments = nullptr;
                const Value* bones = nullptr;
                if (!RequiredString(map, "name", name) || !ObjectMember(map, "attachments", attachments) ||
                    !ArrayMember(map, "bones", bones)) {
                    return false;
                }
                Skin* skin = NewSkin(name);
                if (!skin) return false;
                if (bones) {
                    for (rapidjson::SizeType b = 0; b < bones->Size(); ++b) {
                        const Value& bone = (*bones)[b];
                        // A non-string entry and an unknown name both end as -1 and share one
                        // error.
                        const int index = bone.IsString() ? data->FindBone(View(bone)) : -1;
                        if (index < 0) return Fail("\"bones\"" + Index(b) + " is not a bone name");
                        skin->bones.push_back(index);
                    }
                }
                if (attachments && !ReadSkinAttachments(*skin, *attachments)) return false;
            }
            return true;
        }
        if (!skins->IsObject()) return Fail(std::string("\"skins\" must be an array or an object, not ") + TypeName(*skins));
        // Before 3.8: an object from skin name to the slots' attachments.
        for (auto it = skins->MemberBegin(); it != skins->MemberEnd(); ++it) {
            Scope scope(*this, "skins." + std::string(View(it->name)));
            if (!it->value.IsObject()) return Fail(std::string("a skin must be an object, not ") + TypeName(it->value));
            Skin* skin = NewSkin(std::string(View(it->name)));
            if (!skin || !ReadSkinAttachments(*skin, it->value)) return false;
        }
        return true;
    }

    // Adds an empty skin and returns a pointer to it, or null with the error already recorded by
    // Fail. The skin is stored before its attachments are read, so a failure halfway leaves it
    // partly filled in data, which Read then does not return.
    Skin* NewSkin(const std::string& name) {
        if (name.empty()) {
            Fail("a skin needs a name");
            return nullptr;
        }
        if (data->FindSkin(name)) {
            Fail("a second skin named " + Quote(name));
            return nullptr;
        }
        data->skins.push_back(std::make_unique<Skin>(name));
        Skin* skin = data->skins.back().get();
        // The name is compared exactly. This skin is the one a linked mesh without a "skin" looks
        // in.
        if (name == "default") data->defaultSkin = skin;
        return skin;
    }

    bool ReadSkinAttachments(Skin& skin, const Value& slots) {
        for (auto slotIt = slots.MemberBegin(); slotIt != slots.MemberEnd(); ++slotIt) {
            const std::string slotName(View(slotIt->name));
            Scope scope(*this, slotName);
            // The slot name is resolved once and the index passed on, as attachments are stored by
            // slot index and key.
            const int slot = data->FindSlot(slotName);
            if (slot < 0) return Fail(Quote(slotName) + " is not a slot");
            if (!slotIt->value.IsObject()) return Fail(std::string("must be an object, not ") + TypeName(slotIt->value));
            for (auto it = slotIt->value.MemberBegin(); it != slotIt->value.MemberEnd(); ++it) {
                const std::string key(View(it->name));
                Scope attachmentScope(*this, key);
                if (!it->value.IsObject()) return Fail(std::string("an attachment must be an object, not ") + TypeName(it->value));
                std::unique_ptr<Attachment> attachment = ReadAttachment(slot, key, it->value);
                if (!attachment) return false;
                skin.SetAttachment(slot, std::move(attachment));
            }
        }
        return true;
    }

    // null has two meanings, which ok tells apart. Without an atlas it is an accepted result and
    // ok stays true; with an atlas it means the region is missing, ok is false and the error is
    // recorded.
    const AtlasRegion* FindRegion(const std::string& regionPath, bool& ok) {
        ok = true;
        if (!atlas) return nullptr;
        const AtlasRegion* region = atlas->FindRegion(regionPath);
        if (!region) ok = Fail("region " + Quote(regionPath) + " is not in the atlas");
        return region;
    }

    std::unique_ptr<Attachment> ReadAttachment(int slot, const std::string& key, const Value& map) {
        // Three names with fallbacks: key is what slots and animations use, name defaults to key,
        // and path, the atlas region, defaults to name. For key "hand" with "name": "hand-open"
        // and no path, the region looked for is "hand-open". An empty or null name or path falls
        // back in the same way.
        std::string type = "region", name = key;
        if (!String(map, "type", type) || !String(map, "name", name)) return nullptr;
        if (name.empty()) name = key;
        if (Member(map, "sequence")) Warn("attachment sequences are not supported; the first image is drawn");
        if (type == "region") {
            auto region = std::make_unique<RegionAttachment>();
            region->path = name;
            if (!String(map, "path", region->path) || !Number(map, "x", region->x, scale) ||
                !Number(map, "y", region->y, scale) || !Number(map, "scaleX", region->scaleX) ||
                !Number(map, "scaleY", region->scaleY) || !Number(map, "rotation", region->rotation) ||
                !Number(map, "width", region->width, scale) || !Number(map, "height", region->height, scale) ||
                !ColorMember(map, "color", region->color)) {
                return nullptr;
            }
            if (region->path.empty()) region->path = name;
            bool ok = true;
            region->region = FindRegion(region->path, ok);
            if (!ok) return nullptr;
            // Must come after the fields and the region are set, because the corner offsets and
            // page coordinates are computed from them.
            region->UpdateRegion();
            return Named(std::move(region), key, name);
        }
        // A linked mesh has its own path, colour and size but no geometry yet. It is put in the
        // skin now and filled in by ResolveLinkedMeshes.
        const bool linked = type == "linkedmesh" || type == "weightedlinkedmesh";
        if (type == "mesh" || type == "skinnedmesh" || type == "weightedmesh" || linked) {
            auto mesh = std::make_unique<MeshAttachment>();
            mesh->path = name;
            if (!String(map, "path", mesh->path) || !ColorMember(map, "color", mesh->color) ||
                !Number(map, "width", mesh->width, scale) || !Number(map, "height", mesh->height, scale)) {
                return nullptr;
            }
            if (mesh->path.empty()) mesh->path = name;
            bool ok = true;
            mesh->region = FindRegion(mesh->path, ok);
            if (!ok) return nullptr;
            if (linked) {
                LinkedMesh link;
                link.mesh = mesh.get();
                link.slot = slot;
                // The location is saved as text because context will be empty by the time the link
                // is resolved and could fail.
                link.where = Where();
                // deform is read only so that a value of the wrong type is refused; the result is
                // not used.
                bool deform = true;
                if (!RequiredString(map, "parent", link.parent) || !String(map, "skin", link.skin) ||
                    !Bool(map, "deform", deform)) {
                    return nullptr;
                }
                linkedMeshes.push_back(std::move(link));
            } else {
                if (!ReadMeshGeometry(map, *mesh)) return nullptr;
                // The page coordinates are computed from regionUVs, so this follows the geometry.
                // Linked meshes get the same call later, when they have been given theirs.
                mesh->UpdateUVs();
            }
            return Named(std::move(mesh), key, name);
        }
        AttachmentType other;
        if (type == "boundingbox") other = AttachmentType::BoundingBox;
        else if (type == "path") other = AttachmentType::Path;
        else if (type == "point") other = AttachmentType::Point;
        else if (type == "clipping") other = AttachmentType::Clipping;
        else {
            Fail("unknown attachment type " + Quote(type));
            return nullptr;
        }
        Warn(type + " attachments are not supported; they are kept but not drawn");
        // A bare Attachment holding type, key and name, without any geometry. It is stored so that
        // slots and linked meshes naming this key still find something.
        return Named(std::make_unique<Attachment>(other), key, name);
    }

    // Sets the two names and returns the attachment as a pointer to its base type, giving the
    // branches of ReadAttachment a common ending.
    template <typename T>
    static std::unique_ptr<Attachment> Named(std::unique_ptr<T> attachment, const std::string& key, const std::string& name) {
        attachment->key = key;
        attachment->name = name;
        return attachment;
    }

    // Whole numbers from 0 to high, with high itself allowed: a caller passes the last valid
    // index, not the count. required decides whether an absent array is an error or an empty list.
    bool ReadIndices(const Value& map, const char* key, std::vector<int>& out, int high, bool required) {
        const Value* array = nullptr;
        if (!ArrayMember(map, key, array)) return false;
        out.clear();
        if (!array) return required ? Fail(Quote(key) + " is missing") : true;
        if (array->Size() > MaxVertices * 8) return Fail(Quote(key) + " has too many numbers");
        out.reserve(array->Size());
        for (rapidjson::SizeType i = 0; i < array->Size(); ++i) {
            int index = 0;
            if (!ToInt((*array)[i], Quote(key) + Index(i), index, 0, high)) return false;
            out.push_back(index);
        }
        return true;
    }

    bool ReadMeshGeometry(const Value& map, MeshAttachment& mesh) {
        // Floats treats an absent array as empty, so presence is tested here to give a clearer
        // error than the count checks below could.
        if (!Member(map, "uvs")) return Fail("\"uvs\" is missing");
        if (!Member(map, "vertices")) return Fail("\"vertices\" is missing");
        if (!Floats(map, "uvs", mesh.regionUVs, MaxVertices * 2)) return false;
        if (mesh.regionUVs.empty() || mesh.regionUVs.size() % 2 != 0) {
            return Fail("\"uvs\" must hold a u and a v for each vertex");
        }
        // The uv pairs define how many vertices the mesh has. Triangles, hull and vertices are all
        // checked against this number, so it has to be known before they are read.
        mesh.vertexCount = static_cast<int>(mesh.regionUVs.size() / 2);
        std::vector<int> triangles;
        if (!ReadIndices(map, "triangles", triangles, mesh.vertexCount - 1, true)) return false;
        if (triangles.size() % 3 != 0) return Fail("\"triangles\" must hold three vertex indices per triangle");
        mesh.triangles.assign(triangles.begin(), triangles.end());
        int hull = 0;
        if (const Value* value = Member(map, "hull")) {
            if (!ToInt(*value, "\"hull\"", hull, 0, mesh.vertexCount)) return false;
        }
        mesh.hullLength = hull;
        if (!ReadIndices(map, "edges", mesh.edges, mesh.vertexCount * 2, false)) return false;
        std::vector<float> numbers;
        // Read without the scale, because in the weighted layout lengths are mixed with bone
        // counts, indices and weights. Each branch scales only its positions.
        if (!Floats(map, "vertices", numbers, MaxVertices * 64)) return false;
        // The length alone tells the layouts apart. A mesh of 4 vertices has 8 uv numbers and,
        // unweighted, 8 position numbers. A weighted vertex takes at least 5 numbers (a count,
        // then index, x, y and weight), so 4 of them need 20 or more and cannot be mistaken for
        // it.
        if (numbers.size() == mesh.regionUVs.size()) {
            mesh.vertices = std::move(numbers);
            for (float& v : mesh.vertices) v *= scale;
            return true;
        }
        // Weighted: per vertex the bone count, then bone index, x, y, weight for each bone.
        const int boneCount = static_cast<int>(data->bones.size());
        // at is the read position in the flat list and moves 1 + 4 * bones per vertex. A vertex on
        // two bones starting at 0 has its count at 0 and its bones at 1 and 5, so the next vertex
        // starts at 9.
        size_t at = 0;
        for (int v = 0; v < mesh.vertexCount; ++v) {
            if (at >= numbers.size()) {
                return Fail("\"vertices\" ends at vertex " + std::to_string(v) + " of " + std::to_string(mesh.vertexCount) +
                            " (neither one x, y per uv pair nor complete weights)");
            }
            const float count = numbers[at++];
            // The count is still a float here. It must be whole and between 1 and the number of
            // bones before it is cast and used to step through the list.
            if (count != std::floor(count) || count < 1 || count > static_cast<float>(boneCount)) {
                return Fail("\"vertices\": vertex " + std::to_string(v) + " has a bone count out of range");
            }
            const size_t bones = static_cast<size_t>(count);
            // Checked for the whole vertex at once, so the loop below can read four numbers per
            // bone without testing each one.
            if (at + bones * 4 > numbers.size()) {
                return Fail("\"vertices\" ends inside the weights of vertex " + std::to_string(v));
            }
            // The two outputs advance at different rates: bones gets the count and then one index
            // per bone, vertices gets three floats per bone. A vertex on two bones adds 3 entries
            // to the first and 6 to the second.
            mesh.bones.push_back(static_cast<int>(bones));
            for (size_t b = 0; b < bones; ++b, at += 4) {
                const float bone = numbers[at];
                if (bone != std::floor(bone) || bone < 0 || bone >= static_cast<float>(boneCount)) {
                    return Fail("\"vertices\": vertex " + std::to_string(v) + " names bone index " + Decimal(bone) +
                                ", out of range");
                }
                mesh.bones.push_back(static_cast<int>(bone));
                mesh.vertices.push_back(numbers[at + 1] * scale);
                mesh.vertices.push_back(numbers[at + 2] * scale);
                mesh.vertices.push_back(numbers[at + 3]);
            }
        }
        // Leftover numbers mean the list and the uvs disagree about the vertex count, so the mesh
        // is refused rather than cut short.
        if (at != numbers.size()) {
            return Fail("\"vertices\" has " + std::to_string(numbers.size() - at) + " numbers left over after " +
                        std::to_string(mesh.vertexCount) + " weighted vertices");
        }
        return true;
    }

    struct LinkedMesh {
        MeshAttachment* mesh;
        int slot;
        // parent is an attachment key in the same slot, skin the skin that holds it (empty for the
        // default skin), and where the place in the file for errors.
        std::string parent, skin, where;
    };

    // Linked meshes take their geometry from a mesh that may come later in the file, or be linked
    // itself; each pass resolves those whose parent is ready.
    bool ResolveLinkedMeshes() {
        // done runs parallel to linkedMeshes. If A links to B, B links to a plain mesh and A is
        // listed first, the first pass skips A and fills B, and the second fills A.
        std::vector<uint8_t> done(linkedMeshes.size(), 0);
        size_t remaining = linkedMeshes.size();
        while (remaining > 0) {
            size_t resolved = 0;
            for (size_t i = 0; i < linkedMeshes.size(); ++i) {
                if (done[i]) continue;
                LinkedMesh& link = linkedMeshes[i];
                const Skin* skin = link.skin.empty() ? data->defaultSkin : data->FindSkin(link.skin);
                if (!skin) return LinkFail(link, "skin " + Quote(link.skin.empty() ? "default" : link.skin) + " does not exist");
                const Attachment* parent = skin->GetAttachment(link.slot, link.parent);
                if (!parent) return LinkFail(link, "parent mesh " + Quote(link.parent) + " is not in the skin");
                if (parent->type != AttachmentType::Mesh) return LinkFail(link, "parent " + Quote(link.parent) + " is not a mesh");
                const auto& source = static_cast<const MeshAttachment&>(*parent);
                // Copying from a parent that is still waiting would copy an empty mesh, so this
                // link is left for a later pass.
                if (IsPendingLink(source, done)) continue;
                MeshAttachment& mesh = *link.mesh;
                mesh.parentMesh = &source;
                mesh.vertexCount = source.vertexCount;
                // The geometry is copied, so each linked mesh has its own arrays; parentMesh only
                // records where they came from. Path, region and colour stay the linked mesh's
                // own.
                mesh.bones = source.bones;
                mesh.vertices = source.vertices;
                mesh.regionUVs = source.regionUVs;
                mesh.triangles = source.triangles;
                mesh.hullLength = source.hullLength;
                mesh.edges = source.edges;
                // The parent's size is taken only when both sides are zero. A link that gives just
                // one of them keeps its own pair.
                if (mesh.width == 0 && mesh.height == 0) {
                    mesh.width = source.width;
                    mesh.height = source.height;
                }
                // The copied regionUVs are relative to an image; this maps them onto the linked
                // mesh's own region, which may lie elsewhere than the parent's.
                mesh.UpdateUVs();
                done[i] = 1;
                ++resolved;
            }
            // A pass that resolves nothing would repeat forever. The links still waiting then
            // depend on one another, a mesh linked to itself included, and the first of them is
            // reported.
            if (resolved == 0) {
                for (size_t i = 0; i < linkedMeshes.size(); ++i) {
                    if (!done[i]) return LinkFail(linkedMeshes[i], "linked meshes link to each other in a loop");
                }
            }
            remaining -= resolved;
        }
        return true;
    }

    // True only for a linked mesh that has not been filled yet. A mesh not in the list was read
    // with its own geometry and is ready at once.
    bool IsPendingLink(const MeshAttachment& mesh, const std::vector<uint8_t>& done) const {
        for (size_t i = 0; i < linkedMeshes.size(); ++i) {
            if (linkedMeshes[i].mesh == &mesh) return !done[i];
        }
        return false;
    }

    // Writes message directly instead of calling Fail, using the location saved when the link was
    // read.
    bool LinkFail(const LinkedMesh& link, const std::string& text) {
        message = path + ": " + link.where + ": " + text;
        return false;
    }

    // ---- animations ----

    bool ReadAnimations(const Value& root) {
        const Value* animations = nullptr;
        if (!ObjectMember(root, "animations", animations)) return false;
        if (!animations) return true;
        for (auto it = animations->MemberBegin(); it != animations->MemberEnd(); ++it) {
            const std::string name(View(it->name));
            Scope scope(*this, "animations." + name);
            if (!it->value.IsObject()) return Fail(std::string("an animation must be an object, not ") + TypeName(it->value));
            if (data->FindAnimation(name)) return Fail("a second animation of this name");
            // Created with a duration of 0; Finish sets the real one once the timelines are known.
            // It joins data only after it has been read completely.
            auto animation = std::make_unique<Animation>(name, 0.0f);
            if (!ReadAnimation(it->value, *animation)) return false;
            data->animations.push_back(std::move(animation));
        }
        return true;
    }

    bool ReadAnimation(const Value& map, Animation& animation) {
        const Value* bones = nullptr;
        const Value* slots = nullptr;
        if (!ObjectMember(map, "bones", bones) || !ObjectMember(map, "slots", slots)) return false;
        if (bones && !ReadBoneTimelines(*bones, animation)) return false;
        if (slots && !ReadSlotTimelines(*slots, animation)) return false;
        // Both spellings of the key are accepted; the first wins when a file has both.
        const char* drawOrderKey = Member(map, "drawOrder") ? "drawOrder" : "draworder";
        const Value* drawOrder = nullptr;
        if (!ArrayMember(map, drawOrderKey, drawOrder)) return false;
        if (drawOrder && !ReadDrawOrder(*drawOrder, animation)) return false;
        const Value* events = nullptr;
        if (!ArrayMember(map, "events", events)) return false;
        if (events && !ReadEventKeys(*events, animation)) return false;
        for (const char* unsupported : {"ik", "transform", "path", "physics", "deform", "attachments"}) {
            const Value* value = Member(map, unsupported);
            // Empty objects and arrays are passed over, so only animations that would really lose
            // something cause a warning.
            if (value && ((value->IsObject() && value->MemberCount() > 0) || (value->IsArray() && !value->Empty()))) {
                // "deform" and "attachments" share one wording, so Warn's duplicate test folds
                // them into a single warning.
                const std::string what = std::strcmp(unsupported, "attachments") == 0 || std::strcmp(unsupported, "deform") == 0
                                             ? std::string("deform and sequence")
                                             : std::string(unsupported) + " constraint";
                Warn(what + " timelines are not supported and are ignored");
            }
        }
        // Must come last, as it sums up the timelines and events added above.
        Finish(animation);
        return true;
    }

    void Finish(Animation& animation) {
        // The duration is that of the longest timeline, event keys included. An animation with no
        // keys at all gets 0.
        float duration = animation.events ? animation.events->Duration() : 0;
        std::vector<int>& properties = animation.properties;
        for (const auto& timeline : animation.timelines) {
            duration = std::max(duration, timeline->Duration());
            properties.insert(properties.end(), timeline->properties.begin(), timeline->properties.end());
        }
        // Two timelines can set the same property, as "translate" and "translatex" on one bone
        // both set TranslateX. Sorting brings equal numbers together so that unique can drop the
        // repeats.
        std::sort(properties.begin(), properties.end());
        properties.erase(std::unique(properties.begin(), properties.end()), properties.end());
        // The same set as properties, stored as one flag per pose property for direct lookup. Its
        // size comes from data, so the bones and slots must be complete by now.
        animation.keyed.assign(static_cast<size_t>(data->PropertyCount()), 0);
        for (int property : properties) animation.keyed[static_cast<size_t>(property)] = 1;
        animation.duration = duration;
    }

    struct BoneTimelineKind {
        const char* name;
        int channels[2];
        int channelCount;
        // Set for scales. It is passed on to the timeline, and it makes an omitted key value 1
        // instead of 0.
        bool multiply;
        bool lengths;  // values are lengths, scaled with the skeleton
    };

    // Walks {"name": {"timeline": keys}} for bones or slots; `read` gets the index the name finds
    // and each timeline within that timeline's scope.
    template <typename Find, typename TimelineReader>
    bool ReadTimelineGroups(const Value& groups, const char* section, const char* noun, Find&& find, TimelineReader&& read) {
        for (auto groupIt = groups.MemberBegin(); groupIt != groups.MemberEnd(); ++groupIt) {
            const std::string name(View(groupIt->name));
            Scope scope(*this, std::string(section) + "." + name);
            // find returns a negative number for an unknown name, and that fails the load. An
            // unknown timeline kind is left to read, which may warn and return true to carry on.
            const int index = find(name);
            if (index < 0) return Fail(Quote(name) + " is not a " + noun);
            if (!groupIt->value.IsObject()) return Fail(std::string("must be an object, not ") + TypeName(groupIt->value));
            for (auto it = groupIt->value.MemberBegin(); it != groupIt->value.MemberEnd(); ++it) {
                const std::string timelineName(View(it->name));
                Scope timelineScope(*this, timelineName);
                if (!read(index, timelineName, it->value)) return false;
            }
        }
        return true;
    }

    bool ReadBoneTimelines(const Value& bones, Animation& animation) {
        static const BoneTimelineKind kinds[] = {
            {"rotate", {Rotate, 0}, 1, false, false},
            {"translate", {TranslateX, TranslateY}, 2, false, true},
            {"translatex", {TranslateX, 0}, 1, false, true},
            {"translatey", {TranslateY, 0}, 1, false, true},
            {"scale", {ScaleX, ScaleY}, 2, true, false},
            {"scalex", {ScaleX, 0}, 1, true, false},
            {"scaley", {ScaleY, 0}, 1, true, false},
            {"shear", {ShearX, ShearY}, 2, false, false},
            {"shearx", {ShearX, 0}, 1, false, false},
            {"sheary", {ShearY, 0}, 1, false, false},
        };
        auto find = [&](const std::string& name) { return data->FindBone(name); };
        return ReadTimelineGroups(bones, "bones", "bone", find, [&](int bone, const std::string& timelineName, const Value& frames) {
            const BoneTimelineKind* kind = nullptr;
            for (const BoneTimelineKind& k : kinds) {
                if (timelineName == k.name) kind = &k;
            }
            if (!kind) {
                // Returning true skips the timeline without ending the load.
                Warn("bone timeline " + Quote(timelineName) + " is not supported and is ignored");
                return true;
            }
            auto timeline = std::make_unique<BoneTimeline>();
            timeline->bone = bone;
            timeline->multiply = kind->multiply;
            const float fallback = kind->multiply ? 1.0f : 0.0f;
            const float multiplier = kind->lengths ? scale : 1.0f;
            // Has to be set before the keys are read: ReadKeyframes takes the number of values per
            // key and the size of the curve storage from it.
            timeline->keys.channels = kind->channelCount;
            for (int c = 0; c < kind->channelCount; ++c) {
                timeline->boneChannels[c] = kind->channels[c];
                timeline->properties.push_back(BoneProperty(bone, kind->channels[c]));
            }
            const bool pair = kind->channelCount == 2;
            // Reads one key's values into out. Values left out of the file become the fallback, so
            // {"time": 1, "x": 2} on a scale timeline means x 2 and y 1.
            auto values = [&](const Value& frame, float* out) {
                if (pair) {
                    out[0] = out[1] = fallback;
                    return Number(frame, "x", out[0], multiplier) && Number(frame, "y", out[1], multiplier);
                }
                out[0] = fallback;
                // Single-value keys use "value", or "angle" when only that is present. With
                // neither, Number is asked for "value", finds nothing and leaves the fallback.
                const char* key = Member(frame, "value") || !Member(frame, "angle") ? "value" : "angle";
                return Number(frame, key, out[0], multiplier);
            };
            // The multiplier goes along a second time because absolute curve handles are lengths
            // too. At scale 0.5 a key of 10 becomes 5, and a handle at 20 must become 10 to keep
            // the curve's shape.
            return AddCurveTimeline(frames, std::move(timeline), values, multiplier, animation);
        });
    }

    bool ReadSlotTimelines(const Value& slots, Animation& animation) {
        auto find = [&](const std::string& name) { return data->FindSlot(name); };
        return ReadTimelineGroups(slots, "slots", "slot", find, [&](int slot, const std::string& timelineName, const Value& frames) {
            if (timelineName == "attachment") return ReadAttachmentTimeline(frames, slot, animation);
            int channels = 0;
            bool fromString = true;
            if (timelineName == "rgba" || timelineName == "color") {
                channels = 4;
            } else if (timelineName == "rgb") {
                channels = 3;
            } else if (timelineName == "alpha") {
                channels = 1;
                fromString = false;
            }
            if (channels == 0) {
                // channels stays 0 for any name not matched above, so such timelines are skipped
                // with a warning.
                Warn("slot timeline " + Quote(timelineName) + " is not supported and is ignored");
                return true;
            }
            auto timeline = std::make_unique<SlotColorTimeline>();
            timeline->slot = slot;
            timeline->keys.channels = channels;
            for (int c = 0; c < channels; ++c) {
                // The channels of a colour run 0 to 3 in the order red, green, blue, alpha, the
                // order of all below. A timeline with one channel is the alpha one and writes to
                // Alpha instead of channel 0.
                timeline->slotChannels[c] = channels == 1 ? Alpha : c;
                timeline->properties.push_back(SlotProperty(*data, slot, timeline->slotChannels[c]));
            }
            auto values = [&](const Value& frame, float* out) {
                if (!fromString) {
                    out[0] = 1;
                    return Number(frame, "value", out[0]);
                }
                const Value* text = Member(frame, "color");
                Color color;
                // ParseColor takes six or eight digits, so the length is tested first: a
                // four-channel key must have eight and an "rgb" key six. A missing colour is an
                // error, unlike a missing number.
                if (!text || !text->IsString() || View(*text).size() != static_cast<size_t>(channels * 2) ||
                    !ParseColor(View(*text), color)) {
                    return Fail(channels == 4 ? "\"color\" must be a colour written \"rrggbbaa\""
                                              : "\"color\" must be a colour written \"rrggbb\"");
                }
                const float all[4] = {color.r, color.g, color.b, color.a};
                for (int c = 0; c < channels; ++c) out[c] = all[c];
                return true;
            };
            return AddCurveTimeline(frames, std::move(timeline), values, 1.0f, animation);
        });
    }

    bool FrameTime(const Value& frame, float& time, float previous) {
        // An absent time means 0. That suits a first key, but after a key at 0.5 it is refused as
        // going backwards. Equal times are allowed.
        time = 0;
        if (!Number(frame, "time", time)) return false;
        if (time < 0) return Fail("\"time\" must not be negative");
        if (time < previous) return Fail("\"time\" must not be earlier than the key before");
        return true;
    }

    bool FrameList(const Value& frames) {
        if (!frames.IsArray()) return Fail(std::string("keys must be an array, not ") + TypeName(frames));
        if (frames.Size() > MaxKeys) return Fail("too many keys");
        return true;
    }

    // Walks the keys of a timeline, each an object whose time is not before the one before, and
    // hands each to `key` with its time.
    template <typename KeyReader>
    bool ReadKeys(const Value& frames, KeyReader&& key) {
        if (!FrameList(frames)) return false;
        // Starts at 0, the lowest time FrameTime accepts, so the first key passes the order test
        // with any valid time.
        float previous = 0;
        for (rapidjson::SizeType i = 0; i < frames.Size(); ++i) {
            Scope scope(*this, Index(i));
            const Value& frame = frames[i];
            if (!frame.IsObject()) return Fail(std::string("a key must be an object, not ") + TypeName(frame));
            float time = 0;
            if (!FrameTime(frame, time, previous)) return false;
            previous = time;
            if (!key(frame, time)) return false;
        }
        return true;
    }

    // Reads a curve timeline's keys and adds the timeline to the animation if it has any.
    template <typename CurveTimeline, typename ValuesReader>
    bool AddCurveTimeline(const Value& frames, std::unique_ptr<CurveTimeline> timeline, ValuesReader&& values,
                          float valueMultiplier, Animation& animation) {
        // The timeline is handed to the animation only if it has keys. An empty one is dropped
        // together with its property list, so the animation does not claim properties that nothing
        // keys.
        if (!ReadKeyframes(frames, timeline->keys, values, valueMultiplier)) return false;
        if (!timeline->keys.times.empty()) animation.timelines.push_back(std::move(timeline));
        return true;
    }

    // Reads the keys of a curve timeline: times, values through `values`, and curves.
    template <typename ValuesReader>
    bool ReadKeyframes(const Value& frames, Keyframes& keys, ValuesReader&& values, float valueMultiplier) {
        const size_t channels = static_cast<size_t>(keys.channels);
        // One entry per key, in step with keys.times. The curves wait here because a span's
        // handles need the time and value of the next key, which has not been read yet.
        std::vector<RawCurve> raw;
        const bool read = ReadKeys(frames, [&](const Value& frame, float time) {
            // Room for four channels, the most a timeline here uses. Only the first channels
            // values are stored, so keys.values holds them key by key.
            float out[4] = {0, 0, 0, 0};
            if (!values(frame, out)) return false;
            keys.times.push_back(time);
            keys.values.insert(keys.values.end(), out, out + channels);
            return ReadCurve(frame, keys.channels, raw.emplace_back());
        });
        if (!read) return false;
        // Turn every curve into absolute handles now that both ends of each span are known.
        const size_t count = keys.times.size();
        keys.curves.assign(count, CurveType::Linear);
        // Has a block of samples for each key and channel, also where the curve is not a bezier,
        // so the place of a block can be computed as (f * channels + c) * kCurveSampleFloats.
        keys.bezier.assign(count * channels * kCurveSampleFloats, 0);
        // Stops before the last key, which starts no span. Whatever curve the file gives it is
        // dropped and it stays Linear.
        for (size_t f = 0; f + 1 < count; ++f) {
            const RawCurve& curve = raw[f];
            keys.curves[f] = curve.type;
            if (curve.type != CurveType::Bezier) continue;
            const float t1 = keys.times[f], t2 = keys.times[f + 1];
            for (size_t c = 0; c < channels; ++c) {
                const float v1 = keys.values[f * channels + c], v2 = keys.values[(f + 1) * channels + c];
                float h[4];
                // Four numbers serve all channels; otherwise channel c has its own four, starting
                // at c * 4.
                const float* n = curve.numbers.size() == 4 ? curve.numbers.data() : curve.numbers.data() + c * 4;
                if (curve.normalized) {
                    // Fractions of the span become absolute. From time 1 to 3 a first number of
                    // 0.25 gives 1 + 0.25 * 2 = 1.5; from value 10 to 20 a second number of 0.5
                    // gives 15. valueMultiplier is not needed, since v1 and v2 are already scaled.
                    h[0] = t1 + n[0] * (t2 - t1);
                    h[1] = v1 + n[1] * (v2 - v1);
                    h[2] = t1 + n[2] * (t2 - t1);
                    h[3] = v1 + n[3] * (v2 - v1);
                } else {
                    // These handles are absolute already. Only the values are multiplied; times do
                    // not change with the skeleton's scale.
                    h[0] = n[0];
                    h[1] = n[1] * valueMultiplier;
                    h[2] = n[2];
                    h[3] = n[3] * valueMultiplier;
                }
                SampleBezier(t1, v1, h[0], h[1], h[2], h[3], t2, v2, &keys.bezier[(f * channels + c) * kCurveSampleFloats]);
            }
        }
        return true;
    }

    bool ReadCurve(const Value& frame, int channels, RawCurve& out) {
        const Value* curve = Member(frame, "curve");
        // Without a "curve" the RawCurve keeps its default, Linear.
        if (!curve) return true;
        if (curve->IsString()) {
            if (View(*curve) != "stepped") return Fail("\"curve\" must be \"stepped\", a number or an array of numbers");
            out.type = CurveType::Stepped;
            return true;
        }
        if (curve->IsNumber()) {
            // 3.8: the first handle's x here, the rest in c2, c3, c4, all fractions of the span.
            out.type = CurveType::Bezier;
            out.normalized = true;
            // Defaults for the handles the file leaves out. "curve": 0.25 with "c3": 0.75 gives
            // 0.25, 0, 0.75, 1. This form is always taken as fractions, whatever version the file
            // states.
            out.numbers = {0, 0, 1, 1};
            if (!ToFloat(*curve, "\"curve\"", out.numbers[0]) || !Number(frame, "c2", out.numbers[1]) ||
                !Number(frame, "c3", out.numbers[2]) || !Number(frame, "c4", out.numbers[3])) {
                return false;
            }
            return true;
        }
        if (!curve->IsArray()) return Fail(std::string("\"curve\" must be \"stepped\", a number or an array, not ") + TypeName(*curve));
        out.type = CurveType::Bezier;
        // The same array of four numbers means fractions in a file before version 4 and absolute
        // times and values from 4 on, so the version from ReadInfo decides.
        out.normalized = legacyCurves;
        const size_t wanted = legacyCurves ? 4 : static_cast<size_t>(channels) * 4;
        // Four numbers always pass and are shared by the channels. A 4.x "translate" key has two
        // channels, so it may have 8 numbers or 4, and anything else is refused.
        if (curve->Size() != wanted && curve->Size() != 4) {
            return Fail("\"curve\" has " + std::to_string(curve->Size()) + " numbers; " + std::to_string(wanted) +
                        " are needed (four per value)");
        }
        for (rapidjson::SizeType i = 0; i < curve->Size(); ++i) {
            float number = 0;
            if (!ToFloat((*curve)[i], "\"curve\"" + Index(i), number)) return false;
            out.numbers.push_back(number);
        }
        return true;
    }

    bool ReadAttachmentTimeline(const Value& frames, int slot, Animation& animation) {
        auto timeline = std::make_unique<AttachmentTimeline>();
        timeline->slot = slot;
        timeline->properties.push_back(SlotProperty(*data, slot, AttachmentChannel));
        const bool read = ReadKeys(frames, [&](const Value& frame, float time) {
            std::string name;
            // An absent or null name is stored as an empty key. Names are not compared with the
            // skins, so one that no skin has does not fail the load.
            if (!String(frame, "name", name)) return false;
            timeline->times.push_back(time);
            timeline->keys.push_back(std::move(name));
            return true;
        });
        if (!read) return false;
        if (!timeline->times.empty()) animation.timelines.push_back(std::move(timeline));
        return true;
    }

    bool ReadDrawOrder(const Value& frames, Animation& animation) {
        Scope scope(*this, "drawOrder");
        auto timeline = std::make_unique<DrawOrderTimeline>();
        timeline->properties.push_back(DrawOrderProperty(*data));
        const int slotCount = static_cast<int>(data->slots.size());
        const bool read = ReadKeys(frames, [&](const Value& frame, float time) {
            const Value* offsets = nullptr;
            if (!ArrayMember(frame, "offsets", offsets)) return false;
            std::vector<int> order;
            // A key without "offsets" stores an empty list, while an empty "offsets" array stores
            // every slot in setup order.
            if (offsets && !DrawOrderFromOffsets(*offsets, slotCount, order)) return false;
            timeline->times.push_back(time);
            timeline->orders.push_back(std::move(order));
            return true;
        });
        if (!read) return false;
        if (!timeline->times.empty()) animation.timelines.push_back(std::move(timeline));
        return true;
    }

    // Each listed slot moves by its offset from its setup place; the others keep their order in
    // the places left.
    bool DrawOrderFromOffsets(const Value& offsets, int slotCount, std::vector<int>& order) {
        // Pairs of slot index and offset. Sorting them by slot puts two entries for the same slot
        // side by side, so the duplicate test only has to look at the one before.
        std::vector<std::pair<int, int>> moves;
        for (rapidjson::SizeType i = 0; i < offsets.Size(); ++i) {
            Scope scope(*this, "offsets" + Index(i));
            const Value& map = offsets[i];
            if (!map.IsObject()) return Fail(std::string("must be an object, not ") + TypeName(map));
            std::string slotName;
            int offset = 0;
            if (!RequiredString(map, "slot", slotName) || !Int(map, "offset", offset)) return false;
            const int slot = data->FindSlot(slotName);
            if (slot < 0) return Fail(Quote(slotName) + " is not a slot");
            moves.emplace_back(slot, offset);
        }
        std::sort(moves.begin(), moves.end());
        // -1 marks a free place. With four slots and slot 0 moved by 2, the list becomes -1, -1,
        // 0, -1, and the filling below turns it into 1, 2, 0, 3.
        order.assign(static_cast<size_t>(slotCount), -1);
        std::vector<uint8_t> moved(static_cast<size_t>(slotCount), 0);
        for (size_t i = 0; i < moves.size(); ++i) {
            const auto [slot, offset] = moves[i];
            if (i > 0 && moves[i - 1].first == slot) return Fail("slot " + Quote(data->slots[static_cast<size_t>(slot)].name) + " is listed twice");
            const long place = static_cast<long>(slot) + offset;
            // The range is tested before order is indexed. A place that is already 0 or more
            // belongs to a slot moved earlier.
            if (place < 0 || place >= slotCount || order[static_cast<size_t>(place)] >= 0) {
                return Fail("the offset of slot " + Quote(data->slots[static_cast<size_t>(slot)].name) +
                            " moves it out of the draw order or onto another slot");
            }
            order[static_cast<size_t>(place)] = slot;
            moved[static_cast<size_t>(slot)] = 1;
        }
        // next walks the slots in setup order, passing over the moved ones. Each move took exactly
        // one place, so there are as many free places as unmoved slots and next stays inside
        // moved.
        int next = 0;
        for (int& place : order) {
            if (place >= 0) continue;
            while (moved[static_cast<size_t>(next)]) ++next;
            place = next++;
        }
        return true;
    }

    bool ReadEventKeys(const Value& frames, Animation& animation) {
        Scope scope(*this, "events");
        auto timeline = std::make_unique<EventTimeline>();
        const bool read = ReadKeys(frames, [&](const Value& frame, float time) {
            std::string name;
            if (!RequiredString(frame, "name", name)) return false;
            const EventData* eventData = data->FindEvent(name);
            if (!eventData) return Fail("event " + Quote(name) + " is not in \"events\"");
            // The event's own defaults are copied first and the key's members written over them,
            // so a key lists only what differs. A null "string" counts as given and empties the
            // text.
            Event event;
            event.data = eventData;
            event.time = time;
            event.intValue = eventData->intValue;
            event.floatValue = eventData->floatValue;
            event.stringValue = eventData->stringValue;
            event.volume = eventData->volume;
            event.balance = eventData->balance;
            if (!Int(frame, "int", event.intValue) || !Number(frame, "float", event.floatValue) ||
                !String(frame, "string", event.stringValue) || !Number(frame, "volume", event.volume) ||
                !Number(frame, "balance", event.balance)) {
                return false;
            }
            timeline->times.push_back(time);
            timeline->events.push_back(std::move(event));
            return true;
        });
        if (!read) return false;
        // events stays null for an animation without event keys, which Finish tests for.
        if (!timeline->times.empty()) animation.events = std::move(timeline);
        return true;
    }

    const std::string& path;
    const Atlas* atlas;
    float scale;
    bool legacyCurves = false;
    std::unique_ptr<SkeletonData> data;
    std::vector<std::string> context;
    std::vector<LinkedMesh> linkedMeshes;
    std::string message;
};

}  // namespace detail

std::unique_ptr<SkeletonData> SkeletonData::LoadJson(const std::string& path, const Atlas* atlas, const Services& services,
                                                     std::string& error, float scale) {
    // Holds the text until ParseJson returns. The result keeps copies of its strings, so the
    // buffer can go afterwards.
    std::vector<char> bytes;
    if (!ReadFile(services, path, bytes)) {
        error = path + ": cannot read the file";
        return nullptr;
    }
    return ParseJson(std::string_view(bytes.data(), bytes.size()), path, atlas, error, scale);
}

std::unique_ptr<SkeletonData> SkeletonData::ParseJson(std::string_view json, const std::string& path, const Atlas* atlas,
                                                      std::string& error, float scale) {
    // Infinity or NaN would spread into every scaled length, so such a scale is replaced by 1.
    // Zero and negative scales are used as given.
    if (!std::isfinite(scale)) scale = 1;
    detail::SkeletonJsonReader reader(path, atlas, scale);
    return reader.Read(json, error);
}

}  // namespace tarn::skel
