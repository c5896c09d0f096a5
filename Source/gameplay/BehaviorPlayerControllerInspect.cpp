// The names the player's panel shows for its states.
#include "gameplay/BehaviorPlayerController.h"

// Turns the controller's integer states into fixed text for its panel, using switches for the
// three short enums and a table for the animation states. Unknown values get a fallback name.
const char* BehaviorPlayerController::MoveModeName(int mode) {
    switch (mode) {
        case Grounded: return "Grounded";
        case Airborne: return "Airborne";
        case Victory: return "Victory";
        default: return "Unset";
    }
}

const char* BehaviorPlayerController::WallSideName(int side) {
    switch (side) {
        case WallRight: return "WallRight";
        case WallLeft: return "WallLeft";
        default: return "NoWall";
    }
}

const char* BehaviorPlayerController::LockName(int lock) {
    switch (lock) {
        case LockRight: return "LockRight";
        case LockLeft: return "LockLeft";
        default: return "NoLock";
    }
}

const char* BehaviorPlayerController::AnimStateName(int state) {
    // Entries follow the order of PlayerAnimState, whose value is the index: 4 gives RailGrind.
    static const char* const names[] = {"Idle",     "Run",       "Jump",         "FallAfterWallJump",
                                        "RailGrind", "WallSlide", "WallJump",     "WallBlocking",
                                        "VictoryPose", "Landing", "AirNoWall"};
    // AirNoWall is the last index, 10; a state added after it shows "?" until both table and bound
    // grow.
    return state >= 0 && state <= AirNoWall ? names[state] : "?";
}
