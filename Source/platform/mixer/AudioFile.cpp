/*
 * Opens sound files through libsndfile, folds their channels to mono or stereo and decodes whole
 * files to the output rate. AudioFile::Open checks the path, the format and the stated length
 * before handing out an object that owns the handle. Read then fills planar buffers by way of one
 * interleaved scratch buffer, so an AudioFile serves one reader at a time. DecodeFile drives Open,
 * Read and Cues in turn and resamples where the rates differ; SliceSample makes views into the
 * result without copying frames.
 */
#include "AudioFile.h"

#ifdef _WIN32
#include <windows.h>
// Declares sf_wchar_open.
#define ENABLE_SNDFILE_WINDOWS_PROTOTYPES 1
#endif
#include <sndfile.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

#include "Constants.h"
#include "Resampler.h"

namespace tarn::mix::detail {
namespace {

// Paths are UTF-8; Windows opens them through the wide-character calls, which take any name.
#ifdef _WIN32
std::wstring Wide(const std::string& utf8) {
    // The char8_t string tells the path class that the bytes are UTF-8; plain chars would be read
    // in the system's code page.
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size())).wstring();
}
FILE* OpenForReading(const std::string& path) { return _wfopen(Wide(path).c_str(), L"rb"); }
SNDFILE* OpenSoundFile(const std::string& path, SF_INFO* info) { return sf_wchar_open(Wide(path).c_str(), SFM_READ, info); }
bool StatFile(const std::string& path, int64_t& size, bool& regular) {
    struct _stat64 st {};
    if (_wstat64(Wide(path).c_str(), &st) != 0) return false;
    size = st.st_size;
    regular = (st.st_mode & _S_IFMT) == _S_IFREG;
    return true;
}
#else
FILE* OpenForReading(const std::string& path) { return std::fopen(path.c_str(), "rb"); }
SNDFILE* OpenSoundFile(const std::string& path, SF_INFO* info) { return sf_open(path.c_str(), SFM_READ, info); }
bool StatFile(const std::string& path, int64_t& size, bool& regular) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    size = st.st_size;
    regular = S_ISREG(st.st_mode);
    return true;
}
#endif

constexpr int kMaxFileChannels = 8;
constexpr int kReadChunk = 4096;

Result ResultFromOpenError(int error) {
    switch (error) {
    case SF_ERR_UNRECOGNISED_FORMAT:
    case SF_ERR_UNSUPPORTED_ENCODING:
        return ERR_FORMAT;
    default:
        return ERR_FILE_BAD;  // malformed (often a cut-off file) or unreadable
    }
}

// Built byte by byte, so the host's byte order doesn't matter: the bytes 10 27 00 00 (hex) give
// 10000.
uint32_t ReadLe32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// libsndfile quietly shortens a WAV whose data chunk runs past the end of the file; the
// layer reports such a file as cut off instead.
bool WavDataCutOff(const std::string& path, int64_t fileSize) {
    FILE* f = OpenForReading(path);
    if (f == nullptr) {
        return false;
    }
    unsigned char header[12];
    bool cutOff = false;
    if (std::fread(header, 1, 12, f) == 12 && std::memcmp(header, "RIFF", 4) == 0 &&
        std::memcmp(header + 8, "WAVE", 4) == 0) {
        int64_t offset = 12;
        unsigned char chunk[8];
        while (std::fread(chunk, 1, 8, f) == 8) {
            const uint32_t size = ReadLe32(chunk + 4);
            offset += 8;
            // The offset already points at the chunk's first data byte. In a 1000-byte file with
            // data starting at 44, 956 bytes remain, so a stated size of 2000 means cut off.
            if (std::memcmp(chunk, "data", 4) == 0) {
                // 0 and 0xFFFFFFFF are what writers of unfinished streams leave there.
                cutOff = size != 0 && size != 0xFFFFFFFFu && static_cast<int64_t>(size) > fileSize - offset;
                break;
            }
            // RIFF chunks are padded to an even length, so a chunk of size 5 takes up 6 bytes.
            offset += size + (size & 1u);
            if (offset >= fileSize || std::fseek(f, static_cast<long>(offset), SEEK_SET) != 0) {
                break;
            }
        }
    }
    std::fclose(f);
    return cutOff;
}

// Folds any channel layout to mono or stereo; surround channels join their side at -3 dB.
void Fold(const float* in, int fileChannels, int frames, float* const* out) {
    // Mono writes out[0] alone, which is why callers may pass a null second pointer.
    if (fileChannels == 1) {
        std::memcpy(out[0], in, sizeof(float) * static_cast<size_t>(frames));
        return;
    }
    constexpr float kSide = 0.70710678f;
    // Channel 2 goes to both sides, channel 3 to neither, and from channel 4 on even ones go left
    // and odd ones right. Six channels give l = f0 + 0.707 * (f2 + f4). The sums are not scaled
    // back, so six channels at 1.0 come out at about 2.41.
    for (int i = 0; i < frames; ++i) {
        const float* f = in + static_cast<size_t>(i) * fileChannels;
        float l = f[0];
        float r = f[1];
        if (fileChannels >= 3) {
            l += kSide * f[2];
            r += kSide * f[2];
        }
        for (int c = 4; c < fileChannels; ++c) {
            ((c & 1) == 0 ? l : r) += kSide * f[c];
        }
        out[0][i] = l;
        out[1][i] = r;
    }
}

}  // namespace

AudioFile::~AudioFile() {
    if (file_ != nullptr) {
        sf_close(file_);
    }
}

Result AudioFile::Open(const std::string& path, std::unique_ptr<AudioFile>* file) {
    int64_t fileSize = 0;
    bool regular = false;
    if (!StatFile(path, fileSize, regular)) {
        // errno still holds the cause from the stat call, so it has to be read before any other
        // call can change it.
        return errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG ? ERR_FILE_NOTFOUND : ERR_FILE_BAD;
    }
    if (!regular) {
        return ERR_FILE_BAD;
    }
    // libsndfile expects the format field to be zero when opening for reading, except for raw
    // files.
    SF_INFO info{};
    SNDFILE* handle = OpenSoundFile(path, &info);
    if (handle == nullptr) {
        // With no handle to ask, a null argument returns the error of the last failed open.
        return ResultFromOpenError(sf_error(nullptr));
    }
    // The constructor is private, so make_unique cannot reach it. Until the object exists nothing
    // owns the handle, hence the close by hand when allocation fails.
    std::unique_ptr<AudioFile> opened(new (std::nothrow) AudioFile());
    if (!opened) {
        sf_close(handle);
        return ERR_MEMORY;
    }
    // From here the object owns the handle, and each early return below closes it through the
    // destructor.
    opened->file_ = handle;
    if (info.channels <= 0 || info.samplerate < 1000 || info.samplerate > 768000) {
        return ERR_FORMAT;
    }
    if (info.channels > kMaxFileChannels) {
        return ERR_TOOMANYCHANNELS;
    }
    if (info.frames == 0) {
        return ERR_FILE_EOF;
    }
    if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV && WavDataCutOff(path, fileSize)) {
        return ERR_FILE_EOF;
    }
    opened->rate_ = info.samplerate;
    opened->fileChannels_ = info.channels;
    opened->channels_ = info.channels == 1 ? 1 : 2;
    // SF_COUNT_MAX is libsndfile's mark for an unknown length. As -1 it makes DecodeFile skip both
    // the reservation and the check for missing frames.
    opened->frames_ = info.frames == SF_COUNT_MAX ? -1 : info.frames;
    // Holds one chunk of frames with all the file's channels, the most that Read requests at once.
    opened->interleaved_.resize(static_cast<size_t>(kReadChunk) * info.channels);
    *file = std::move(opened);
    return OK;
}

int AudioFile::Read(float* const* out, int frames) {
    int total = 0;
    while (total < frames) {
        const int want = std::min(frames - total, kReadChunk);
        const sf_count_t got = sf_readf_float(file_, interleaved_.data(), want);
        if (got <= 0) {
            break;
        }
        float* at[2] = {out[0] + total, channels_ == 2 ? out[1] + total : nullptr};
        Fold(interleaved_.data(), fileChannels_, static_cast<int>(got), at);
        total += static_cast<int>(got);
        // A short read means the end or an error, so the loop stops here; Failed tells the two
        // apart.
        if (got < want) {
            break;
        }
    }
    return total;
}

bool AudioFile::Failed() const { return sf_error(file_) != SF_ERR_NO_ERROR; }

bool AudioFile::Rewind() { return sf_seek(file_, 0, SEEK_SET) == 0; }

std::vector<int64_t> AudioFile::Cues() const {
    std::vector<int64_t> cues;
    uint32_t count = 0;
    if (sf_command(file_, SFC_GET_CUE_COUNT, &count, sizeof(count)) == SF_FALSE || count == 0) {
        return cues;
    }
    auto all = std::make_unique<SF_CUES>();
    if (sf_command(file_, SFC_GET_CUE, all.get(), sizeof(SF_CUES)) == SF_FALSE) {
        return cues;
    }
    // SF_CUES has room for 100 points, so the reported count must not carry the loop past the
    // array.
    const uint32_t kept = std::min<uint32_t>(all->cue_count, 100);
    for (uint32_t i = 0; i < kept; ++i) {
        cues.push_back(static_cast<int64_t>(all->cue_points[i].sample_offset));
    }
    return cues;
}

// The start is clamped first and the end then against it, so a reversed range gives an empty
// slice. With 1000 frames, 900 to 1200 becomes 100 frames at offset 900. `whole` must hold its own
// frames: Channel reads its data directly, so a slice of a slice would find no samples there.
std::shared_ptr<const SampleData> SliceSample(const std::shared_ptr<const SampleData>& whole, int64_t from,
                                              int64_t to) {
    auto part = std::make_shared<SampleData>();
    part->channels = whole->channels;
    from = std::clamp<int64_t>(from, 0, whole->frames);
    to = std::clamp<int64_t>(to, from, whole->frames);
    part->frames = to - from;
    part->whole = whole;
    part->offset = from;
    return part;
}

// The sample, source rate, source frame count and channel count are written together at the very
// end, so a failure leaves the caller's values for them as they were.
Result DecodeFile(const std::string& path, std::unique_ptr<SampleData>* sample, int* sourceRate,
                  int64_t* sourceFrames, int* fileChannels, std::vector<int64_t>* cues) {
    std::unique_ptr<AudioFile> file;
    if (const Result opened = AudioFile::Open(path, &file); opened != OK) {
        return opened;
    }
    try {
        const int channels = file->Channels();
        std::vector<float> decoded[2];
        if (file->Frames() > 0) {
            // Checked before reserving, because the count comes from the file and could demand an
            // enormous allocation.
            if (file->Frames() > (int64_t{1} << 31)) {
                return ERR_TOOMANYSAMPLES;
            }
            for (int c = 0; c < channels; ++c) {
                decoded[c].reserve(static_cast<size_t>(file->Frames()));
            }
        }
        std::vector<float> chunk[2];
        for (int c = 0; c < channels; ++c) {
            chunk[c].resize(kReadChunk);
        }
        float* chunkPtr[2] = {chunk[0].data(), channels == 2 ? chunk[1].data() : nullptr};
        for (;;) {
            const int got = file->Read(chunkPtr, kReadChunk);
            if (got <= 0) {
                break;
            }
            for (int c = 0; c < channels; ++c) {
                decoded[c].insert(decoded[c].end(), chunk[c].begin(), chunk[c].begin() + got);
            }
            // The same limit again for files of unknown length, which the first check cannot
            // judge.
            if (decoded[0].size() > (size_t{1} << 31)) {
                return ERR_TOOMANYSAMPLES;
            }
        }
        const int64_t got = static_cast<int64_t>(decoded[0].size());
        if (got == 0) {
            return file->Failed() ? ERR_FILE_BAD : ERR_FILE_EOF;
        }
        // Fewer frames than the file states counts as cut off, not as a shorter sound.
        if (file->Frames() > 0 && got < file->Frames()) {
            return ERR_FILE_EOF;
        }
        auto result = std::make_unique<SampleData>();
        result->channels = channels;
        if (file->Rate() == kRate) {
            for (int c = 0; c < channels; ++c) {
                result->data[c] = std::move(decoded[c]);
            }
            result->frames = got;
        } else {
            const int64_t length = Resampler::OutputLength(got, file->Rate());
            Resampler resampler(file->Rate(), channels);
            for (int c = 0; c < channels; ++c) {
                result->data[c].resize(static_cast<size_t>(length));
                // The padding is fed like real input, so `total` includes it while `got` still
                // counts only the file's own frames.
                decoded[c].resize(decoded[c].size() + 1024, 0.0f);  // silence after the end
            }
            const float* in[2] = {decoded[0].data(), channels == 2 ? decoded[1].data() : nullptr};
            float* out[2] = {result->data[0].data(), channels == 2 ? result->data[1].data() : nullptr};
            // Feed in pieces so the resampler's history stays small.
            int64_t fed = 0;
            int64_t written = 0;
            const int64_t total = static_cast<int64_t>(decoded[0].size());
            while (written < length) {
                const int piece = static_cast<int>(std::min<int64_t>(kReadChunk, total - fed));
                const float* pin[2] = {in[0] + fed, channels == 2 ? in[1] + fed : nullptr};
                float* pout[2] = {out[0] + written, channels == 2 ? out[1] + written : nullptr};
                // The cap keeps the remaining room within int, which the call takes.
                written += resampler.Process(pin, piece, pout, static_cast<int>(std::min<int64_t>(length - written, 1 << 30)));
                fed += piece;
                // Once the input is used up, the resampler gets one call with no new frames to
                // write what it can; stopping then prevents an endless loop if it falls short of
                // `length`.
                if (piece == 0) {
                    break;
                }
            }
            // Uses the count actually written, which can be below the length the buffers were
            // sized for.
            result->frames = written;
        }
        if (cues != nullptr) {
            cues->clear();
            for (const int64_t at : file->Cues()) {
                // Multiplying before dividing keeps the integer result exact to a frame: if 44100
                // frames became 48000, a cue at 22050 lands on 22050 * 48000 / 44100 = 24000.
                cues->push_back(at * result->frames / got);  // to the output rate
            }
        }
        *sourceRate = file->Rate();
        *sourceFrames = got;
        *fileChannels = file->FileChannels();
        *sample = std::move(result);
        return OK;
    } catch (const std::bad_alloc&) {
        return ERR_MEMORY;
    }
}

}  // namespace tarn::mix::detail
