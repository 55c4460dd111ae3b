#pragma once

// The play mode a room is made in, fixed at its creation (also Config::GAME_TYPE).
enum PlayMode : int {
    MODE_QUICK = 0,     // quick play, for money
    MODE_CHALLENGE = 1, // timed matches between the seated players
    MODE_FREE = 2,      // free play, for gold
};
