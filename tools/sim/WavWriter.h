#pragma once
#include <string>

struct sf_private_tag;

// A 48 kHz stereo float WAV file that grows by appended frames.
class WavWriter {
public:
    explicit WavWriter(const std::string& path);
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter();

    bool IsOpen() const { return file != nullptr; }
    // Interleaved left, right; false when the write fell short.
    bool Append(const float* interleaved, int frames);

private:
    sf_private_tag* file = nullptr;
};
