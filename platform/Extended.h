#pragma once

#include <limits>

// The one real type of every calculation: the 80-bit extended format with its 64-bit
// significand. Results are checked digit by digit against field books, so a build
// where long double is anything else must not compile.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Planimar needs long double to be the 80-bit extended format");
