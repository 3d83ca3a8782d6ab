#pragma once
// Interpolation helpers shared by the game's components. Every Lerp clamps its factor to 0..1.

#include "common/Color.h"
#include "common/Vec.h"

float Clamp01(float v);
float Clamp(float v, float lo, float hi);
float Lerp(float a, float b, float t);
Vec2 Lerp(Vec2 a, Vec2 b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Color Lerp(Color a, Color b, float t);

// Rises from 0 to length and falls back as t grows by 2 * length, and repeats.
float PingPong(float t, float length);
