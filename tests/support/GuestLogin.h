#pragma once

#include "support/DevServer.h"

#include "flow/GameTransition.h"
#include "net/Connector.h"
#include "net/ConnectorConstant.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "state/Config.h"
#include "state/Info.h"
#include "state/StoredSettings.h"

#include "engine/Director.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace engine::testing {

// Steps frames of `dt` seconds, with a short sleep between them for the network's threads,
// until `done` holds; false once `seconds` of wall-clock time have gone by.
inline bool stepFramesUntil(const std::function<bool()>& done, float dt = 1.0f / 60, double seconds = 10)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Director::getInstance()->stepFrame(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Logs the game's own connector in as a quick-play guest of `server`, the way the login scene
// does (gate, connector, login), with GameTransition's queues registered, and sets Info as that
// scene would. Returns the guest's name, or "" when the server did not let it in.
inline std::string logInAsGuest(const DevServer& server, const std::string& deviceId)
{
    struct Outcome : IResponseCommonListener {
        void success() override { ++successes; }
        void error() override { ++errors; }
        int successes = 0, errors = 0;
    };
    GameTransition::getInstance()->init();
    Config::GET_GATE_INFOR = false;
    Config::LOAD_DISCONNECT = true;
    Config::DISPATCH_ROUTER = true;
    ConnectorConstant::GATE_HOST = "127.0.0.1";
    ConnectorConstant::GATE_PORT = server.gatePort;
    Info::USER_NAME.clear();
    Connector* connector = Connector::getInstance();

    Outcome connected;
    connector->connect(ConnectorConstant::GATE_HOST, ConnectorConstant::GATE_PORT, &connected);
    if (!stepFramesUntil([&] { return connected.successes > 0; })) return "";

    Outcome loggedIn;
    ParamObject* login = ParamObject::create();
    login->PutInt(ParamsKey::LOGIN_TYPE, 2);
    login->PutUtfString(ParamsKey::NAME, "");
    login->PutUtfString(ParamsKey::PASSWORD, "");
    login->PutUtfString(ParamsKey::DEVICE_ID, deviceId);
    connector->login("", "", login, "", &loggedIn);
    if (!stepFramesUntil([&] { return loggedIn.successes + loggedIn.errors > 0; }) || loggedIn.successes == 0) return "";
    Info::LOGIN_TYPE = 2;
    Info::USER_NAME = StoredSettings::userNameQuickPlay();
    return Info::USER_NAME;
}

} // namespace engine::testing
