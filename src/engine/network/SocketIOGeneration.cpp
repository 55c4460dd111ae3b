/*
 * Translates generations to names and back by scanning one shared table, so the two directions
 * cannot disagree.
 */
#include "engine/network/SocketIOGeneration.h"

namespace engine {

namespace {

struct Named {
    SocketIOGeneration generation;
    const char* name;
};
constexpr Named kNames[] = {
    {SocketIOGeneration::Auto, "auto"},
    {SocketIOGeneration::V0_9, "0.9"},
    {SocketIOGeneration::V2, "2"},
    {SocketIOGeneration::V4, "4"},
};

} // namespace

const char* socketIOGenerationName(SocketIOGeneration generation)
{
    for (const Named& named : kNames)
        if (named.generation == generation) return named.name;
    // Reached only by a value that has no row in the table.
    return "auto";
}

std::optional<SocketIOGeneration> parseSocketIOGeneration(std::string_view name)
{
    // The match is exact: "2" is found, "2.0" and "Auto" are not.
    for (const Named& named : kNames)
        if (name == named.name) return named.generation;
    return std::nullopt;
}

} // namespace engine
