/*
 * Passes the sound through the bands in series, each a chain of up to four biquad sections.
 * SetFloat changes only a band's targets; Glide moves the values in use towards them at the start
 * of each control period and calls Design when something moved. Until the first sound arrives,
 * float settings take effect at once. When input and filters are both silent, the filtering is
 * skipped and the glides jump to their ends.
 */
#include "EqUnit.h"

#include <algorithm>

#include "mixer/Mixer.h"

namespace tarn::mix::detail {
namespace {
constexpr int kControl = 32;
constexpr float kGlide = 0.0328f;  // 1 - exp(-32 / (0.02 s * 48000))
constexpr double kButterworth = 0.70710678118654752;
// Q of each second-order section in a fourth-order Butterworth filter, and below for eighth order.
// In both sets the product is 0.7071, which puts the whole cascade at -3 dB at the cutoff.
constexpr double kQ4[2] = {0.54119610014619698, 1.3065629648763766};
constexpr double kQ8[4] = {0.50979557910415918, 0.60134488693504529, 0.89997622313641568, 2.5629154477415061};
}  // namespace

EqUnit::EqUnit() {
    for (Band& band : bands_) {
        Design(band);
    }
}

void EqUnit::SetFloat(int index, float value) {
    Band& band = bands_[std::clamp(index / 4, 0, 4)];
    switch (index % 4) {
    // Caps the frequency at 21600 Hz, though the parameter allows 22000, to keep the design clear
    // of half the sample rate.
    case multiband_eq::FREQUENCY: band.frequency = std::min(value, 0.45f * kRate); break;
    case multiband_eq::Q: band.q = value; break;
    case multiband_eq::GAIN: band.gain = value; break;
    default: return;
    }
    if (!heard_) {
        Glide(band, true);
    }
}

void EqUnit::SetInt(int index, int value) {
    if (index % 4 != multiband_eq::FILTER) {
        return;
    }
    Band& band = bands_[std::clamp(index / 4, 0, 4)];
    // Setting the same type again must not disturb the sound, so only a real change clears the
    // sections, whose history belongs to the old filter. The new design uses the gliding values as
    // they stand, not the targets.
    if (band.type != value) {
        band.type = value;
        for (Biquad& s : band.section) {
            s.Clear();
        }
        band.dirty = true;
        Design(band);
    }
}

void EqUnit::Glide(Band& band, bool snap) {
    // Moves one value a step and marks the band when it changed. The logarithmic form takes equal
    // ratios, so 1000 Hz on the way to 2000 Hz goes to about 1023 first; it needs values above
    // zero, which the ranges of frequency and Q ensure. Close to the target the value lands on it
    // exactly, which ends the redesigning.
    auto move = [&](float& now, float target, bool logarithmic) {
        if (now == target) {
            return;
        }
        band.dirty = true;
        if (snap) {
            now = target;
        } else if (logarithmic) {
            const float ratio = target / now;
            now = std::fabs(ratio - 1.0f) < 1e-4f ? target : now * std::pow(ratio, kGlide);
        } else {
            now = std::fabs(target - now) < 1e-3f ? target : now + kGlide * (target - now);
        }
    };
    move(band.sFrequency, band.frequency, true);
    move(band.sQ, band.q, true);
    move(band.sGain, band.gain, false);
    if (band.dirty) {
        Design(band);
    }
}

void EqUnit::Design(Band& band) {
    band.dirty = false;
    const double f = band.sFrequency;
    // Scales every section's Q alike: a band Q of about 0.707 leaves the Butterworth values as
    // they are, and a higher one adds resonance at the cutoff.
    const double qScale = band.sQ / kButterworth;
    // A section gives two orders, so order 8 takes four of them. Low and high pass have no use for
    // the band's gain and pass 0.
    auto cascade = [&](FilterShape shape, int order) {
        if (order == 2) {
            band.sections = 1;
            band.section[0].Design(shape, f, band.sQ, 0.0);
        } else if (order == 4) {
            band.sections = 2;
            for (int i = 0; i < 2; ++i) band.section[i].Design(shape, f, kQ4[i] * qScale, 0.0);
        } else {
            band.sections = 4;
            for (int i = 0; i < 4; ++i) band.section[i].Design(shape, f, kQ8[i] * qScale, 0.0);
        }
    };
    auto single = [&](FilterShape shape) {
        band.sections = 1;
        band.section[0].Design(shape, f, band.sQ, band.sGain);
    };
    switch (band.type) {
    case multiband_eq::LOWPASS_12DB: cascade(FilterShape::LowPass, 2); break;
    case multiband_eq::LOWPASS_24DB: cascade(FilterShape::LowPass, 4); break;
    case multiband_eq::LOWPASS_48DB: cascade(FilterShape::LowPass, 8); break;
    case multiband_eq::HIGHPASS_12DB: cascade(FilterShape::HighPass, 2); break;
    case multiband_eq::HIGHPASS_24DB: cascade(FilterShape::HighPass, 4); break;
    case multiband_eq::HIGHPASS_48DB: cascade(FilterShape::HighPass, 8); break;
    case multiband_eq::LOWSHELF: single(FilterShape::LowShelf); break;
    case multiband_eq::HIGHSHELF: single(FilterShape::HighShelf); break;
    case multiband_eq::PEAKING: single(FilterShape::Peaking); break;
    case multiband_eq::BANDPASS: single(FilterShape::BandPass); break;
    case multiband_eq::NOTCH: single(FilterShape::Notch); break;
    case multiband_eq::ALLPASS: single(FilterShape::AllPass); break;
    // With no sections the band leaves the sound unchanged.
    default: band.sections = 0; break;
    }
}

bool EqUnit::Process(float* left, float* right, int n, bool silent) {
    if (silent) {
        bool settled = true;
        for (Band& band : bands_) {
            for (int s = 0; s < band.sections; ++s) {
                // Settled() stands first so that it is called for every section, even after one
                // has answered no.
                settled = band.section[s].Settled() && settled;
            }
        }
        if (settled) {
            // Nothing is audible at this point, so the values can jump without a click.
            for (Band& band : bands_) {
                Glide(band, true);
            }
            phase_ = (phase_ + n) % kControl;
            return true;
        }
    } else {
        heard_ = true;
    }
    for (int start = 0; start < n;) {
        // Cuts the block at control period edges. With phase 20 and 256 frames the pieces are 12,
        // seven times 32, and 20, so glides advance at the same frames however the sound is split
        // into blocks.
        const int count = std::min(kControl - phase_, n - start);
        const bool periodStart = phase_ == 0;
        for (Band& band : bands_) {
            if (band.type == multiband_eq::DISABLED) {
                continue;
            }
            if (periodStart) {
                Glide(band, false);
            }
            for (int s = 0; s < band.sections; ++s) {
                band.section[s].Process(left + start, count, 0);
                band.section[s].Process(right + start, count, 1);
            }
        }
        start += count;
        phase_ = (phase_ + count) % kControl;
    }
    // Looking at the last frame is enough, because a recursive filter carries a NaN forward. Every
    // section is cleared, as the bands run in series and any of them may hold it.
    if (n > 0 && !std::isfinite(left[n - 1] + right[n - 1])) {
        for (Band& band : bands_) {
            for (Biquad& section : band.section) section.Clear();
        }
        std::fill(left, left + n, 0.0f);
        std::fill(right, right + n, 0.0f);
    }
    return false;
}

}  // namespace tarn::mix::detail
