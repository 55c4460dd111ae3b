#pragma once

#include "engine/network/SocketIOGeneration.h"

#include <string>

// What differs between builds: the partner code, platform, build number, package name, the
// endpoints of the services the client talks to, and the shared key that signs avatar uploads.
// They live in the resource file "res/config/build.json" (one JSON object, every member below
// required but "socketio"), never in the source, so pointing a build elsewhere is a change of
// one file.
struct BuildSettings {
    static constexpr const char* kFile = "res/config/build.json";

    std::string partner;
    std::string platform;
    std::string build;
    std::string packageName;
    std::string configService;       // scheme, host and port of the configuration service
    std::string gateHost;
    int gatePort = 0;
    std::string uploadHost;          // full address of the avatar upload
    std::string regulationExchangeUrl;
    std::string orbitUrl;
    std::string fanPage;
    std::string privacyPage;
    std::string secretKey;
    // The Socket.IO generation of the game's servers: "auto" (the default), "0.9", "2" or "4".
    engine::SocketIOGeneration socketio = engine::SocketIOGeneration::Auto;

    // Reads `name` through the file utility's search paths. On failure returns false and puts
    // a sentence naming the file and the fault in `error`.
    static bool load(const std::string& name, BuildSettings& out, std::string& error);
    // The same from JSON text already in memory.
    static bool parse(const std::string& json, BuildSettings& out, std::string& error);

    // Copies the partner, platform, build number, package name, endpoints and shared key into
    // Config, the gate's address and the Socket.IO generation into ConnectorConstant, and
    // composes Config::CONFIG_URL from the configuration service's address.
    void apply() const;
};
