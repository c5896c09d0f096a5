/*
 * Writes float audio to a WAV file through libsndfile; a failed open leaves a null handle, which
 * makes every Append return false.
 */
#include "WavWriter.h"

#include <sndfile.h>

WavWriter::WavWriter(const std::string& path) {
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    file = sf_open(path.c_str(), SFM_WRITE, &info);
}

WavWriter::~WavWriter() {
    if (file) sf_close(file);
}

bool WavWriter::Append(const float* interleaved, int frames) {
    return file && sf_writef_float(file, interleaved, frames) == frames;
}
