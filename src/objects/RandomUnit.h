#pragma once

#include <cstdlib>

// A uniform draw in [0, 1): a 31-bit random integer divided by 2^31. Seed with srand48 to make
// a run repeatable.
inline float randomUnit()
{
    return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0);
}
