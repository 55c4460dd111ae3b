/*
 * Formats epoch milliseconds as local time: whole seconds only, months counted from 1, and the
 * year's last two digits, so 2025 gives 25.
 */
#include "scenes/lobby/LobbyDate.h"

#include <cstdio>
#include <ctime>

std::string lobbyDate(int64_t milliseconds)
{
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return "";
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d/%d %d:%d", local.tm_mday, local.tm_mon + 1, (local.tm_year + 1900) % 100,
                  local.tm_hour, local.tm_min);
    return text;
}
