/*
 * Holds the fixed gun table and finds rows by index or by type; the returned pointers lead into
 * the table itself and stay valid.
 */
#include "objects/GunTable.h"

namespace {

// byIndex expects index n at position n - 1. Tens and units spell the cost, as 1 and 5 for 15,
// which differs from the type value in the first two rows.
const std::array<Gun, 6> kGuns{{
    {1, GUN_TYPE_1, "new_gun7.png", 1, "choice_gun7.png", 0, 2, 2},
    {2, GUN_TYPE_2, "new_gun8.png", 2, "choice_gun8.png", 0, 4, 4},
    {3, GUN_TYPE_8, "new_gun9.png", 3, "choice_gun9.png", 0, 8, 8},
    {4, GUN_TYPE_15, "new_gun10.png", 4, "choice_gun10.png", 1, 5, 15},
    {5, GUN_TYPE_30, "new_gun11.png", 5, "choice_gun11.png", 3, 0, 30},
    {6, GUN_TYPE_60, "new_gun12.png", 6, "choice_gun12.png", 6, 0, 60},
}};

} // namespace

const std::array<Gun, 6>& GunTable::all()
{
    return kGuns;
}

const Gun* GunTable::byIndex(int index)
{
    return index >= 1 && index <= static_cast<int>(kGuns.size()) ? &kGuns[static_cast<std::size_t>(index - 1)]
                                                                  : nullptr;
}

const Gun* GunTable::byType(int type)
{
    for (const Gun& gun : kGuns)
        if (gun.type == type) return &gun;
    return nullptr;
}
