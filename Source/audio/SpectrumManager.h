#pragma once
#include "audio/Spectrum.h"
#include "objects/ComponentManager.h"
#include "scenes/SavedData.h"

// Spectra flash, so they neither move nor draw while flashing effects are off.
class SpectrumManager : public DrawingComponentManager<Spectrum> {
public:
    void Update(float dt) override {
        if (Options().flashing) DrawingComponentManager<Spectrum>::Update(dt);
    }
    void Draw() override {
        if (Options().flashing) DrawingComponentManager<Spectrum>::Draw();
    }
};
