#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/ISystem.h"

namespace tarn::ach {
class AchievementBackend;
}

// The game's seventeen achievements and the moments that ask for them.
class SteamworksSystem : public ISystem {
public:
    SteamworksSystem();
    ~SteamworksSystem() override;
    std::string_view GetName() const override { return "Steamworks System"; }

    // Numbers 0..16 of the achievement table; others ask nothing.
    void Unlock(int number);
    void UnlockByName(std::string_view id);
    // A finished level: its completion, and its perfect run at six half stars.
    void LevelCompleted(std::string_view sceneName, int rating);

    static const char* IdOf(int number);
    tarn::ach::AchievementBackend& Backend() { return *backend; }

private:
    std::unique_ptr<tarn::ach::AchievementBackend> backend;
};
