#pragma once

#include <cstdint>
#include <string>

// The lobby's dates, from milliseconds since the epoch, in the player's local time:
// "day/month/yy hour:minute" without leading zeros ("5/1/25 9:7"). A date the calendar cannot
// hold gives an empty text.
std::string lobbyDate(int64_t milliseconds);
