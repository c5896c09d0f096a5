/*
 * Keeps the overlay in one file-local pointer; installing again replaces it and null removes it.
 */
#include "engine/IDebugOverlay.h"

namespace {
IDebugOverlay* installed = nullptr;
}

void IDebugOverlay::Install(IDebugOverlay* overlay) { installed = overlay; }
IDebugOverlay* IDebugOverlay::Installed() { return installed; }
