#pragma once
#include <string>

#include "engine/Vector.h"

// What the two walks over an archetype member share, the reader's and the writer's: every kind
// the file holds comes down to the five basic ones `Self` gives (Float, Int, Bool, Text and
// Vector), and run-time values are not in the file. Neither walk is the user's edit.
template <typename Self>
class FileFieldWalk {
public:
    static constexpr bool Edits() { return false; }

    // One of `count` choices, 0 to count - 1.
    bool Enum(const char* key, int& value, int) { return Walk().Int(key, value); }
    // The label is the panel's alone.
    bool Vector(const char* key, Vec3& value, const char*) { return Walk().Vector(key, value); }

    // A setting that only counts when read: written back, shown read-only.
    bool Fixed(const char* key, float& value) { return Walk().Float(key, value); }
    bool Fixed(const char* key, int& value) { return Walk().Int(key, value); }
    bool Fixed(const char* key, bool& value) { return Walk().Bool(key, value); }
    bool Fixed(const char* key, std::string& value) { return Walk().Text(key, value); }

    // A setting of the file the panel leaves out.
    bool Unshown(const char* key, float& value) { return Walk().Float(key, value); }
    bool Unshown(const char* key, int& value) { return Walk().Int(key, value); }
    bool Unshown(const char* key, std::string& value) { return Walk().Text(key, value); }

    void Title(const char*) {}
    template <typename T>
    void State(const char*, const T&, const char* = nullptr) {}
    template <typename T>
    bool Live(const char*, T&) { return false; }
    template <typename T>
    void Shown(const char*, const T&) {}
    template <typename T>
    void Dumped(const char*, const T&) {}
    template <typename List>
    void Parts(const char*, const List&) {}

private:
    Self& Walk() { return static_cast<Self&>(*this); }
};
