#pragma once
#include <string>
#include <vector>

#include "engine/Vector.h"
#include "graphics/ICameraInterest.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"
#include "objects/ObjectLink.h"

class Physics;
class Transform;

// Steers the camera towards its owner, leading in the direction the player moves, and keeps
// the view inside the level. With the camera lead on, the view also runs ahead of the skater's
// travel and looks up to customers waiting above it; customers out of view get a pointer at the
// edge of the screen. A shake moves only the drawn view, never the camera the game reads.
class BehaviorCameraFollow : public DescribedComponent<BehaviorCameraFollow> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorCameraFollow;
    static constexpr const char* TypeName = "BehaviorCameraFollow";
    float travelPercent = 0.1f;
    float leadXPercent = 0.3f;
    float leadYPercent = 0.4f;
    // The skater's running speed at which the lead is a quarter of the view's width.
    float leadTopSpeed = 1220.0f;
    // How quickly the lead and the look-up settle: a critically damped spring of this rate
    // (per second), so the view never jumps and never jerks when the skater turns.
    float easeRate = 3.0f;
    // At most this share of the view's half height is given to looking up.
    float lookUpShare = 0.7f;
    // The band at the top of the screen the title plate covers, in world units.
    float topBand = 160.0f;
    float skaterRoom = 256.0f;
    float pointerSize = 64.0f;
    std::string pointerTexture = "SR_UI_TargetArrow01_v1";

    Transform* transform = nullptr;
    Physics* playerPhysics = nullptr;

    // Run-time state: the camera without lead or look-up, and the eased offsets on top of it.
    Vec2 follow;
    bool following = false;
    Vec2 lastView;
    float lead = 0.0f;
    float leadSpeed = 0.0f;
    float lookUp = 0.0f;
    float lookUpSpeed = 0.0f;
    float shakeLeft = 0.0f;
    float shakeLength = 0.0f;
    float shakeStrength = 0.0f;
    int shakes = 0;
    std::vector<CameraSight> waiting;

    void Init() override;
    void Update(float dt) override;
    void Draw() override;
    // Keeps the camera where it is but inside the level's limits: a new scene's first frame is
    // drawn before its first update.
    void Settle();
    // A short shake of the drawn view, `strength` world units at its start, fading over
    // `seconds`; nothing when screen shake or motion effects are off.
    void Shake(float strength, float seconds);

    // One step of the camera from `camera` towards `target` (already including the lead),
    // kept inside a level of `levelSize` for a view of `viewWidth` x `viewHeight` world units.
    Vec2 Step(const Vec2& camera, const Vec2& target, float dt, const Vec2& levelSize, float viewWidth,
              float viewHeight) const;
    // The lead the view eases towards for a horizontal speed: a quarter of the view's width at
    // the top speed (and beyond it), in the direction of travel.
    float LeadFor(float speedX, float viewWidth) const;
    // How far the view should look up so the highest of `sights` that stands over the view
    // (horizontally within it) shows below the title band: at most `lookUpShare` of the half
    // height, and never so far that the skater's middle at `skaterY` comes nearer the bottom
    // than `skaterRoom`; `view` is the camera without look-up.
    float LookUpFor(const std::vector<CameraSight>& sights, const Vec2& view, float skaterY, float viewWidth,
                    float viewHeight) const;
    // One tick of the critically damped spring moving `value` (at `speed`) towards `goal`.
    void Ease(float& value, float& speed, float goal, float dt) const;
    // The drawn view's offset for the shake at this moment.
    Vec2 ShakeOffset() const;
    // Where the pointer to `sight` sits on the edge of the view centred at `view`, and its
    // angle; false when the customer is in view.
    bool PointerFor(const CameraSight& sight, const Vec2& view, float viewWidth, float viewHeight, Vec2& at,
                    float& angle) const;

    template <typename V>
    void Describe(V& v) {
        v.Float("TravelPercent", travelPercent);
        v.Float("LeadXPercent", leadXPercent);
        v.Float("LeadYPercent", leadYPercent);
        v.Float("LeadTopSpeed", leadTopSpeed, {1.0f});
        v.Float("EaseRate", easeRate, {0.0f});
        v.Float("LookUpShare", lookUpShare, {0.0f, 1.0f});
        v.Float("TopBand", topBand, {0.0f});
        v.Float("SkaterRoom", skaterRoom, {0.0f});
        v.Float("PointerSize", pointerSize, {0.0f});
        if (v.Text("PointerTexture", pointerTexture)) pointerTextureLoaded = false;
        v.State("lead", lead);
        v.State("lookUp", lookUp);
        v.State("shakes", shakes);
        v.State("waiting", static_cast<int>(waiting.size()), "Waiting Customers");
    }

private:
    ICameraInterest* FindInterest();
    ObjectLink levelStats;  // the level's statistics, found once by name
    unsigned pointerTextureId = 0;
    bool pointerTextureLoaded = false;
};
