/*
 * Formats elapsed time and track length as one line and copies it to the sibling sprite, when
 * there is one.
 */
#include "music/BehaviorJukeboxTimeDisplay.h"

#include <cstdio>

#include "graphics/Sprite.h"

std::string BehaviorJukeboxTimeDisplay::Format(float elapsedSeconds, unsigned lengthMs) {
    // Fractions are dropped, and minutes do not roll over into hours: 3725 s reads 62:05.
    const int e = static_cast<int>(elapsedSeconds);
    const int s = static_cast<int>(lengthMs / 1000);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02i:%02i / %02i:%02i", e / 60, e % 60, s / 60, s % 60);
    return buffer;
}

void BehaviorJukeboxTimeDisplay::Show(float elapsedSeconds, unsigned lengthMs) {
    text = Format(elapsedSeconds, lengthMs);
    if (Sprite* sprite = Sibling<Sprite>()) sprite->text = text;
}

