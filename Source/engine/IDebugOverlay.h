#pragma once

// Something drawn over the finished frame, after the draw queue and before the frame is
// captured and presented: the developer inspector. Nothing is installed in the game.
class IDebugOverlay {
public:
    virtual ~IDebugOverlay() = default;
    virtual void DrawOverlay() = 0;
    // While true, the window's own mouse or key events are the overlay's and the game does not
    // see them (scripted input still reaches the game).
    virtual bool WantsMouse() const { return false; }
    virtual bool WantsKeyboard() const { return false; }

    // The one installed overlay (not owned), or null.
    static void Install(IDebugOverlay* overlay);
    static IDebugOverlay* Installed();
};
