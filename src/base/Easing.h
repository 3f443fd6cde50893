#pragma once

#include <algorithm>

// Small interpolation helpers shared by every animation. t is a share of the way, 0 to 1.
inline float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
inline float Lerp(float from, float to, float t) { return from + (to - from) * t; }
inline float LerpClamped(float from, float to, float t) { return Lerp(from, to, Clamp01(t)); }
inline float SmoothStep(float t) {
    t = Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}
