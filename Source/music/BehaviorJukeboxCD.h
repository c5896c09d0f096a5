#pragma once
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// One track's CD on the jukebox: the current track's CD slides in and spins up while the
// music plays (and runs down when paused); the others slide away.
class BehaviorJukeboxCD : public DescribedComponent<BehaviorJukeboxCD> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorJukeboxCD;
    static constexpr const char* TypeName = "BehaviorJukeboxCD";

    int trackNumber = 0;
    float slideDistance = -2000.0f;
    float slideSpeed = 400.0f;  // kept; the slides are jumps a frame later
    bool slideOffDelayed = true;
    bool slideOnDelayed = true;

    float home = 0.0f;
    bool slideOffPending = false;
    bool slideOnPending = false;
    bool spinning = false;
    float maxSpinSpeed = -5.0f;
    float spinSpeed = 0.0f;
    float spinAcceleration = -15.0f;
    float ownOffset = 0.0f;  // stands in for the offset when the object has no anchoring

    void Init() override;
    void Update(float dt) override;
    void OnEvent(std::shared_ptr<event_base> event) override;

    float& Offset();
    float Offset() const;

    template <typename V>
    void Describe(V& v) {
        v.Int("TrackNumber", trackNumber);
        v.Float("SlideDistance", slideDistance);
        v.Float("SlideSpeed", slideSpeed);
        v.Bool("SlideOff", slideOffDelayed);
        v.Bool("SlideOn", slideOnDelayed);
        v.Dumped("trackNumber", trackNumber);
        v.Dumped("offset", Offset());
        v.Shown("Home", home);
        v.State("spinning", spinning);
        v.State("spinSpeed", spinSpeed);
        v.Shown("Slide Off Pending", slideOffPending);
        v.Shown("Slide On Pending", slideOnPending);
    }
};
