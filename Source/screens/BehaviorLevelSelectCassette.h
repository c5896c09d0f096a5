#pragma once
#include <string>

#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

class BehaviorUI;

// One level's cassette on the level select: shown while its level is chosen, slid aside
// otherwise. It moves through its screen anchoring's horizontal offset.
class BehaviorLevelSelectCassette : public DescribedComponent<BehaviorLevelSelectCassette> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorLevelSelectCassette;
    static constexpr const char* TypeName = "BehaviorLevelSelectCassette";

    std::string levelSceneName;
    float slideDistance = -2000.0f;
    float slideSpeed = 400.0f;
    bool slideOff = true;
    bool slideOn = true;

    float home = 0.0f;
    bool slidingOff = false;
    bool slidingOn = false;
    bool negative = true;
    float ownPosition = 0.0f;  // stands in for the offset when the object has no anchoring

    void Init() override;
    void Update(float dt) override;
    void OnEvent(std::shared_ptr<event_base> event) override;

    // Stands for `name` from now on: shown at home for the tutorial, else hidden; not sliding.
    void SetLevel(const std::string& name);
    float& Position();
    float Position() const;

    template <typename V>
    void Describe(V& v) {
        // A new level moves the cassette to where that level's one belongs, as the stars do.
        std::string level = levelSceneName;
        if (v.Text("LevelSceneName", level)) {
            if (v.Edits()) SetLevel(level); else levelSceneName = level;
        }
        // The slide runs towards the distance's side whichever sign the speed was given.
        const bool distanceEdited = v.Float("SlideDistance", slideDistance);
        const bool speedEdited = v.Float("SlideSpeed", slideSpeed);
        if ((distanceEdited || speedEdited) && v.Edits()) MatchSpeedToDistance();
        v.Bool("SlideOff", slideOff);
        v.Bool("SlideOn", slideOn);
        v.Dumped("levelSceneName", levelSceneName);
        v.State("home", home);
        v.State("position", Position());
        v.State("slidingOff", slidingOff);
        v.State("slidingOn", slidingOn);
        v.Shown("Negative", negative);
    }

private:
    void Stop() { slidingOff = slidingOn = false; }
    void MatchSpeedToDistance();
};
