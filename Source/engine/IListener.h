#pragma once
#include <memory>
#include <string>

class event_base;

// What the engine's dispatchers call. Components implement it; the engine knows nothing more
// of them, so it does not depend on the object model.
class IListener {
public:
    virtual ~IListener() = default;
    virtual void OnKey(int key, int event) { (void)key; (void)event; }
    // An action (`Action::`) pressed, released or held, whatever key or pad button it is bound to.
    virtual void OnAction(int action, int event) { (void)action; (void)event; }
    virtual void OnBeat(int beat, float time) { (void)beat; (void)time; }
    virtual void OnEvent(std::shared_ptr<event_base> event) { (void)event; }
    // For diagnostics: the name of the object the listener belongs to.
    virtual std::string ListenerOwnerName() const { return {}; }
};
