/*
 * Reads the orbit JSON from the source tree and turns it into plain point lists, parsing the file
 * anew on each call and keeping nothing between calls.
 */
#pragma once

#include "objects/InfoItem.h"

#include <rapidjson/document.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine::testing {

// The points of every path of the built-in orbit file, in file order.
inline std::vector<std::vector<InfoItem>> builtInPaths()
{
    std::ifstream in(std::string(REEFA_SOURCE_ROOT) + "/orbit/orbit_fish.json");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document orbit;
    orbit.Parse(text.str().c_str());
    std::vector<std::vector<InfoItem>> paths;
    // Path i of the result is CONTENT[i]. "r" is optional: a point with x 1, y 2 and no "r"
    // becomes {1, 2, 0}.
    for (const auto& form : orbit["CONTENT"].GetArray()) {
        std::vector<InfoItem>& points = paths.emplace_back();
        for (const auto& p : form["points"].GetArray())
            points.push_back({p["x"].GetFloat(), p["y"].GetFloat(), p.HasMember("r") ? p["r"].GetFloat() : 0});
    }
    return paths;
}

} // namespace engine::testing
