#include "scenes/ArchetypeWriter.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Trace.h"
#include "objects/Component.h"
#include "objects/ComponentType.h"
#include "objects/GameObject.h"
#include "scenes/JsonDocuments.h"

namespace {

bool SameFloat(const JsonValue& a, const JsonValue& b) {
    return a.IsNumber() && b.IsNumber() && static_cast<float>(a.GetDouble()) == static_cast<float>(b.GetDouble());
}

// The shortest decimal that reads back as the same float, as a double: 0.2f is stored as 0.2,
// not 0.20000000298023224.
double ShortestDouble(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text - 1, static_cast<float>(value));
    *end.ptr = '\0';
    return std::strtod(text, nullptr);
}

// Walks the written copy beside the original: unchanged numbers get their original value back,
// changed ones their shortest form.
void KeepUnchangedNumbers(JsonValue& written, const JsonValue& original, JsonDocument::AllocatorType& allocator) {
    if (written.IsObject() && original.IsObject()) {
        for (auto member = written.MemberBegin(); member != written.MemberEnd(); ++member) {
            auto before = original.FindMember(member->name);
            if (before != original.MemberEnd()) KeepUnchangedNumbers(member->value, before->value, allocator);
        }
    } else if (written.IsArray() && original.IsArray()) {
        for (rapidjson::SizeType i = 0; i < written.Size() && i < original.Size(); ++i)
            KeepUnchangedNumbers(written[i], original[i], allocator);
    } else if (written.IsNumber()) {
        if (SameFloat(written, original)) {
            written.CopyFrom(original, allocator);
        } else if (written.IsDouble()) {
            written.SetDouble(ShortestDouble(written.GetDouble()));
        }
    }
}

// Settings the object holds for reasons its archetype must not keep.
bool Skipped(const GameObject& object, const Component& component) {
    // A map-placed object's position comes from its map.
    if (component.type == ComponentType::Transform && object.fromTileMap) return true;
    // A controlled emitter holds its controller's current preset, not its own settings.
    if (component.type == ComponentType::ParticleEmitter &&
        object.FindComponent(ComponentType::BehaviorParticleController))
        return true;
    return false;
}

}  // namespace

ArchetypeWriter::Result ArchetypeWriter::Write(const GameObject& object) {
    if (!IsSafeDocumentName(object.name)) {
        TraceError("ArchetypeWriter", "Write", "Refused an archetype name that leaves its folder: \"" + object.name + "\"");
        return Result::Failed;
    }
    return WriteTo(object, ResolvePath(object.name));
}

ArchetypeWriter::Result ArchetypeWriter::WriteTo(const GameObject& object, const std::string& path) {
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in.is_open()) {
            TraceError("ArchetypeWriter", "Write", "No archetype file " + path);
            return Result::Failed;
        }
        std::stringstream whole;
        whole << in.rdbuf();
        text = whole.str();
    }
    JsonDocument original;
    original.Parse(text.c_str());
    if (original.HasParseError() || !original.IsObject()) {
        TraceError("ArchetypeWriter", "Write", "Cannot parse " + path);
        return Result::Failed;
    }
    JsonDocument written;
    written.CopyFrom(original, written.GetAllocator());
    for (Component* component : object.components) {
        if (!component || Skipped(object, *component)) continue;
        component->Write(written, written.GetAllocator());
    }
    KeepUnchangedNumbers(written, original, written.GetAllocator());
    if (written == original) return Result::Unchanged;

    // The file keeps whatever followed its closing brace (usually one newline).
    const size_t last = text.find_last_of('}');
    const std::string tail = last == std::string::npos ? std::string() : text.substr(last + 1);
    if (!WriteFileWhole(path, WritePretty(written) + tail)) {
        TraceError("ArchetypeWriter", "Write", "Could not write " + path);
        return Result::Failed;
    }
    return Result::Written;
}
