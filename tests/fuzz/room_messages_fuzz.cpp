// Feeds the game room sequences of server messages and fingers, one a frame, in every mode: no
// sequence may crash it, read out of range or hang it.
//
// An input is text. Its first byte picks the mode (byte % 3). Every line after the first is
// "<command> <JSON body>", handed to the room as that server message (a body that does not parse
// is an empty object), or one of "!down X Y", "!move X Y", "!up" and "!cancel" for the finger,
// or "!wait S" for S seconds of frames (at most 5), or "!burst N" to queue the next message N
// times at once (at most 5,000), as a flooding server would. One frame runs after each line, and
// a second of frames after the last.

#include "scenes/game/GameScreen.h"

#include "flow/GameTransition.h"
#include "net/Connector.h"
#include "net/JsonText.h"
#include "net/ParamObject.h"
#include "net/Response.h"
#include "objects/Form.h"
#include "state/Config.h"
#include "state/Info.h"

#include "support/RoomProcess.h"

#include "engine/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kLongestWait = 5;
constexpr long kLargestBurst = 5000;

void prepareOnce()
{
    static const bool prepared = [] {
        engine::FileUtils::getInstance()->setResourceRoot(REEFA_SOURCE_ROOT);
        engine::Director* director = engine::Director::getInstance();
        engine::testing::loadRoomSheets();
        engine::testing::startRoomProcess();
        // Paths 1 to 3: long and straight, short and rising, and one of two points.
        std::vector<InfoItem> straight, rising;
        for (int i = 0; i < 900; ++i) straight.push_back({static_cast<float>(i) * 0.8f, 640, 0});
        for (int i = 0; i < 120; ++i) rising.push_back({360, static_cast<float>(i) * 10, -90});
        Form::create(1, "straight", straight);
        Form::create(2, "rising", rising);
        Form::create(3, "tiny", {{10, 10, 45}, {20, 20, 45}});
        Config::CLIENT_KEY = "fuzz";
        Info::USER_NAME = "me";
        director->runWithScene(engine::Scene::create());
        director->stepFrame(kFrame);
        return true;
    }();
    (void)prepared;
}

void push(const std::string& command, const std::string& json)
{
    ParamObject* params = ParamObject::create();
    rapidjson::Document body;
    if (JsonText::parse(body, json)) params->setDocumentNew(body);
    std::lock_guard<std::mutex> lock(Config::_queue_manager_);
    GameTransition::getInstance()->getResponseController()->add(Response::create(command, params));
}

// A finger step: "down", "move", "up" or "cancel", with the point where one is given.
void touch(const std::string& what, std::istringstream& rest)
{
    engine::EventDispatcher& events = engine::Director::getInstance()->getEventDispatcher();
    float x = 0, y = 0;
    rest >> x >> y;
    const engine::Vec2 point{x, y};
    if (what == "down") events.handleTouchesBegin({0}, {point});
    else if (what == "move") events.handleTouchesMove({0}, {point});
    else if (what == "up") events.handleTouchesEnd({0}, {point});
    else if (what == "cancel") events.handleTouchesCancel({0}, {point});
}

void steps(int frames)
{
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->stepFrame(kFrame);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    prepareOnce();
    engine::Director* director = engine::Director::getInstance();
    director->replaceScene(GameScreen::createScene(data[0] % 3));
    steps(1);

    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::istringstream lines(text);
    long copies = 1;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] == '!') {
            std::istringstream words(line.substr(1));
            std::string what;
            words >> what;
            if (what == "wait") {
                float seconds = 0;
                words >> seconds;
                steps(static_cast<int>(std::clamp(seconds, 0.0f, kLongestWait) * 60));
            } else if (what == "burst") {
                words >> copies;
                copies = std::clamp(copies, 1L, kLargestBurst);
                continue;
            } else {
                touch(what, words);
            }
        } else {
            const std::size_t space = line.find(' ');
            for (; copies > 0; --copies)
                push(line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1));
            copies = 1;
        }
        steps(1);
    }
    steps(60);
    director->getEventDispatcher().handleTouchesCancel({0}, {engine::Vec2{}});
    {
        std::lock_guard<std::mutex> lock(Config::_queue_manager_);
        GameTransition::getInstance()->getResponseController()->clear();
        GameTransition::getInstance()->getRequestController()->clear();
    }
    engine::AutoreleasePool::instance().clear();
    return 0;
}
