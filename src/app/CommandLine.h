#pragma once

#include <string>
#include <vector>

// What the player or a test asked for on the command line.
struct CommandLine {
    bool headless = false;
    long frames = -1; // -1: run until the game ends
    bool fixedDelta = false;
    std::string dataDir;
    bool help = false;
    bool version = false;

    // Set when the arguments cannot be understood; the program prints it with the usage.
    std::string error;

    static CommandLine parse(const std::vector<std::string>& args);
    static std::string usage();
};
