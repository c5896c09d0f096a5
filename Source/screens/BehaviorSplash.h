#pragma once
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// The splash sequence at start-up: the studio logo with its copyright line, the libraries the
// game is made with, then the team logo with its jingle, then the main menu. Enter, Space,
// Escape or a mouse click ends the stage showing.
class BehaviorSplash : public DescribedComponent<BehaviorSplash> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorSplash;
    static constexpr const char* TypeName = "BehaviorSplash";

    float timeToFinish = 2.0f;
    float stageTimer = 0.0f;
    int stage = 0;

    void Init() override;
    void Update(float dt) override;
    void OnKey(int key, int event) override;

    template <typename V>
    void Describe(V& v) {
        v.Float("TimeToFinish", timeToFinish);
        v.State("stage", stage);
        v.State("stageTimer", stageTimer);
    }

private:
    void Skip();
    void EndStage();
};
