#pragma once

// One point of a fish path, in the 720 x 1280 design space: where the fish is and how it is
// turned there (r: rotation in degrees, clockwise positive).
struct InfoItem {
    float x = 0;
    float y = 0;
    float r = 0;
};
