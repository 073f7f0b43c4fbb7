#pragma once

#include "platform/Extended.h"

// A point of plane rectangular coordinates in metres: X the abscissa, pointing north, Y the
// ordinate, pointing east.
struct PlanePoint
{
    Extended x = 0;
    Extended y = 0;

    friend bool operator==(const PlanePoint &, const PlanePoint &) = default;
};
