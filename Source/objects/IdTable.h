#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Object ids to values in one flat array (open addressing, linear probing). Inserting and erasing take no memory once the table has grown to the
// largest number of ids it holds at one time, so objects made and dropped every frame (particles)
// cost no heap.
template <typename V>
class IdTable {
public:
    size_t Size() const { return count; }

    V* Find(int id) {
        if (slots.empty()) return nullptr;
        for (size_t i = Home(id);; i = (i + 1) & mask) {
            if (!slots[i].used) return nullptr;
            if (slots[i].id == id) return &slots[i].value;
        }
    }
    const V* Find(int id) const { return const_cast<IdTable*>(this)->Find(id); }

    // Keeps the value already stored for `id`; true when it was added.
    bool Insert(int id, const V& value) {
        if ((count + 1) * 2 > slots.size()) Grow();
        size_t i = Home(id);
        for (; slots[i].used; i = (i + 1) & mask) {
            if (slots[i].id == id) return false;
        }
        slots[i] = {id, true, value};
        ++count;
        return true;
    }

    // Sets or adds.
    void Set(int id, const V& value) {
        if (V* found = Find(id)) {
            *found = value;
        } else {
            Insert(id, value);
        }
    }

    bool Erase(int id) {
        if (slots.empty()) return false;
        size_t i = Home(id);
        for (; !slots[i].used || slots[i].id != id; i = (i + 1) & mask) {
            if (!slots[i].used) return false;
        }
        // Shifts later entries of the run back so no probe ever stops at the hole too early.
        for (size_t j = (i + 1) & mask; slots[j].used; j = (j + 1) & mask) {
            const size_t home = Home(slots[j].id);
            const bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
            if (between) continue;
            slots[i] = slots[j];
            i = j;
        }
        slots[i] = {};
        --count;
        return true;
    }

    void Clear() {
        for (Slot& slot : slots) slot = {};
        count = 0;
    }

private:
    struct Slot {
        int id = 0;
        bool used = false;
        V value{};
    };

    size_t Home(int id) const { return (static_cast<uint32_t>(id) * 2654435769u) & mask; }

    void Grow() {
        std::vector<Slot> old = std::move(slots);
        slots.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        mask = slots.size() - 1;
        count = 0;
        for (const Slot& slot : old) {
            if (slot.used) Insert(slot.id, slot.value);
        }
    }

    std::vector<Slot> slots;
    size_t mask = 0;
    size_t count = 0;
};
