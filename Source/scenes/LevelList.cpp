/*
 * Looks levels up by place and by name; a place outside the list gives an empty name.
 */
#include "scenes/LevelList.h"

std::string LevelList::Current() const { return Holds(current) ? names[static_cast<size_t>(current)] : std::string(); }

int LevelList::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}
