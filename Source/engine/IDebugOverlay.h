#pragma once

// Something drawn over the finished frame, after the draw queue and before the frame is
// captured and presented: the developer inspector. Nothing is installed in the game.
class IDebugOverlay {
public:
    virtual ~IDebugOverlay() = default;
    virtual void DrawOverlay() = 0;

    // The one installed overlay (not owned), or null.
    static void Install(IDebugOverlay* overlay);
    static IDebugOverlay* Installed();
};
