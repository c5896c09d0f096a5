// The Sound handle's operations.
#include "SystemImpl.h"

namespace tarn::mix {

using detail::SoundImpl;

namespace {
// Every Sound must really be a SoundImpl, as static_cast does not check. The flag is read from the
// object itself, so its memory has to outlive the release.
SoundImpl* Live(Sound* sound) {
    auto* s = static_cast<SoundImpl*>(sound);
    return s->released ? nullptr : s;
}
}  // namespace

Result Sound::release() {
    SoundImpl* s = Live(this);
    if (s == nullptr) {
        return ERR_INVALID_HANDLE;
    }
    if (s->parent != nullptr) {
        return ERR_SUBSOUNDS;  // released with the sound it belongs to
    }
    s->system->ReleaseSound(s);
    return OK;
}

Result Sound::getNumSubSounds(int* count) {
    if (count == nullptr) {
        return ERR_INVALID_PARAM;
    }
    *count = 0;
    SoundImpl* s = Live(this);
    if (s == nullptr) {
        return ERR_INVALID_HANDLE;
    }
    *count = static_cast<int>(s->subSounds.size());
    return OK;
}

// The pointer handed out is borrowed: the parent owns the sub-sound, and release refuses it.
Result Sound::getSubSound(int index, Sound** subSound) {
    if (subSound == nullptr) {
        return ERR_INVALID_PARAM;
    }
    *subSound = nullptr;
    SoundImpl* s = Live(this);
    if (s == nullptr) {
        return ERR_INVALID_HANDLE;
    }
    if (index < 0 || index >= static_cast<int>(s->subSounds.size())) {
        return ERR_INVALID_PARAM;
    }
    *subSound = s->subSounds[static_cast<size_t>(index)].get();
    return OK;
}

// Zero is stored once length is known to be non-null, so a call that then fails leaves *length at
// 0.
Result Sound::getLength(unsigned* length, unsigned timeUnit) {
    SoundImpl* s = Live(this);
    if (length == nullptr) {
        return ERR_INVALID_PARAM;
    }
    *length = 0;
    if (s == nullptr) {
        return ERR_INVALID_HANDLE;
    }
    // Tested before the switch, so an unknown length is reported for whatever unit is passed.
    if (s->sourceFrames < 0) {
        *length = LENGTH_UNKNOWN;
        return OK;
    }
    // Held in 64 bits so that a result too large for unsigned can be capped at LENGTH_UNKNOWN - 1,
    // which keeps it apart from an unknown length.
    unsigned long long value = 0;
    switch (timeUnit) {
    case TIMEUNIT_MS:
        // 66150 frames at 44100 Hz give 1500 ms; the division rounds down.
        value = static_cast<unsigned long long>(s->sourceFrames) * 1000ull / static_cast<unsigned>(s->sourceRate);
        break;
    case TIMEUNIT_PCM:
        value = static_cast<unsigned long long>(s->sourceFrames);
        break;
    case TIMEUNIT_PCMBYTES:
        value = static_cast<unsigned long long>(s->sourceFrames) * static_cast<unsigned>(s->fileChannels) * 4ull;
        break;
    default:
        return ERR_INVALID_PARAM;
    }
    *length = value >= LENGTH_UNKNOWN ? LENGTH_UNKNOWN - 1 : static_cast<unsigned>(value);
    return OK;
}

Result Sound::getMode(unsigned* mode) {
    SoundImpl* s = Live(this);
    if (mode == nullptr) {
        return ERR_INVALID_PARAM;
    }
    if (s == nullptr) {
        return ERR_INVALID_HANDLE;
    }
    *mode = s->mode;
    return OK;
}

// Does not go through Live, so a released sound still gives its system.
Result Sound::getSystemObject(System** system) {
    if (system == nullptr) {
        return ERR_INVALID_PARAM;
    }
    *system = static_cast<SoundImpl*>(this)->system;
    return OK;
}

}  // namespace tarn::mix
