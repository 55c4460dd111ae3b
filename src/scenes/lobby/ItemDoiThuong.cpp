/*
 * Builds gifts by moving the given strings into place, and reads the denomination from a
 * description, which must have at least two words for it.
 */
#include "scenes/lobby/ItemDoiThuong.h"

#include "utils/Utils.h"

#include <utility>
#include <vector>

ItemDoiThuong ItemDoiThuong::createItem(std::string provider, std::string description, int fee, int money, int id)
{
    return ItemDoiThuong{std::move(provider), std::move(description), fee, money, id};
}

std::string ItemDoiThuong::denomination() const
{
    const std::vector<std::string> words = Utils::splitString(description, ' ');
    return words.size() > 1 ? words[1] : "";
}
