#include "scenes/JsonDocuments.h"

#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/AssetPath.h"
#include "engine/SaveFolder.h"
#include "engine/Trace.h"
#include "os/OsPaths.h"

namespace {

// With a start position of 0, rfind can match only at index 0, so the rest of the text is not
// searched.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Settings and records: the documents kept in the save folder.
bool IsSavedData(const std::string& name) { return StartsWith(name, "Stats"); }

std::string_view NameText(const JsonValue& name) { return {name.GetString(), name.GetStringLength()}; }

// Null unless "Name" exists and is a string, so SaveDocument can compare two names without
// checking their types again.
const JsonValue* NameOf(const JsonValue& document) {
    const JsonValue* name = JsonMember(document, "Name");
    return name && name->IsString() ? name : nullptr;
}

template <typename Setter>
void SetOrAppend(JsonDocument& document, const char* key, Setter&& make) {
    // FindMember needs an object, so another kind of value is left as it is; callers turn a null
    // document into an object first.
    if (!document.IsObject()) return;
    auto& allocator = document.GetAllocator();
    auto it = document.FindMember(key);
    if (it != document.MemberEnd()) {
        it->value = make(allocator);
    } else {
        // The key is copied into the document's memory because callers pass the c_str() of
        // temporary strings, as SaveRecord does.
        document.AddMember(JsonValue(key, allocator), make(allocator), allocator);
    }
}

}  // namespace

namespace {

// Each write gets a temporary name of its own, so two copies of the game (or two saves) never
// write into one temporary file and rename a torn mix of both into place.
std::string TemporaryNameFor(const std::string& path) {
    static const unsigned long long processToken = [] {
        std::random_device device;
        return (static_cast<unsigned long long>(device()) << 32) ^ device();
    }();
    static std::atomic<unsigned long long> count{0};
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%016llx-%llu.tmp", processToken, count.fetch_add(1));
    return path + suffix;
}

}  // namespace

bool WriteFileWhole(const std::string& pathText, const std::string& text) {
    // Paths are UTF-8 (a save folder under any user name); Windows opens them by their wide form.
    const std::filesystem::path path = tarn::os::PathFromUtf8(pathText);
    const std::filesystem::path temporary = tarn::os::PathFromUtf8(TemporaryNameFor(pathText));
    {
        std::ofstream out(temporary, std::ios::out | std::ios::trunc | std::ios::binary);
        if (!out.is_open()) return false;
        out << text;
        out.flush();
        if (!out.good()) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

namespace {

// Where the file's arrays and objects, counted outside strings, first nest deeper than `limit`;
// npos when they never do. Done before parsing so that no later walk of the tree can run out of stack.
size_t TooDeepAt(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return at;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// Copies a file that is about to be replaced because it could not be read to "<path>.bad", so a
// damaged file is never lost silently. A link is kept as the link (what it leads to, perhaps a
// device, is never read); anything else that is not a file cannot be kept. False when something
// is there but could not be kept.
bool KeepDamagedCopy(const std::string& path) {
    namespace fs = std::filesystem;
    using tarn::os::PathFromUtf8;
    std::error_code error;
    const fs::file_status entry = fs::symlink_status(PathFromUtf8(path), error);
    if (entry.type() == fs::file_type::not_found) return true;
    const std::string copy = path + ".bad";
    const std::string temporary = TemporaryNameFor(copy);
    bool kept = false;
    if (fs::is_symlink(entry)) {
        fs::copy_symlink(PathFromUtf8(path), PathFromUtf8(temporary), error);
        kept = !error;
    } else if (fs::is_regular_file(entry)) {
        kept = fs::copy_file(PathFromUtf8(path), PathFromUtf8(temporary), fs::copy_options::overwrite_existing, error) &&
               !error;
    }
    if (kept) {
        fs::rename(PathFromUtf8(temporary), PathFromUtf8(copy), error);
        kept = !error;
    }
    if (!kept) {
        std::error_code ignored;
        fs::remove(PathFromUtf8(temporary), ignored);
        TraceError("JsonDocuments", "SaveDocument",
                   "\"" + path + "\" cannot be read and could not be kept as \"" + copy + "\"; nothing was saved");
        return false;
    }
    TraceError("JsonDocuments", "SaveDocument",
               "\"" + path + "\" cannot be read; it is kept as \"" + copy + "\" and replaced by the new save");
    return true;
}

}  // namespace

// Prefixes are case-sensitive and the name is kept whole: "Scene_Boot" becomes
// Assets/JSONs/Scenes/Scene_Boot.json. The name is appended straight to SaveFolderPath(), so that
// path has to end in a separator.
std::string ResolvePath(const std::string& name) {
    const std::string assets = "Assets/JSONs/";
    if (StartsWith(name, "Object")) return assets + "LevelObjects/" + name + ".json";
    if (StartsWith(name, "Scene")) return assets + "Scenes/" + name + ".json";
    if (StartsWith(name, "Level")) return assets + "Levels/" + name + ".json";
    if (StartsWith(name, "Stats")) return SaveFolderPath() + name + ".json";
    return assets + name + ".json";
}

bool IsSafeDocumentName(const std::string& name) {
    return IsOrdinaryName(name) && name.find("..") == std::string::npos;
}

std::string WritePretty(const JsonValue& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

JsonFileResult ReadJsonFile(const std::string& path, JsonDocument& out, std::uintmax_t limit) {
    std::string text;
    switch (ReadGameFile(path, limit, "JSON document", "JsonDocuments", "ReadJsonFile", text)) {
        case GameFileCheck::Ok: break;
        case GameFileCheck::Missing: return JsonFileResult::CannotOpen;
        case GameFileCheck::Refused: return JsonFileResult::CannotParse;
    }
    const auto refuse = [&](size_t offset, const std::string& reason) {
        TraceError("JsonDocuments", "ReadJsonFile",
                   "\"" + PrintableText(path) + "\" cannot be read at byte " + std::to_string(offset) + ": " + reason);
        return JsonFileResult::CannotParse;
    };
    // The parser would take a NUL for the end of the text and could accept what comes before it.
    if (const size_t nul = text.find('\0'); nul != std::string::npos) return refuse(nul, "a NUL byte");
    if (const size_t deep = TooDeepAt(text, MaxJsonDepth); deep != std::string_view::npos) {
        return refuse(deep, "it nests deeper than " + std::to_string(MaxJsonDepth) + " levels");
    }
    JsonDocument parsed;
    // Given its length, the parser reads through an encoded stream, which skips one leading byte
    // order mark and counts offsets from the file's first byte.
    parsed.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (parsed.HasParseError()) {
        return refuse(parsed.GetErrorOffset(), rapidjson::GetParseError_En(parsed.GetParseError()));
    }
    out.Swap(parsed);
    return JsonFileResult::Read;
}

JsonDocument LoadDocument(const std::string& name) {
    JsonDocument document;  // null
    if (!IsSafeDocumentName(name)) {
        TraceError("JsonDocuments", "LoadDocument", "Refused a document name that leaves its folder: \"" + PrintableText(name) + "\"");
        return document;
    }
    const std::string path = ResolvePath(name);
    switch (ReadJsonFile(path, document, IsSavedData(name) ? FileLimit::SavedData : FileLimit::Document)) {
        case JsonFileResult::Read: return document;
        case JsonFileResult::CannotParse: return JsonDocument();
        case JsonFileResult::CannotOpen: break;
    }
    // Something that exists but will not open is not overwritten with a fresh file.
    std::error_code error;
    if (std::filesystem::symlink_status(tarn::os::PathFromUtf8(path), error).type() != std::filesystem::file_type::not_found)
        return document;
    if (IsSavedData(name) && !SavingAllowed()) return document;

    JsonDocument created;
    created.SetObject();
    created.AddMember("Name", JsonValue(name.c_str(), created.GetAllocator()), created.GetAllocator());
    if (!WriteFileWhole(path, WritePretty(created))) return document;
    return created;
}

void SaveDocument(const JsonValue& document, const std::string& name) {
    if (!IsSafeDocumentName(name)) {
        TraceError("JsonDocuments", "SaveDocument", "Refused a document name that leaves its folder: \"" + PrintableText(name) + "\"");
        return;
    }
    if (IsSavedData(name) && !SavingAllowed()) {
        TraceError("JsonDocuments", "SaveDocument",
                   name + " is not saved: another copy of Tarnwick holds the save folder");
        return;
    }
    JsonDocument current = LoadDocument(name);
    const JsonValue* givenName = NameOf(document);
    // A file of this name that lost its "Name" (or was given another by hand) is still this
    // document: it takes the name back, or it would never be saved again.
    if (current.IsObject() && givenName && NameText(*givenName) == name) {
        const JsonValue* fileName = NameOf(current);
        if (!fileName || NameText(*fileName) != name) {
            const std::string had = fileName ? "is named \"" + PrintableText(NameText(*fileName)) + "\""
                                             : std::string("has no \"Name\"");
            TraceError("JsonDocuments", "SaveDocument",
                       "\"" + ResolvePath(name) + "\" " + had + "; it is saved as " + name + " with its other members kept");
            auto it = current.FindMember("Name");
            if (it != current.MemberEnd()) it->value.SetString(name.c_str(), current.GetAllocator());
            else current.AddMember("Name", JsonValue(name.c_str(), current.GetAllocator()), current.GetAllocator());
        }
    }
    const JsonValue* currentName = NameOf(current);
    if (current.IsObject() && document.IsObject() && currentName && givenName &&
        NameText(*currentName) == NameText(*givenName)) {
        auto& allocator = current.GetAllocator();
        for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
            auto existing = current.FindMember(member->name);
            if (existing != current.MemberEnd()) {
                existing->value.CopyFrom(member->value, allocator);
            } else {
                current.AddMember(JsonValue(member->name, allocator), JsonValue(member->value, allocator), allocator);
            }
        }
    } else if (!current.IsObject() && document.IsObject() && givenName) {
        // The file on disk is unreadable: rather than keep a broken file forever, the new
        // document takes its place, once the old one is safe beside it.
        if (!KeepDamagedCopy(ResolvePath(name))) return;
        current.CopyFrom(document, current.GetAllocator());
    }
    if (current.IsNull()) return;
    if (!WriteFileWhole(ResolvePath(name), WritePretty(current))) {
        TraceError("JsonDocuments", "SaveDocument", "Could not write " + ResolvePath(name));
    }
}

void SetMember(JsonDocument& document, const char* key, const std::string& value) {
    SetOrAppend(document, key, [&](auto& allocator) { return JsonValue(value.c_str(), allocator); });
}

// Without this overload a string literal would pick the bool one, because pointer to bool is a
// built-in conversion and beats constructing a std::string.
void SetMember(JsonDocument& document, const char* key, const char* value) {
    SetMember(document, key, std::string(value));
}

void SetMember(JsonDocument& document, const char* key, float value) {
    // Widening to double is exact, so narrowing it again gives the same float. A whole value is
    // still written with a fraction, 1.0 rather than 1, which ReadVolume depends on.
    SetOrAppend(document, key, [&](auto&) { return JsonValue(static_cast<double>(value)); });
}

void SetMember(JsonDocument& document, const char* key, double value) {
    SetOrAppend(document, key, [&](auto&) { return JsonValue(value); });
}

void SetMember(JsonDocument& document, const char* key, bool value) {
    SetOrAppend(document, key, [&](auto&) { return JsonValue(value); });
}
