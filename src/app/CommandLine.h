#pragma once

#include "engine/network/SocketIOGeneration.h"

#include <optional>
#include <string>
#include <vector>

// What the player or a test asked for on the command line.
struct CommandLine {
    bool headless = false;
    long frames = -1; // -1: run until the game ends
    bool fixedDelta = false;
    std::string dataDir;
    // Scheme, host and port of the configuration service (the client appends path and query).
    std::string configUrl;
    // The gate to connect to instead of the build's; gatePort is 0 unless --gate was given.
    std::string gateHost;
    int gatePort = 0;
    // The Socket.IO generation to speak instead of the build's; none unless --socketio was given.
    std::optional<engine::SocketIOGeneration> socketio;
    // Where the event trace goes; empty: no trace.
    std::string tracePath;
    int windowWidth = 405, windowHeight = 720; // --window WxH, in screen pixels
    // --window and --fullscreen win over the window the last run left (stored settings).
    bool windowGiven = false;
    bool fullscreen = false;
    // Save the last frame as PNG here; with --headless the frames are drawn offscreen. Without
    // --frames such a run stops after kScreenshotFrames frames.
    std::string screenshotPath;
    static constexpr long kScreenshotFrames = 60;
    // Steps to play against the client (see app/Script.h); empty: none.
    std::string scriptPath;
    // Play the way into a room and back by itself (see app/Autoplay.h), staying autoplaySeconds
    // in the room of play mode autoplayMode (0 quick play, 1 challenge, 2 free play).
    bool autoplay = false;
    double autoplaySeconds = 20;
    int autoplayMode = 0;
    // The picture the image picker answers with at once, instead of asking (headless and
    // scripted runs); empty: the desktop's dialog asks.
    std::string picturePath;
    // Visit every screen of the game and save one picture of each in this folder (see
    // app/Tour.h); empty: no tour.
    std::string tourDir;
    // Open the engine's showcase scene instead of the game.
    bool showcase = false;
    // Show frames per second and draw calls in a corner, and trace them once a second.
    bool stats = false;
    // The device reports no network at all (the no-network dialog on a connected machine).
    bool offline = false;
    bool help = false;
    bool version = false;

    // Set when the arguments cannot be understood; the program prints it with the usage.
    std::string error;

    static CommandLine parse(const std::vector<std::string>& args);
    static std::string usage();
};
