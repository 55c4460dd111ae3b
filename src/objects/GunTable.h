#pragma once

#include <array>

// The guns a cannon can carry. The value is what the cannon stores; the server and the gun
// panel name a gun by its index 1..6 instead.
enum GunType : int {
    GUN_TYPE_1 = 1,
    GUN_TYPE_2 = 2,
    GUN_TYPE_8 = 8,
    GUN_TYPE_15 = 15,
    GUN_TYPE_30 = 30,
    GUN_TYPE_60 = 60,
};

// One row of the gun table: everything keyed by a gun.
struct Gun {
    int index;              // 1..6: the server's "gun_id" and what the gun panel asks for
    GunType type;
    const char* frame;      // the gun sprite
    int bulletKind;         // 1..6
    const char* choiceIcon; // its icon in the gun panel
    int tens, units;        // the two digits of its panel label
    int cost;               // money a shot costs
};

class GunTable {
public:
    // The six guns in index order.
    static const std::array<Gun, 6>& all();
    // nullptr for an index outside 1..6.
    static const Gun* byIndex(int index);
    // nullptr for a value that is not a GunType.
    static const Gun* byType(int type);
};
