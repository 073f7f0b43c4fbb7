#pragma once

#include "platform/Extended.h"

#include <cmath>
#include <random>

// The sample standard deviation of a function of normally distributed errors, for checking a
// first-order propagation: `draw(normal)` gives one value, drawing its errors from `normal`
// (standard normal draws).
template<class Draw> Extended SampleDeviation(Draw draw, int samples = 100000)
{
    std::mt19937_64 engine(20261215);
    std::normal_distribution<double> standard;
    const auto normal = [&] { return Extended(standard(engine)); };
    Extended sum = 0;
    Extended squares = 0;
    for (int i = 0; i < samples; ++i) {
        const Extended value = draw(normal);
        sum += value;
        squares += value * value;
    }
    const Extended mean = sum / samples;
    return std::sqrt((squares - sum * mean) / (samples - 1));
}
