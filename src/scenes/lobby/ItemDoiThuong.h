#pragma once

#include <string>

// One gift of the exchange catalogue: a card of a provider, what it costs in gems and what it is
// worth. Its description's second word is its denomination ("Thẻ 10.000 Viettel" gives "10.000").
struct ItemDoiThuong {
    static ItemDoiThuong createItem(std::string provider, std::string description, int fee, int money, int id);

    // The second space-separated word of the description; empty when it has none.
    std::string denomination() const;

    std::string provider;
    std::string description;
    int fee = 0;
    int money = 0;
    int id = 0;
};
