#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Trace.h"
#include "engine/Vector.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

namespace tarn::mix {
class ChannelGroup;
class Dsp;
}  // namespace tarn::mix

class GameObject;
class Graphics;
class TempoTools;

// A live frequency spectrum of a sound group drawn as a row of bars, with an optional panel
// showing the beat, the beat's progress and the group's volume.
class Spectrum : public DescribedComponent<Spectrum> {
public:
    static constexpr int TypeNumber = ComponentType::Spectrum;
    static constexpr const char* TypeName = "Spectrum";
    static constexpr int DefaultBandCount = 128;
    static constexpr int MaxBandCount = 4096;

    // One FFT unit on one group; it lives while any spectrum reads it, whichever goes first.
    struct SharedFft {
        tarn::mix::Dsp* dsp = nullptr;
        tarn::mix::ChannelGroup* group = nullptr;
        ~SharedFft();
    };

    std::shared_ptr<SharedFft> fft;
    tarn::mix::ChannelGroup* sourceGroup = nullptr;  // a mixer handle: safe even after its owner goes
    std::string sourceName;
    bool draw = true;
    int bandCount = DefaultBandCount;
    std::vector<float> bandValues;
    float xPos = -500.0f, yPos = -390.0f;
    float depth = 200.0f;
    int layerOffset = -1;
    Vec2 followOffset;
    float xSize = 1600.0f, ySize = 500.0f;
    Vec4 colorScale{5.0f, -10.0f, 1.0f, 1000.0f};
    Vec4 colorOffset{0.0f, 1.0f, 0.0f, 0.1f};
    float dataYScale = 2000.0f;
    float dataYOffset = -300.0f;
    float dataYMax = 500.0f;
    int dataWindowDiv = 8;
    bool bipolar = false;
    bool invert = false;
    int segments = 0;
    bool followParent = false;
    Vec4 boxColor{0.0f, 0.0f, 0.0f, 0.0f};
    bool ownsDsp = false;
    Graphics* graphics = nullptr;
    TempoTools* tempoTools = nullptr;

    // Settings only: no DSP, no band values.
    Spectrum() = default;
    Spectrum(const Spectrum& other);

    void Init() override;
    void Update(float dt) override;
    void Draw() override;

    // A bar's height for a magnitude, as drawn.
    static float BarHeight(float magnitude, float yOffset, float yScale, float yMax, int segments, float height);
    // Reads the newest spectrum into the band values; false when there is none yet.
    bool ReadBands();

    // The group, the band count and the read window choose the DSP at Init, so they are shown, not
    // edited; a count or a window out of range is traced when read.
    template <typename V>
    void Describe(V& v) {
        v.Fixed("source", sourceName);
        v.Dumped("source", sourceName);
        v.Bool("draw", draw);
        if (v.Fixed("bandCount", bandCount) && (bandCount < 1 || bandCount > MaxBandCount)) {
            TraceError(TypeName, "Read", "\"bandCount\" must be 1 to 4096; using 128");
            bandCount = DefaultBandCount;
        }
        v.Float("xPos", xPos);
        v.Float("yPos", yPos);
        v.Int("layerOffset", layerOffset);
        v.Float("xSize", xSize);
        if (v.Float("ySize", ySize) && !v.Edits()) dataYMax = ySize;
        v.Float("colorScaleR", colorScale.x);
        v.Float("colorScaleG", colorScale.y);
        v.Float("colorScaleB", colorScale.z);
        v.Float("colorScaleA", colorScale.w);
        v.Float("colorOffsetR", colorOffset.x);
        v.Float("colorOffsetG", colorOffset.y);
        v.Float("colorOffsetB", colorOffset.z);
        v.Float("colorOffsetA", colorOffset.w);
        v.Float("dataYScale", dataYScale);
        v.Float("dataYOffset", dataYOffset);
        v.Float("dataYMax", dataYMax);
        if (v.Fixed("dataWindowDiv", dataWindowDiv) && dataWindowDiv <= 0) {
            TraceError(TypeName, "Read", "\"dataWindowDiv\" must be above 0; using 8");
            dataWindowDiv = 8;
        }
        v.Bool("bipolar", bipolar);
        v.Bool("invert", invert);
        v.Int("segments", segments, {0.0f});
        v.Bool("followParent", followParent);
        v.Color("boxColor", boxColor);
        v.Dumped("ownsDsp", ownsDsp);
        v.Dumped("sharesDsp", static_cast<bool>(fft) && !ownsDsp);
        v.Dumped("bands", bandValues);
    }

private:
    void BindSource();
    void DrawPanel();
};
