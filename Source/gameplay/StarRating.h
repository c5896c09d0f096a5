#pragma once
// The star rating of a finished run against the level's three par times, and the times'
// display text. Used by the exit door, the level select and the results screen.
#include <string>

#include "scenes/SceneSystem.h"

// Minutes x 60 + seconds + milliseconds / 1000.
float ParSeconds(const ParTime& par);
// Half stars, 1 to 6: 6 under P1, 5 under the middle of P1 and P2, 4 under P2, 3 under the
// middle of P2 and P3, 2 up to and including P3, 1 beyond.
int StarRating(float time, float p1, float p2, float p3);
int StarRating(float time, const ParTimes& pars);
// The next par to beat after a run of `time`: P3 when slower than P3, else P2 when slower
// than P2, else P1.
float NextParTime(float time, float p1, float p2, float p3);
// "%02i:%02i:%03i": minutes, seconds of the minute, milliseconds.
std::string FormatTime(int minutes, int seconds, int milliseconds);
std::string FormatTime(float time);
// "%02i:%02i.%03i": the same parts with a point before the milliseconds, which players do not
// read as hours, minutes and seconds; for the places that are free to choose how a time looks.
std::string FormatReadableTime(float time);
