#pragma once
// Sine, cosine and arc tangent with the same bits on every system, for everything that moves
// things in the simulation (replays and par times rely on a run ending in the same tick on
// Windows and Linux). Each C library rounds its own way in the last bit; these use only
// additions, multiplications, divisions and square roots of doubles, which IEEE 754 rounds one
// way everywhere (the game is compiled without floating-point contraction). They stay within
// one unit in the last place of the exact value for |x| below a million; farther out the sine
// and cosine lose accuracy but keep their bits. Drawing may use the C library's.

float PortableSin(float x);
float PortableCos(float x);
// The angle of (x, y) in -pi..pi, with the C library's answers for zeros, infinities and NaN.
float PortableAtan2(float y, float x);
