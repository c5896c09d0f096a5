/*
 * Finds the debug drawer by casting along the engine's system list on each call.
 */
#include "engine/IDebugDraw.h"

#include "engine/Engine.h"

IDebugDraw* FindDebugDraw() {
    for (ISystem* system : GetEngine().systems) {
        if (auto* draw = dynamic_cast<IDebugDraw*>(system)) return draw;
    }
    return nullptr;
}
