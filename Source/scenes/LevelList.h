#pragma once
#include <string>
#include <vector>

// The levels in the order they are played and the one being played. The scene system carries it
// for the menus and screens; gameplay gives it the level scenes at start-up.
class LevelList {
public:
    std::vector<std::string> names;
    int current = 0;

    // The level being played; empty when `current` is outside the list.
    std::string Current() const;
    // The place of a scene in the list, or -1 when it is no level.
    int IndexOf(const std::string& name) const;
    bool Holds(int index) const { return index >= 0 && index < static_cast<int>(names.size()); }
};
