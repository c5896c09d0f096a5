#pragma once
// Tarnwick's audio engine layer: a system of sounds, channels, channel groups and DSP effects,
// mixed at 48 kHz stereo float and played through SDL2's audio device.
//
// Objects are handed out as pointers through out-parameters and stay owned by the system.
// Every call returns a result code: OK (0) or one of the ERR_ codes below; ResultText gives
// the text of a code. A released object answers ERR_INVALID_HANDLE until the next
// System::update, which frees what is left of it: a game that makes and releases sounds,
// groups and units scene after scene must not keep paying for them. A pointer kept past that
// update must not be used (nor a null one).
// A channel is valid from playSound until its sound ends or it is stopped; after that
// isPlaying reports false and the other calls answer ERR_INVALID_HANDLE.
//
// Threads. All calls are made from one thread, the game's main thread. Mixing runs on the
// mixer thread (SDL's audio callback) or, in manual output mode, inside System::render on
// the calling thread. The sides share only these:
//  - a single-producer, single-consumer ring of small fixed-size commands (main to mixer).
//    A setter stores its value on the main side at once, so getters answer at once, and
//    queues a command that the mixer applies at the start of its next block (at most 256
//    frames, blocks aligned to the DSP clock);
//  - atomics written by the mixer: the DSP clock, the number of commands applied, and per
//    voice the generation that has finished playing;
//  - one lock-free triple buffer per FFT unit holding the newest window of samples;
//  - per stream playback, a ring of decoded frames with atomic read and write positions,
//    filled ahead by the streaming thread (or, in manual mode, by render itself).
// The mixer thread never allocates, blocks or locks; the streaming thread and the main thread
// share one mutex that the mixer never takes.
//
// Ownership, one rule for everything the mixer thread can reach (samples, stream rings,
// voices, groups, DSP units): it is allocated and freed on the main thread, and freed only
// after the mixer has said that it let go, never on a guess about time:
//  - what a voice reads (a sound's samples, a cued sub-sound's stretch, a stream's ring) is
//    held by the voice's slot until the mixer publishes that voice's finished generation, so
//    releasing a sound or playing a stream again while a stopped channel fades out is safe;
//  - a group's or DSP unit's mixer-side twin is kept with the number of the command that
//    detaches it and freed by update() once the mixer has applied that command;
//  - the voices themselves live as long as the system.
//
// Signal flow. A channel group sums its channels and child groups, applies its volume and
// pan, then runs its DSP chain from the tail to the head (index 0, where DSP_HEAD inserts)
// and adds the result to its parent; a pause fades the group's output and holds everything
// below it. Every clock is the system's output-sample clock (children's clocks are
// propagated from their parent); setDelay holds a channel or group, without advancing it,
// until the clock reaches the start. Volume, pan, pause, stop and wet/dry changes ramp over
// 256 samples; a channel that has not yet made a sound starts exactly, without a ramp.

namespace tarn::mix {

using Result = int;

// Result codes.
inline constexpr Result OK = 0;
inline constexpr Result ERR_BADCOMMAND = 1;
inline constexpr Result ERR_CHANNEL_ALLOC = 2;
inline constexpr Result ERR_CHANNEL_STOLEN = 3;
inline constexpr Result ERR_DMA = 4;
inline constexpr Result ERR_DSP_CONNECTION = 5;
inline constexpr Result ERR_DSP_DONTPROCESS = 6;
inline constexpr Result ERR_DSP_FORMAT = 7;
inline constexpr Result ERR_DSP_INUSE = 8;
inline constexpr Result ERR_DSP_NOTFOUND = 9;
inline constexpr Result ERR_DSP_RESERVED = 10;
inline constexpr Result ERR_DSP_SILENCE = 11;
inline constexpr Result ERR_DSP_TYPE = 12;
inline constexpr Result ERR_FILE_BAD = 13;
inline constexpr Result ERR_FILE_COULDNOTSEEK = 14;
inline constexpr Result ERR_FILE_DISKEJECTED = 15;
inline constexpr Result ERR_FILE_EOF = 16;
inline constexpr Result ERR_FILE_ENDOFDATA = 17;
inline constexpr Result ERR_FILE_NOTFOUND = 18;
inline constexpr Result ERR_FORMAT = 19;
inline constexpr Result ERR_HEADER_MISMATCH = 20;
inline constexpr Result ERR_HTTP = 21;
inline constexpr Result ERR_HTTP_ACCESS = 22;
inline constexpr Result ERR_HTTP_PROXY_AUTH = 23;
inline constexpr Result ERR_HTTP_SERVER_ERROR = 24;
inline constexpr Result ERR_HTTP_TIMEOUT = 25;
inline constexpr Result ERR_INITIALIZATION = 26;
inline constexpr Result ERR_INITIALIZED = 27;
inline constexpr Result ERR_INTERNAL = 28;
inline constexpr Result ERR_INVALID_FLOAT = 29;
inline constexpr Result ERR_INVALID_HANDLE = 30;
inline constexpr Result ERR_INVALID_PARAM = 31;
inline constexpr Result ERR_INVALID_POSITION = 32;
inline constexpr Result ERR_INVALID_SPEAKER = 33;
inline constexpr Result ERR_INVALID_SYNCPOINT = 34;
inline constexpr Result ERR_INVALID_THREAD = 35;
inline constexpr Result ERR_INVALID_VECTOR = 36;
inline constexpr Result ERR_MAXAUDIBLE = 37;
inline constexpr Result ERR_MEMORY = 38;
inline constexpr Result ERR_MEMORY_CANTPOINT = 39;
inline constexpr Result ERR_NEEDS3D = 40;
inline constexpr Result ERR_NEEDSHARDWARE = 41;
inline constexpr Result ERR_NET_CONNECT = 42;
inline constexpr Result ERR_NET_SOCKET_ERROR = 43;
inline constexpr Result ERR_NET_URL = 44;
inline constexpr Result ERR_NET_WOULD_BLOCK = 45;
inline constexpr Result ERR_NOTREADY = 46;
inline constexpr Result ERR_OUTPUT_ALLOCATED = 47;
inline constexpr Result ERR_OUTPUT_CREATEBUFFER = 48;
inline constexpr Result ERR_OUTPUT_DRIVERCALL = 49;
inline constexpr Result ERR_OUTPUT_FORMAT = 50;
inline constexpr Result ERR_OUTPUT_INIT = 51;
inline constexpr Result ERR_OUTPUT_NODRIVERS = 52;
inline constexpr Result ERR_PLUGIN = 53;
inline constexpr Result ERR_PLUGIN_MISSING = 54;
inline constexpr Result ERR_PLUGIN_RESOURCE = 55;
inline constexpr Result ERR_PLUGIN_VERSION = 56;
inline constexpr Result ERR_RECORD = 57;
inline constexpr Result ERR_REVERB_CHANNELGROUP = 58;
inline constexpr Result ERR_REVERB_INSTANCE = 59;
inline constexpr Result ERR_SUBSOUNDS = 60;
inline constexpr Result ERR_SUBSOUND_ALLOCATED = 61;
inline constexpr Result ERR_SUBSOUND_CANTMOVE = 62;
inline constexpr Result ERR_TAGNOTFOUND = 63;
inline constexpr Result ERR_TOOMANYCHANNELS = 64;
inline constexpr Result ERR_TRUNCATED = 65;
inline constexpr Result ERR_UNIMPLEMENTED = 66;
inline constexpr Result ERR_UNINITIALIZED = 67;
inline constexpr Result ERR_UNSUPPORTED = 68;
inline constexpr Result ERR_VERSION = 69;
inline constexpr Result ERR_EVENT_ALREADY_LOADED = 70;
inline constexpr Result ERR_EVENT_LIVEUPDATE_BUSY = 71;
inline constexpr Result ERR_EVENT_LIVEUPDATE_MISMATCH = 72;
inline constexpr Result ERR_EVENT_LIVEUPDATE_TIMEOUT = 73;
inline constexpr Result ERR_EVENT_NOTFOUND = 74;
inline constexpr Result ERR_STUDIO_UNINITIALIZED = 75;
inline constexpr Result ERR_STUDIO_NOT_LOADED = 76;
inline constexpr Result ERR_INVALID_STRING = 77;
inline constexpr Result ERR_ALREADY_LOCKED = 78;
inline constexpr Result ERR_NOT_LOCKED = 79;
inline constexpr Result ERR_RECORD_DISCONNECTED = 80;
inline constexpr Result ERR_TOOMANYSAMPLES = 81;

// The text of a result code: "No errors." for OK, "Unknown error." outside 0..81.
const char* ResultText(Result code);

// The output format.
inline constexpr int OUTPUT_RATE = 48000;
inline constexpr int OUTPUT_CHANNELS = 2;

// Sound and channel modes, bit flags.
inline constexpr unsigned MODE_DEFAULT = 0x0;
inline constexpr unsigned MODE_LOOP_OFF = 0x1;
inline constexpr unsigned MODE_LOOP_NORMAL = 0x2;
inline constexpr unsigned MODE_CREATESTREAM = 0x80;             // decode while playing
inline constexpr unsigned MODE_CREATESAMPLE = 0x100;            // decode into memory at creation
inline constexpr unsigned MODE_CREATECOMPRESSEDSAMPLE = 0x200;  // the same as MODE_CREATESAMPLE here

// Time units for lengths and positions.
inline constexpr unsigned TIMEUNIT_MS = 0x1;
inline constexpr unsigned TIMEUNIT_PCM = 0x2;       // frames at the file's own rate
inline constexpr unsigned TIMEUNIT_PCMBYTES = 0x4;  // frames x channels x 4 (float)
inline constexpr unsigned LENGTH_UNKNOWN = 0xFFFFFFFFu;

inline constexpr unsigned INIT_NORMAL = 0x0;

// Where the mix goes; chosen before System::init.
enum class OutputMode {
    Device,  // SDL's default audio device; SDL's dummy driver (silent, real time) when none opens
    Dummy,   // SDL's dummy driver: the clock runs in real time, nothing is heard
    Manual,  // no device and no mixer thread: System::render mixes on the calling thread
};

// Sidechain keys a group can send its output level to (ChannelGroup::setSidechainSend).
inline constexpr int SIDECHAIN_KEYS = 4;

// DSP chain positions for addDSP: 0 is the head (processed last), numDSPs the tail.
inline constexpr int DSP_HEAD = -1;
inline constexpr int DSP_TAIL = -3;

enum DspType : int {
    DSP_TYPE_UNKNOWN = 0,
    DSP_TYPE_ECHO = 6,
    DSP_TYPE_FADER = 7,
    DSP_TYPE_LIMITER = 11,
    DSP_TYPE_PITCHSHIFT = 13,
    DSP_TYPE_COMPRESSOR = 18,
    DSP_TYPE_SFXREVERB = 19,
    DSP_TYPE_PAN = 27,
    DSP_TYPE_FFT = 29,
    DSP_TYPE_MULTIBAND_EQ = 36,
};

// Parameter indices of each DSP type. Float parameters are clamped to their range; int
// parameters outside their range are refused with ERR_INVALID_PARAM.
namespace echo {
inline constexpr int DELAY = 0;     // float, ms, 10..5000, default 500
inline constexpr int FEEDBACK = 1;  // float, %, 0..100, default 50
inline constexpr int DRYLEVEL = 2;  // float, dB, -80..10, default 0
inline constexpr int WETLEVEL = 3;  // float, dB, -80..10, default 0
}  // namespace echo
namespace fader {
inline constexpr int GAIN = 0;  // float, dB, -80..10, default 0; -80 is silence
}
namespace pitchshift {
inline constexpr int PITCH = 0;    // float, multiplier, 0.5..2, default 1; keeps the duration
inline constexpr int FFTSIZE = 1;  // float, 256..4096 (rounded to a power of two), default 1024
}  // namespace pitchshift
namespace limiter {
inline constexpr int RELEASETIME = 0;    // float, ms, 1..1000, default 10
inline constexpr int CEILING = 1;        // float, dB, -12..0, default 0
inline constexpr int MAXIMIZERGAIN = 2;  // float, dB, 0..12, default 0
}  // namespace limiter
namespace compressor {
inline constexpr int THRESHOLD = 0;   // float, dB, -60..0, default 0
inline constexpr int RATIO = 1;       // float, 1..50, default 2.5
inline constexpr int ATTACK = 2;      // float, ms, 0.1..500, default 20
inline constexpr int RELEASE = 3;     // float, ms, 10..5000, default 100
inline constexpr int GAINMAKEUP = 4;  // float, dB, -30..30, default 0
inline constexpr int LINKED = 5;      // int, 0 or 1, default 1: one gain for both channels
// int, -1..SIDECHAIN_KEYS - 1, default -1: -1 follows its own input; a key follows the groups
// sending to that key instead (a block late), so a bus can duck under another.
inline constexpr int SIDECHAIN = 6;
}  // namespace compressor
namespace sfxreverb {
inline constexpr int DECAYTIME = 0;          // float, ms, 100..20000, default 1500
inline constexpr int EARLYDELAY = 1;         // float, ms, 0..300, default 20
inline constexpr int LATEDELAY = 2;          // float, ms, 0..100, default 40
inline constexpr int HFREFERENCE = 3;        // float, Hz, 20..20000, default 5000
inline constexpr int HFDECAYRATIO = 4;       // float, %, 10..100, default 50
inline constexpr int DIFFUSION = 5;          // float, %, 0..100, default 100
inline constexpr int DENSITY = 6;            // float, %, 0..100, default 100
inline constexpr int LOWSHELFFREQUENCY = 7;  // float, Hz, 20..1000, default 250
inline constexpr int LOWSHELFGAIN = 8;       // float, dB, -36..12, default 0
inline constexpr int HIGHCUT = 9;            // float, Hz, 20..20000, default 20000
inline constexpr int EARLYLATEMIX = 10;      // float, % of late reverb, 0..100, default 50
inline constexpr int WETLEVEL = 11;          // float, dB, -80..20, default -6
inline constexpr int DRYLEVEL = 12;          // float, dB, -80..20, default 0
}  // namespace sfxreverb
namespace pan {
inline constexpr int MODE = 0;             // int: MODE_MONO or MODE_STEREO (default)
inline constexpr int STEREO_POSITION = 1;  // float, -100 (left)..100 (right), default 0
inline constexpr int MODE_MONO = 0;        // fold to mono, then pan with constant power
inline constexpr int MODE_STEREO = 1;      // balance: the far side fades with cos(|p| pi / 2)
}  // namespace pan
namespace fft {
inline constexpr int WINDOWSIZE = 0;    // int, 128..16384, a power of two, default 2048
inline constexpr int WINDOWTYPE = 1;    // int, one of the WINDOW_ values, default WINDOW_HANNING
inline constexpr int SPECTRUMDATA = 2;  // data: FftData
inline constexpr int DOMINANT_FREQUENCY = 3;  // float, read only: strongest bin in Hz
inline constexpr int WINDOW_RECT = 0;
inline constexpr int WINDOW_TRIANGLE = 1;
inline constexpr int WINDOW_HAMMING = 2;
inline constexpr int WINDOW_HANNING = 3;
inline constexpr int WINDOW_BLACKMAN = 4;
inline constexpr int WINDOW_BLACKMANHARRIS = 5;
}  // namespace fft
namespace multiband_eq {
// Five bands A..E, four parameters each: band b's parameter is b * 4 + one of these.
inline constexpr int FILTER = 0;     // int, one of the filter types below; A: default DISABLED
inline constexpr int FREQUENCY = 1;  // float, Hz, 20..22000, default 8000
inline constexpr int Q = 2;          // float, 0.1..10, default 0.707
inline constexpr int GAIN = 3;       // float, dB, -30..30, default 0 (shelves and peaking)
inline constexpr int A_FILTER = 0;
inline constexpr int A_FREQUENCY = 1;
inline constexpr int BANDS = 5;
inline constexpr int DISABLED = 0;
inline constexpr int LOWPASS_12DB = 1;
inline constexpr int LOWPASS_24DB = 2;
inline constexpr int LOWPASS_48DB = 3;
inline constexpr int HIGHPASS_12DB = 4;
inline constexpr int HIGHPASS_24DB = 5;
inline constexpr int HIGHPASS_48DB = 6;
inline constexpr int LOWSHELF = 7;
inline constexpr int HIGHSHELF = 8;
inline constexpr int PEAKING = 9;
inline constexpr int BANDPASS = 10;
inline constexpr int NOTCH = 11;
inline constexpr int ALLPASS = 12;
}  // namespace multiband_eq

// The FFT unit's spectrum (fft::SPECTRUMDATA). spectrum[c][k] is the magnitude of bin k,
// k * 48000 / windowSize Hz, scaled so that a full-scale sine gives about 1 at its bin.
struct FftData {
    int length = 0;       // bins per channel: half the window size
    int numChannels = 0;  // 0 until a whole window has been analysed, then 2
    const float* spectrum[2] = {nullptr, nullptr};
};

class System;
class Sound;
class Channel;
class ChannelGroup;
class Dsp;

class System {
public:
    static Result create(System** system);

    Result setOutput(OutputMode mode);  // before init
    Result getOutput(OutputMode* mode) const;
    Result init(int maxChannels, unsigned flags, void* extraDriverData);
    Result update();   // once per frame: frees what the mixer has let go of
    Result close();    // stops output; every object made by this system becomes invalid
    Result release();  // closes and frees the system and every object it made

    // Manual mode only: mixes `frames` interleaved stereo frames into `interleaved`.
    Result render(float* interleaved, int frames);

    Result getMasterChannelGroup(ChannelGroup** group);
    Result createChannelGroup(const char* name, ChannelGroup** group);  // under the master group
    Result createSound(const char* path, unsigned mode, Sound** sound);
    Result createStream(const char* path, unsigned mode, Sound** sound);
    Result playSound(Sound* sound, ChannelGroup* group, bool paused, Channel** channel);
    Result createDSPByType(DspType type, Dsp** dsp);

    Result getSoftwareFormat(int* sampleRate, int* channels) const;
    Result getChannelsPlaying(int* channels);
    Result getDriverName(const char** name) const;  // "manual", or SDL's driver ("dummy", "alsa", ...)
    Result getStreamStarvation(unsigned* blocks) const;  // blocks in which a stream ran dry

protected:
    System() = default;
    ~System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;
};

class Sound {
public:
    Result release();  // stops its channels
    Result getNumSubSounds(int* count);  // one per cued stretch of a decoded file; 0 without cues
    Result getSubSound(int index, Sound** subSound);
    Result getLength(unsigned* length, unsigned timeUnit);  // LENGTH_UNKNOWN for some streams
    Result getMode(unsigned* mode);
    Result getSystemObject(System** system);

protected:
    Sound() = default;
    ~Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
};

// Operations shared by channels and channel groups.
class ChannelControl {
public:
    Result setVolume(float volume);  // linear; negative inverts
    Result getVolume(float* volume);
    Result setPitch(float pitch);    // rate multiplier; a group's multiplies everything below it
    Result getPitch(float* pitch);
    Result setPan(float pan);        // -1..1: constant power for mono sounds, balance otherwise
    Result getPan(float* pan);
    Result setPaused(bool paused);
    Result getPaused(bool* paused);
    Result isPlaying(bool* playing);  // a group: any channel at or below it
    Result stop();                    // a group: every channel at or below it
    Result addDSP(int index, Dsp* dsp);
    Result removeDSP(Dsp* dsp);  // OK when the unit is in no chain; ERR_DSP_NOTFOUND when in another
    Result getNumDSPs(int* count);
    Result getDSP(int index, Dsp** dsp);
    Result getDSPClock(unsigned long long* dspClock, unsigned long long* parentClock);
    Result setDelay(unsigned long long startClock, unsigned long long endClock, bool stopChannels);
    Result getDelay(unsigned long long* startClock, unsigned long long* endClock, bool* stopChannels);
    Result getSystemObject(System** system);

protected:
    explicit ChannelControl(bool isGroup) : isGroup_(isGroup) {}
    ~ChannelControl() = default;
    ChannelControl(const ChannelControl&) = delete;
    ChannelControl& operator=(const ChannelControl&) = delete;

private:
    bool isGroup_;
    friend struct ControlAccess;
};

class Channel : public ChannelControl {
public:
    Result setMode(unsigned mode);  // MODE_LOOP_OFF or MODE_LOOP_NORMAL
    Result getMode(unsigned* mode);
    Result setLoopCount(int count);  // loops after the current pass; -1 forever
    Result getLoopCount(int* count);
    Result getPosition(unsigned* position, unsigned timeUnit);
    Result getCurrentSound(Sound** sound);
    Result getChannelGroup(ChannelGroup** group);

protected:
    Channel() : ChannelControl(false) {}
    ~Channel() = default;
};

class ChannelGroup : public ChannelControl {
public:
    // Moves `child` below this group; the child's clock is this group's clock either way.
    Result addGroup(ChannelGroup* child, bool propagateDspClock = true);
    Result getNumGroups(int* count);
    Result getGroup(int index, ChannelGroup** group);
    Result getParentGroup(ChannelGroup** group);
    Result getNumChannels(int* count);  // playing channels directly in this group
    // Sends the peak of this group's output (after its chain, before its pause fade) to a
    // sidechain key, 0..SIDECHAIN_KEYS - 1; -1 (the default) sends nowhere.
    Result setSidechainSend(int key);
    Result getSidechainSend(int* key);
    Result release();  // its channels and child groups move to the master group

protected:
    ChannelGroup() : ChannelControl(true) {}
    ~ChannelGroup() = default;
};

class Dsp {
public:
    Result setActive(bool active);  // an inactive unit outputs silence; addDSP activates
    Result getActive(bool* active);
    Result setBypass(bool bypass);  // a bypassed unit passes its input through
    Result getBypass(bool* bypass);
    Result setParameterFloat(int index, float value);
    Result getParameterFloat(int index, float* value);
    Result setParameterInt(int index, int value);
    Result getParameterInt(int index, int* value);
    // The pointer stays valid until the next call for this unit or its release.
    Result getParameterData(int index, void** data, unsigned* length);
    Result getNumParameters(int* count);
    // output = postWet * unit(preWet * input) + dry * input
    Result setWetDryMix(float preWet, float postWet, float dry);
    Result getWetDryMix(float* preWet, float* postWet, float* dry);
    Result disconnectAll(bool inputs, bool outputs);  // takes the unit out of its chain
    Result getType(DspType* type);
    Result release();  // takes the unit out of its chain first

protected:
    Dsp() = default;
    ~Dsp() = default;
    Dsp(const Dsp&) = delete;
    Dsp& operator=(const Dsp&) = delete;
};

}  // namespace tarn::mix
