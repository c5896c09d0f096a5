#pragma once
// Keeps every playing stream's ring filled ahead. With a thread (device output) it decodes
// in small steps and sleeps when all rings are full; without one (manual output) render
// calls FillAll before each block, so manual runs repeat to the sample.
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace tarn::mix::detail {

class StreamPlayback;

class StreamFeeder {
public:
    explicit StreamFeeder(bool threaded);
    ~StreamFeeder();
    StreamFeeder(const StreamFeeder&) = delete;
    StreamFeeder& operator=(const StreamFeeder&) = delete;

    // Main thread. After Remove returns, the feeder no longer touches the playback.
    void Add(StreamPlayback* playback);
    void Remove(StreamPlayback* playback);
    // Held by the main thread while it uses a stream's file itself.
    std::mutex& Mutex() { return mutex_; }

    // Manual mode: fills every ring on the calling thread.
    void FillAll();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<StreamPlayback*> playbacks_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace tarn::mix::detail
