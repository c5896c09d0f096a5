/*
 * Draws the frequency content of a sound group as a row of bars. Init finds the group, borrows or
 * creates an FFT unit on it, sizes the band values and looks up the graphics and tempo objects.
 * Update then follows the owner if asked to, and Draw reads fresh bands and turns each into a
 * rectangle. Until Init has found graphics, Draw does nothing.
 */
#include "audio/Spectrum.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "audio/LevelSound.h"
#include "audio/SoundGroup.h"
#include "audio/TempoTools.h"
#include "engine/JsonWrite.h"
#include "engine/Trace.h"
#include "graphics/Graphics.h"
#include "mixer/Mixer.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

namespace mix = tarn::mix;

// Runs when the last spectrum lets go of the unit. It is detached from its group before being
// released, and neither is tried once the mixer system is gone.
Spectrum::SharedFft::~SharedFft() {
    const AudioSystem* audio = AudioSystem::Instance();
    if (dsp && audio && audio->system) {
        if (group) group->removeDSP(dsp);
        dsp->release();
    }
}

// Copies settings only. The FFT unit, source group, band values and ownsDsp keep their defaults,
// so the copy binds its own source in Init.
Spectrum::Spectrum(const Spectrum& other)
    : DescribedComponent(other),
      sourceName(other.sourceName),
      draw(other.draw),
      bandCount(other.bandCount),
      xPos(other.xPos),
      yPos(other.yPos),
      depth(other.depth),
      layerOffset(other.layerOffset),
      followOffset(other.followOffset),
      xSize(other.xSize),
      ySize(other.ySize),
      colorScale(other.colorScale),
      colorOffset(other.colorOffset),
      dataYScale(other.dataYScale),
      dataYOffset(other.dataYOffset),
      dataYMax(other.dataYMax),
      dataWindowDiv(other.dataWindowDiv),
      bipolar(other.bipolar),
      invert(other.invert),
      segments(other.segments),
      followParent(other.followParent),
      boxColor(other.boxColor) {
    initialised = false;
}

// Tries the named object, then the owner, and takes the first that yields a channel group; a level
// sound is preferred over an audio source on the same object. If neither has one, the music group
// is used.
void Spectrum::BindSource() {
    GameObject* named = (!sourceName.empty() && owner) ? owner->FindObject(sourceName) : nullptr;
    for (GameObject* object : {named, owner}) {
        if (!object) continue;
        if (auto* level = object->Get<LevelSound>()) {
            sourceGroup = level->group.channelGroup;
        } else if (auto* source = object->Get<AudioSource>()) {
            sourceGroup = source->ownGroup.channelGroup;
        }
        if (sourceGroup) {
            // Share the unit of a spectrum that made one for this object.
            if (auto* other = object->Get<Spectrum>(); other && other != this && other->ownsDsp && other->fft)
                fft = other->fft;
            return;
        }
    }
    AudioSystem* audio = AudioSystem::Instance();
    if (SoundGroup* music = audio ? audio->GetGroup(SOUND_GROUP_MUSIC) : nullptr) sourceGroup = music->channelGroup;
    sourceName = "SOUND_GROUP_MUSIC";
}

void Spectrum::Init() {
    Component::Init();
    // ReadBands and Draw index up to bandCount, so the vector must match it before either runs.
    if (bandValues.size() != static_cast<size_t>(bandCount)) bandValues.assign(static_cast<size_t>(bandCount), 0.0f);
    if (!sourceGroup) BindSource();
    AudioSystem* audio = AudioSystem::Instance();
    if (!fft && sourceGroup && audio && audio->system) {
        auto made = std::make_shared<SharedFft>();
        if (audio->system->createDSPByType(mix::DSP_TYPE_FFT, &made->dsp) == mix::OK) {
            const int result = sourceGroup->addDSP(mix::DSP_HEAD, made->dsp);
            // A failed attach is only traced; the unit is kept and SharedFft still releases it.
            if (result != mix::OK) TraceError("Spectrum", "Init", AudioErrorString(result));
            made->group = sourceGroup;
            made->dsp->setActive(true);
            made->dsp->setBypass(false);
            fft = made;
            ownsDsp = true;
        }
    }
    // The configured position becomes the offset from the owner, and must be saved before Update
    // overwrites it: an xPos of -500 with the owner at 200 gives -300.
    if (followParent) followOffset = {xPos, yPos};
    const Transform* transform = owner ? owner->Get<Transform>() : nullptr;
    depth = static_cast<float>(layerOffset) + (transform ? transform->translation.z : 0.0f);
    graphics = FindGraphics();
    tempoTools = TempoTools::Instance();
}

void Spectrum::Update(float dt) {
    Component::Update(dt);
    if (!followParent) return;
    const Transform* transform = owner ? owner->Get<Transform>() : nullptr;
    if (!transform) return;
    xPos = followOffset.x + transform->translation.x;
    yPos = followOffset.y + transform->translation.y;
    depth = static_cast<float>(layerOffset) + transform->translation.z;
}

// Magnitudes below 1 have a negative logarithm, so louder bands give taller bars. With the default
// scaling, 0.01 gives -300 + 2000 / 4.605, about 134, and 0 gives 0. With 10 segments over a
// height of 500 the step is 50, so 134 is cut down to 100.
float Spectrum::BarHeight(float magnitude, float yOffset, float yScale, float yMax, int segments, float height) {
    float h = std::min(std::max(yOffset - yScale / std::log(magnitude), 0.0f), yMax);
    // The negated test also catches NaN, which a plain "h < 0" would let through.
    if (!(h >= 0.0f)) h = 0.0f;  // a magnitude of 1 divides by zero
    if (segments > 0) {
        const float step = height / static_cast<float>(segments);
        h = static_cast<float>(static_cast<int>(h / step)) * step;
    }
    return h;
}

// Reads the first channel only. On false the old band values stay.
bool Spectrum::ReadBands() {
    if (!fft || !fft->dsp) return false;
    void* data = nullptr;
    unsigned length = 0;
    if (fft->dsp->getParameterData(mix::fft::SPECTRUMDATA, &data, &length) != mix::OK || !data) return false;
    const auto* spectrum = static_cast<const mix::FftData*>(data);
    if (spectrum->numChannels <= 0 || !spectrum->spectrum[0]) return false;
    for (int i = 0; i < bandCount; ++i) {
        // Spreads the bands over the lowest 1/dataWindowDiv of the bins. With 1024 bins, a divisor
        // of 8 and 64 bands, band 10 reads bin 128 * 10 / 64 = 20. With more bands than bins in
        // the window, neighbours share a bin. Describe keeps both divisors above 0 when they are
        // read.
        const long index = static_cast<long>(spectrum->length / dataWindowDiv) * i / bandCount;
        bandValues[static_cast<size_t>(i)] = index < spectrum->length ? spectrum->spectrum[0][index] : 0.0f;
    }
    return true;
}

void Spectrum::DrawPanel() {
    const float X = xPos, Y = yPos, W = xSize, H = ySize, z = depth;
    graphics->DrawRect({X, Y}, boxColor, W, H, z);
    const Vec4 frame{0.5f, 0.05f, 0.6f, 1.0f};
    graphics->DrawRect({X, Y - H / 2 - 2.5f}, frame, W + 10, 5, z + 2);
    graphics->DrawRect({X, Y + H / 2 + 2.5f}, frame, W + 10, 5, z + 2);
    graphics->DrawRect({X - W / 2 - 2.5f, Y}, frame, 5, H + 10, z + 2);
    graphics->DrawRect({X + W / 2 + 2.5f, Y}, frame, 5, H + 10, z + 2);
    const int b = tempoTools ? tempoTools->beatCount : 0;
    const float p = tempoTools ? static_cast<float>(tempoTools->BeatProgress()) : 0.0f;
    const int d = b - 1;
    // Beat 1 lights the first dot and beat 10 the second. A count of -1 or 0 gives a negative
    // remainder, so no dot is lit before the first beat.
    const int e = d % 8;
    // Adding 2 keeps the result at 0 or 1 for a negative count; TempoTools starts at -1.
    const float h = static_cast<float>(((b % 2) + 2) % 2);
    for (int i = 0; i < 8; ++i) {
        const Vec2 at{X + W / 2 - 80 + 10.0f * static_cast<float>(i), Y - 10 + H / 2};
        if (i == e) {
            float radius = 4 + 0.8f * h;
            if (d % 4 == 0) radius += 0.8f;
            if (e == 0) radius += 0.8f;
            graphics->DrawCircle(at, {0.8f * h, 1 - 0.8f * h, 0.2f * h + 0.8f, 1 - p}, radius);
        } else {
            graphics->DrawCircle(at, {0, 0, 0, 0.1f}, 4);
        }
    }
    graphics->DrawRect({X + W / 2 - 18, Y + 18 - H / 2}, {0.2f, 1, 0.5f, 1 - p}, 20, 20, 101);
    float volume = 0.0f;
    if (sourceGroup) sourceGroup->getVolume(&volume);
    const float n = volume * 10.0f;
    // Draws one mark per started tenth of volume, so 0.25 shows three.
    for (int i = 0; static_cast<float>(i) < n; ++i)
        graphics->DrawRect({X + W / 2 - 130 + 8.0f * static_cast<float>(i + 1), Y + 18 - H / 2}, {0, 1, 0, 0.8f}, 3, 20, 101);
}

void Spectrum::Draw() {
    if (!draw || !graphics) return;
    if (boxColor.w != 0.0f) DrawPanel();
    if (!ReadBands()) return;
    const float W = xSize, width = W / static_cast<float>(bandCount);
    for (int i = 0; i < bandCount; ++i) {
        const float v = bandValues[static_cast<size_t>(i)];
        const float height = BarHeight(v, dataYOffset, dataYScale, dataYMax, segments, ySize);
        const float x = xPos - W / 2 + width * static_cast<float>(i);
        // A bipolar bar is centred on yPos; otherwise one edge rests on it. For a height of 100 at
        // yPos 0 the centre is 50, and invert moves it to -50, the other side of the line.
        float y = bipolar ? yPos : yPos + height / 2;
        if (invert) y -= height;
        const Vec4 colour{v * colorScale.x + colorOffset.x, v * colorScale.y + colorOffset.y,
                          v * colorScale.z + colorOffset.z, v * colorScale.w + colorOffset.w};
        graphics->DrawRect({x, y}, colour, width, height, depth);
    }
}

