#pragma once
// Hands the newest of a series of fixed-size snapshots from one writer thread to one reader
// thread without locks: three slots, one being written, one being read, one in the middle.
#include <atomic>
#include <vector>

namespace tarn::mix::detail {

template <typename T>
class TripleBuffer {
public:
    explicit TripleBuffer(const T& prototype) : slots_{prototype, prototype, prototype} {}

    T& WriteSlot() { return slots_[write_]; }
    void Publish() {
        write_ = middle_.exchange(write_ | kFresh, std::memory_order_acq_rel) & kIndex;
    }

    // Takes the newest published slot, if any is newer than the one held; returns whether
    // ReadSlot has ever held a published snapshot.
    bool Acquire() {
        if (middle_.load(std::memory_order_relaxed) & kFresh) {
            read_ = middle_.exchange(read_, std::memory_order_acq_rel) & kIndex;
            hasRead_ = true;
        }
        return hasRead_;
    }
    const T& ReadSlot() const { return slots_[read_]; }

private:
    static constexpr int kFresh = 4;
    static constexpr int kIndex = 3;
    T slots_[3];
    int write_ = 0;                // writer only
    int read_ = 1;                 // reader only
    bool hasRead_ = false;         // reader only
    std::atomic<int> middle_{2};
};

}  // namespace tarn::mix::detail
