/*
 * Describes the parameters of each DSP type and builds the matching unit. Both functions switch on
 * the same types and answer null for others, so a new type needs an entry in each. A parameter's
 * place in its list is its index, and the entry gives kind, lowest, highest and default value.
 */
#include "DspParams.h"

#include "CompressorUnit.h"
#include "EchoUnit.h"
#include "EqUnit.h"
#include "FaderUnit.h"
#include "FftUnit.h"
#include "LimiterUnit.h"
#include "PanUnit.h"
#include "PitchShiftUnit.h"
#include "ReverbUnit.h"

namespace tarn::mix::detail {
namespace {

constexpr ParamKind F = ParamKind::Float;
constexpr ParamKind I = ParamKind::Int;

// Repeats the same four entries for each band, so parameter p of a band has index 4 * band + p;
// band 2 starts at index 8.
std::vector<ParamLimits> EqParams() {
    std::vector<ParamLimits> params;
    for (int band = 0; band < multiband_eq::BANDS; ++band) {
        params.push_back({I, 0, 12, 0});
        params.push_back({F, 20, 22000, 8000});
        params.push_back({F, 0.1f, 10, 0.707f});
        params.push_back({F, -30, 30, 0});
    }
    return params;
}

}  // namespace

// The tables are built on the first call and last until the program ends, so callers may keep the
// pointer.
const std::vector<ParamLimits>* ParamLimitsOf(DspType type) {
    static const std::vector<ParamLimits> echoParams = {{F, 10, 5000, 500}, {F, 0, 100, 50}, {F, -80, 10, 0}, {F, -80, 10, 0}};
    static const std::vector<ParamLimits> faderParams = {{F, -80, 10, 0}};
    static const std::vector<ParamLimits> pitchParams = {{F, 0.5f, 2, 1}, {F, 256, 4096, 1024}};
    // The defaults equal the values a new CompressorUnit starts with, such as ratio 2.5 and attack
    // 20. Change both together, or a reported default will differ from what is heard.
    static const std::vector<ParamLimits> compressorParams = {
        {F, -60, 0, 0}, {F, 1, 50, 2.5f}, {F, 0.1f, 500, 20}, {F, 10, 5000, 100}, {F, -30, 30, 0}, {I, 0, 1, 1}, {I, -1, SIDECHAIN_KEYS - 1, -1}};
    static const std::vector<ParamLimits> limiterParams = {{F, 1, 1000, 10}, {F, -12, 0, 0}, {F, 0, 12, 0}};
    static const std::vector<ParamLimits> reverbParams = {
        {F, 100, 20000, 1500}, {F, 0, 300, 20}, {F, 0, 100, 40},   {F, 20, 20000, 5000}, {F, 10, 100, 50},
        {F, 0, 100, 100},      {F, 0, 100, 100}, {F, 20, 1000, 250}, {F, -36, 12, 0},      {F, 20, 20000, 20000},
        {F, 0, 100, 50},       {F, -80, 20, -6}, {F, -80, 20, 0}};
    static const std::vector<ParamLimits> panParams = {{I, 0, 1, 1}, {F, -100, 100, 0}};
    static const std::vector<ParamLimits> fftParams = {
        {I, 128, 16384, 2048}, {I, 0, 5, 3}, {ParamKind::Data, 0, 0, 0}, {ParamKind::ReadOnlyFloat, 0, 24000, 0}};
    static const std::vector<ParamLimits> eqParams = EqParams();
    switch (type) {
    case DSP_TYPE_ECHO: return &echoParams;
    case DSP_TYPE_FADER: return &faderParams;
    case DSP_TYPE_PITCHSHIFT: return &pitchParams;
    case DSP_TYPE_COMPRESSOR: return &compressorParams;
    case DSP_TYPE_LIMITER: return &limiterParams;
    case DSP_TYPE_SFXREVERB: return &reverbParams;
    case DSP_TYPE_PAN: return &panParams;
    case DSP_TYPE_FFT: return &fftParams;
    case DSP_TYPE_MULTIBAND_EQ: return &eqParams;
    default: return nullptr;
    }
}

// Gives the caller ownership of a fresh unit. Only the compressor takes keys; it stores the
// pointer without copying, so the table must outlive the unit. With null keys it follows its own
// input.
std::unique_ptr<DspUnit> MakeDspUnit(DspType type, const SidechainKeys* keys) {
    switch (type) {
    case DSP_TYPE_ECHO: return std::make_unique<EchoUnit>();
    case DSP_TYPE_FADER: return std::make_unique<FaderUnit>();
    case DSP_TYPE_PITCHSHIFT: return std::make_unique<PitchShiftUnit>();
    case DSP_TYPE_COMPRESSOR: return std::make_unique<CompressorUnit>(keys);
    case DSP_TYPE_LIMITER: return std::make_unique<LimiterUnit>();
    case DSP_TYPE_SFXREVERB: return std::make_unique<ReverbUnit>();
    case DSP_TYPE_PAN: return std::make_unique<PanUnit>();
    case DSP_TYPE_FFT: return std::make_unique<FftUnit>();
    case DSP_TYPE_MULTIBAND_EQ: return std::make_unique<EqUnit>();
    default: return nullptr;
    }
}

}  // namespace tarn::mix::detail
