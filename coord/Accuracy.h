#pragma once

#include "platform/Extended.h"

// The standard deviations of the given values of a coordinate problem: each given coordinate
// one of `pointMillimetres`, each given distance `sideMillimetres` plus `sidePpm` millionths of
// its length (a distance meter's "2 mm + 2 ppm"), each given direction angle `angleSeconds`.
struct CoordinateAccuracy
{
    Extended pointMillimetres = 0;
    Extended sideMillimetres = 0;
    Extended sidePpm = 0;
    Extended angleSeconds = 0;

    friend bool operator==(const CoordinateAccuracy &, const CoordinateAccuracy &) = default;
};

// Seconds of arc in a radian.
inline constexpr Extended SecondsPerRadian = 648000 / 3.14159265358979323846264338327950288L;
