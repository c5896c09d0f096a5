#pragma once
#include <algorithm>
#include <vector>

// An ordered list of subscribers that may be changed while it is being walked: a subscriber
// removed mid-walk is never called again, and one added mid-walk waits for the next walk.
template <typename T>
class ListenerList {
public:
    void Add(T* item) { items.push_back(item); }

    bool Contains(const T* item) const { return std::find(items.begin(), items.end(), item) != items.end(); }

    // Drops the first occurrence only, as every subscriber list of the game does.
    void RemoveFirst(const T* item) {
        auto it = std::find(items.begin(), items.end(), item);
        if (it == items.end()) return;
        if (walking > 0) {
            *it = nullptr;  // compacted when the outermost walk ends
            holes = true;
        } else {
            items.erase(it);
        }
    }

    template <typename F>
    void ForEach(F&& call) {
        ++walking;
        const size_t count = items.size();
        for (size_t i = 0; i < count && i < items.size(); ++i) {
            if (T* item = items[i]) call(item);
        }
        if (--walking == 0 && holes) {
            items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
            holes = false;
        }
    }

    bool Empty() const {
        return std::none_of(items.begin(), items.end(), [](const T* item) { return item != nullptr; });
    }
    size_t Size() const { return static_cast<size_t>(std::count_if(items.begin(), items.end(), [](const T* i) { return i; })); }

private:
    std::vector<T*> items;
    int walking = 0;
    bool holes = false;
};
