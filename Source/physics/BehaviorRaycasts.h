#pragma once
#include "objects/ComponentType.h"
#include <array>
#include <vector>
#include <functional>

#include "engine/Vector.h"
#include "objects/ComponentManager.h"
#include "objects/DescribedComponent.h"
#include "physics/LineSegment.h"

class Collider;
class GameObject;
class Physics;
class Transform;

// Lets a moving object stand on, bump into and slide along level lines: thirteen probe rays
// stored in its collider, tested against every line the collider overlaps. The results hold
// from the collider pass to this component's Draw, so readers use them within the frame.
class BehaviorRaycasts : public DescribedComponent<BehaviorRaycasts> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorRaycasts;
    static constexpr const char* TypeName = "BehaviorRaycasts";

    enum Ray : int {
        UpCenter, UpLeft, UpRight,
        DownLeft, DownCenter, DownRight,
        LeftCenter, LeftBottom, LeftTop,
        RightBottom, RightCenter, RightTop,
        Snap, RayCount
    };
    static const std::array<const char*, RayCount> RayNames;

    // Settings.
    Vec2 offset{0.0f, 25.0f};
    Vec2 spread{50.0f, 170.0f};
    float width = 100.0f;
    float top = 135.0f;
    float bottom = -110.0f;
    float verticalGap = 0.0f;
    float snapVectorTop = 55.0f;
    float snapVectorBottom = 55.0f;
    bool rotateOnSlopes = false;
    Vec2 debugCorrection{25.0f, 25.0f};

    // Switches other components set.
    bool wallContact = false;
    bool externalResolve = false;
    bool railLatch = false;
    bool debugDraw = false;
    bool armed = false;  // the sweep runs only when armed

    // Results of the frame.
    bool leftHit = false, rightHit = false, upHit = false, downHit = false, snapHit = false;
    float leftCorrection = 0.0f, rightCorrection = 0.0f, upCorrection = 0.0f, downCorrection = 0.0f,
          snapCorrection = 0.0f;
    bool sideContact = false;
    const LineSegment* leftLine = nullptr;
    const LineSegment* rightLine = nullptr;
    const LineSegment* upLine = nullptr;
    const LineSegment* downLine = nullptr;
    const LineSegment* snapLine = nullptr;
    float lineAngle = 0.0f;  // degrees; kept across frames
    // Which rays of a side met a wall (bit 0 bottom, 1 centre, 2 top) and the highest top of the
    // lines they met, in world units: a face met by the bottom ray alone may be a ledge to step on.
    int leftRays = 0, rightRays = 0;
    float leftFaceTop = 0.0f, rightFaceTop = 0.0f;
    // Which up rays met a ceiling (bit 0 left, 1 centre, 2 right) and the x extent of the lines
    // they met: a head that clips only a corner may slide past it.
    int upRays = 0;
    float ceilingLeft = 0.0f, ceilingRight = 0.0f;

    // Bound at Init.
    Transform* transform = nullptr;
    Physics* physics = nullptr;
    Collider* collider = nullptr;
    Vec2 colliderOffset;

    // The one gravity of a thrown package, here because this lowest user gives it while falling.
    static constexpr float PackageGravity = -1500.0f;
    // Whether a package is in the air, so the built-in response gives it gravity; the package
    // component installs it. Without it no object falls here.
    static std::function<bool(const GameObject& object)> packageInFlight;

    BehaviorRaycasts() = default;

    BehaviorRaycasts(const BehaviorRaycasts& other);
    void Init() override;
    void Update(float dt) override;
    void Draw() override;
    void OnKey(int key, int event) override;

    void ResolveLeft();
    void ResolveRight();
    void ResolveCeiling();
    void ResolveGround();
    void ResolveSnap();

    // The collider's handler: intersect the relevant rays with a level line.
    void OnLine(GameObject& other);
    void ResetResults();
    // The end of a tick: its results go to the report (the dump reads them) and are cleared
    // for the next tick's sweep, as the end of a frame did when a frame was one step.
    void EndTick();
    // Where the stored rays are placed: translation + collider offset + offset.
    Vec2 RayOrigin() const;
    // Where a stored ray ends in the world (the centre down ray's end is the feet).
    Vec2 RayEnd(Ray ray) const;
    const LineSegment* StoredRay(Ray ray) const;

    template <typename V>
    void Describe(V& v) {
        v.Vector("Offset", offset);
        v.Vector("Spread", spread);
        v.Float("Width", width);
        v.Float("Top", top);
        v.Float("Bottom", bottom);
        v.Float("VerticalGap", verticalGap);
        v.Float("SnapVectorTop", snapVectorTop);
        v.Float("SnapVectorBottom", snapVectorBottom);
        v.Bool("RotateOnSlopes", rotateOnSlopes);
        v.Float("DebugCorrectionX", debugCorrection.x);
        v.Float("DebugCorrectionY", debugCorrection.y);
        v.Live("Debug Draw", debugDraw);
        static const char* const hitNames[5] = {"leftHit", "rightHit", "upHit", "downHit", "snapHit"};
        static const char* const correctionNames[5] = {"leftCorrection", "rightCorrection", "upCorrection",
                                                       "downCorrection", "snapCorrection"};
        for (int i = 0; i < 5; ++i) {
            v.Dumped(hitNames[i], reported.hits[i]);
            v.Dumped(correctionNames[i], reported.corrections[i]);
        }
        v.Dumped("sideContact", reported.sideContact);
        // The hit results are cleared in the draw phase, before the inspector draws; these last.
        v.State("lineAngle", lineAngle);
        v.State("railLatch", railLatch);
        v.State("wallContact", wallContact);
        v.Dumped("externalResolve", externalResolve);
        v.Dumped("armed", armed);
    }

private:
    void BuiltInResponse(float dt);
    void Sweep();
    bool TestRay(Ray ray, const LineSegment& line, Vec2 lineAt, Vec2& hit) const;
    std::array<int, RayCount> rayIndex{};
    std::vector<const Collider*> nearLines;  // the sweep's scratch list
    // The results as they stood when the frame ended, for the state dump.
    struct Reported {
        bool hits[5] = {};
        float corrections[5] = {};
        bool sideContact = false;
    } reported;
};

using BehaviorRaycastsManager = DrawingComponentManager<BehaviorRaycasts>;
