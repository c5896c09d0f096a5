#pragma once
#include <string>

class GameObject;

// Saves a live object's settings back into its archetype file (named after the object): each
// component's Write overwrites the keys the file already has, and the file is replaced through
// the atomic save. Numbers that still read back as the same 32-bit float keep their text, so an
// object nobody edited leaves its file byte for byte untouched (not even rewritten).
class ArchetypeWriter {
public:
    enum class Result { Written, Unchanged, Failed };
    static Result Write(const GameObject& object);
    // The same on an archetype file given by path.
    static Result WriteTo(const GameObject& object, const std::string& path);
};
