/*
 * Maps bare document names to paths, parses those files into rapidjson trees and puts trees back
 * on disk. LoadDocument and SaveDocument take a name and go through IsSafeDocumentName and
 * ResolvePath, while ReadJsonFile and WriteFileWhole take a plain path. Saving loads the current
 * file first, merges into it and then replaces it whole by a rename, so keys the caller leaves out
 * survive. The SetMember overloads edit a tree in memory only; nothing reaches the disk until it
 * is saved.
 */
#include "scenes/JsonDocuments.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/AssetPath.h"
#include "engine/SaveFolder.h"
#include "engine/Trace.h"

namespace {

// With a start position of 0, rfind can match only at index 0, so the rest of the text is not
// searched.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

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

bool WriteFileWhole(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    {
        // The stream lives in its own block so that it is closed before the rename; Windows does
        // not rename a file that is still open this way.
        std::ofstream out(temporary, std::ios::out | std::ios::trunc | std::ios::binary);
        if (!out.is_open()) return false;
        out << text;
        // Output is buffered, so a full disk may show only at the flush; testing good() before it
        // could let a cut-off file replace the old one.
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
        // Reusing `error` is harmless here: the failed rename has already decided the result.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

namespace {

// How deeply the file's arrays and objects nest, counted outside strings; stops counting once
// past `limit`. Done before parsing so that no later walk of the tree can run out of stack.
int NestingDepth(std::string_view text, int limit) {
    // Brackets inside strings do not count: {"a":[1,"]"]} gives 2, since the quoted bracket is
    // passed over.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // An escape covers exactly one character, so after two backslashes a quote does close
            // the string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // `deepest` moves only on a new maximum. With a limit of 256 the scan stops at the
            // 257th open level and returns 257, which is enough for the caller's comparison.
            if (++depth > deepest && (deepest = depth) > limit) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Copies a file that is about to be replaced because it could not be read to "<path>.bad", so a
// damaged file is never lost silently. False when it exists but could not be kept.
bool KeepDamagedCopy(const std::string& path) {
    std::error_code error;
    // A missing file means there is nothing to keep, which counts as success; a query that itself
    // fails gives false, so the save is given up.
    if (!std::filesystem::exists(path, error)) return !error;
    const std::string copy = path + ".bad";
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    if (in.is_open()) bytes << in.rdbuf();
    // The copy goes through the same temporary file and rename, and takes the place of an earlier
    // ".bad" file.
    if (!in.is_open() || in.bad() || !WriteFileWhole(copy, bytes.str())) {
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

JsonFileResult ReadJsonFile(const std::string& path, JsonDocument& out) {
    std::ifstream in(path);
    if (!in.is_open()) return JsonFileResult::CannotOpen;
    std::stringstream stream;
    stream << in.rdbuf();
    const std::string text = stream.str();
    if (NestingDepth(text, MaxJsonDepth) > MaxJsonDepth) {
        TraceError("JsonDocuments", "ReadJsonFile",
                   "\"" + path + "\" nests deeper than " + std::to_string(MaxJsonDepth) +
                       " levels; the file is treated as unreadable");
        return JsonFileResult::CannotParse;
    }
    JsonDocument parsed;
    // The iterative flag makes the parser keep its own stack on the heap instead of recursing per
    // level. An empty file is a parse error too.
    parsed.Parse<rapidjson::kParseIterativeFlag>(text.c_str());
    if (parsed.HasParseError()) return JsonFileResult::CannotParse;
    // Parsing into a local and swapping only on success leaves `out` as it was after a failure;
    // the swap also hands over the allocator that owns the tree.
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
    switch (ReadJsonFile(path, document)) {
        case JsonFileResult::Read: return document;
        case JsonFileResult::CannotParse: return JsonDocument();
        case JsonFileResult::CannotOpen: break;
    }
    // Something that exists but will not open is not overwritten with a fresh file.
    std::error_code error;
    // A failed query counts like an existing file: null is returned and nothing is written.
    if (std::filesystem::exists(path, error) || error) return document;

    JsonDocument created;
    created.SetObject();
    created.AddMember("Name", JsonValue(name.c_str(), created.GetAllocator()), created.GetAllocator());
    if (!WriteFileWhole(path, WritePretty(created))) return document;
    return created;
}

// The given members are merged when both sides are objects with the same "Name". If the current
// value is no object, the given one replaces it after a copy was kept. With two different names
// nothing is taken over.
void SaveDocument(const JsonValue& document, const std::string& name) {
    if (!IsSafeDocumentName(name)) {
        TraceError("JsonDocuments", "SaveDocument", "Refused a document name that leaves its folder: \"" + PrintableText(name) + "\"");
        return;
    }
    // For a missing file this creates one whose "Name" is `name`, so a first save has an object to
    // merge into, provided the document carries that same "Name".
    JsonDocument current = LoadDocument(name);
    const JsonValue* currentName = NameOf(current);
    const JsonValue* givenName = NameOf(document);
    if (current.IsObject() && document.IsObject() && currentName && givenName &&
        std::string_view(currentName->GetString(), currentName->GetStringLength()) ==
            std::string_view(givenName->GetString(), givenName->GetStringLength())) {
        auto& allocator = current.GetAllocator();
        // The merge is one level deep: a file with A=1, B=2 and a document with B=3, C=4 give A=1,
        // B=3, C=4, but a nested object or array is replaced whole.
        for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
            auto existing = current.FindMember(member->name);
            if (existing != current.MemberEnd()) {
                // A deep copy, since `document` owns its memory separately from `current`.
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
