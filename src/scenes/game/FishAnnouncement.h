#pragma once

#include "engine/base/Geometry.h"

#include <string>

class Form;
class ParamObject;

// One fish as "table_info" and "new_fish_enter" list it, read once before the room acts on it.
// Missing members read as 0 or "".
struct FishAnnouncement {
    std::string uid;
    int type = 0;               // the kind, 1..16 (any other is drawn as kind 1)
    int orbitId = 0;            // one-based number of the path in Form::_forms
    int pointIndex = 0;         // where on the path the fish starts
    int timeLife = 0;           // milliseconds since the server announced it ("table_info")
    engine::Vec2 offset;        // added to every path point
    bool hasOffsetTime = false; // the fish appears later
    double offsetTime = 0;      // seconds after its announcement that it appears
    int startDirect = 0;        // mirroring of the path, 0..3

    static FishAnnouncement read(const ParamObject& fish);

    // The path the fish names, or nullptr when no loaded path has that number.
    const Form* form() const;

    // When and where a fish listed by "table_info" starts on a path of `pathPoints` points:
    // one still to appear waits for the rest of its delay; one that appeared while nobody here
    // watched starts as far along as it has swum; one whose age is not positive never starts.
    struct Start {
        bool create = false;
        float delay = 0; // seconds
        int index = 0;
    };
    Start startInTable(int pathPoints) const;
    // The same for "new_fish_enter": after its delay (none without one, none past an hour) at
    // its point index.
    Start startOnEntry() const;
};

// A player as "table_info" and "new_player_enter" describe one.
struct SeatedPlayer {
    std::string name;   // account name
    std::string title;  // display name
    std::string avatar; // picture address
    int seat = -1;
    int gunId = 1;
    long money = 0;
    long gold = 0;
    int playerState = 0;

    // `player` is one entry of "players" or the "player" of "new_player_enter".
    static SeatedPlayer read(const ParamObject& player);
    bool hasSeat() const { return seat >= 0 && seat < 4; }
};
