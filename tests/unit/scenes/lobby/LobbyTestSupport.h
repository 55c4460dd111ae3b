#pragma once

#include "scenes/lobby/LobbyScreen.h"

#include "app/GameScenes.h"
#include "flow/GameTransition.h"
#include "net/ParamObject.h"
#include "net/Response.h"
#include "state/Config.h"
#include "state/Info.h"
#include "texts/ConstString.h"
#include "trace/Trace.h"

#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "support/TouchInjector.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Widget.h"

#include <rapidjson/document.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace engine::testing {

// Lobby tests: the engine fixture with the lobby's sheets and texts, the shell's scene switches,
// a finger, a fixed random seed, Config and Info as a fresh run has them, and a recorder of
// every trace event (what the connector was asked to send, toasts, dialogs, scene switches).
// The connector has no connection: requests go nowhere, and the server's side is played by
// queueing responses as its pushes would.
class LobbyTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        srand48(1);
        _previousWritable = FileUtils::getInstance()->getWritablePath();
        FileUtils::getInstance()->setWritablePath(_folder.path());
        static const bool started = (GameTransition::getInstance()->setSceneFactory(gameScenes()),
                                     GameTransition::getInstance()->init(), true);
        (void)started;
        for (const char* sheet : {"res/hd/sprites.plist", "res/hd/lobby.plist"})
            ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) << sheet;
        ConstString::getInstance()->loadConfig();
        resetValues();
        Trace::setObserver([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(_eventsMutex);
            _lines.push_back(line);
        });
    }

    void TearDown() override
    {
        Trace::setObserver({});
        GameTransition::getInstance()->getResponseController()->clear();
        lobby = nullptr;
        EngineTest::TearDown();
        FileUtils::getInstance()->setWritablePath(_previousWritable);
        resetValues();
    }

    // Config and Info as a run starts them, with gems shown in the header and no address for
    // the exchange rules.
    static void resetValues()
    {
        Config::GAME_TYPE = 0;
        Config::LIST_MODE_PLAY.clear();
        Config::VERIFY_APPSTORE = false;
        Config::PAYMENT_PERMISION_CONFIG = false;
        Config::PAYMENT_PERMISION_LOBBY = false;
        Config::CASHOUT_PERMISSION = false;
        Config::SHOW_USER_DIAMON = 1;
        Config::DISPATCH_ROUTER = true;
        Config::textAdvertisment.clear();
        // No rules to fetch: a request still out when the test ends would outlive it.
        Config::REGULATION_EXCHANGE_URL.clear();
        Config::table_fee.clear();
        Config::itemInfor.clear();
        Config::cardType.clear();
        Config::cardValue.clear();
        Config::new_mails = 0;
        Config::CLIENT_KEY.clear();
        Config::SCENE_IDLE = Config::LOBBY_SCENE;
        Info::USER_NAME.clear();
        Info::NAME_DISPLAY.clear();
        Info::URL_AVATAR.clear();
        Info::INVITE_CODE.clear();
        Info::CCIC = false;
        Info::MONEY = 0;
        Info::GOLD = 0;
        Info::LOGIN_TYPE = 0;
        Info::ROOM_NAME.clear();
        Info::ROOM_TITLE = 0;
        Info::ROOM_FEE = 0;
    }

    // A lobby on the running scene, one frame on.
    LobbyScreen* openLobby()
    {
        lobby = LobbyScreen::create();
        scene->addChild(lobby);
        step();
        return lobby;
    }

    // Queues a push as the connector would: `json` is its body.
    static void push(const std::string& command, const std::string& json)
    {
        rapidjson::Document body;
        body.Parse(json.c_str());
        ParamObject* params = ParamObject::create();
        if (!body.HasParseError()) params->setDocumentNew(body);
        GameTransition::getInstance()->getResponseController()->add(Response::create(command, params));
    }

    // Queues a push and steps the frame that handles it.
    void deliver(const std::string& command, const std::string& json)
    {
        push(command, json);
        step();
    }

    // Every trace event of `kind` so far, parsed, in order.
    std::vector<rapidjson::Document> traced(const std::string& kind)
    {
        std::vector<rapidjson::Document> events;
        std::lock_guard<std::mutex> lock(_eventsMutex);
        for (const std::string& line : _lines) {
            rapidjson::Document event;
            event.Parse(line.c_str());
            if (!event.HasParseError() && event.HasMember("event") && event["event"] == kind.c_str())
                events.push_back(std::move(event));
        }
        return events;
    }

    // The bodies of the requests sent to `route`, in order.
    std::vector<rapidjson::Document> sentTo(const std::string& route)
    {
        std::vector<rapidjson::Document> bodies;
        for (rapidjson::Document& event : traced("send")) {
            if (event["route"] != route.c_str()) continue;
            rapidjson::Document body;
            body.CopyFrom(event["body"], body.GetAllocator());
            bodies.push_back(std::move(body));
        }
        return bodies;
    }

    std::vector<std::string> toasts()
    {
        std::vector<std::string> texts;
        for (const rapidjson::Document& event : traced("toast")) texts.emplace_back(event["text"].GetString());
        return texts;
    }

    // Forgets the events so far: what a step under test adds then stands alone.
    void clearTrace()
    {
        std::lock_guard<std::mutex> lock(_eventsMutex);
        _lines.clear();
    }

    static std::string text(const std::string& key) { return ConstString::getInstance()->getString(key); }
    static ConstString* texts() { return ConstString::getInstance(); }

    // A finger down and up at the centre of `node`, then a frame.
    void tap(const Node* node)
    {
        const Size size = node->getContentSize();
        finger.tap(node->convertToWorldSpace(Vec2{size.width / 2, size.height / 2}));
        step();
    }

    TouchInjector finger;
    LobbyScreen* lobby = nullptr;

private:
    TempFolder _folder;
    std::string _previousWritable;
    std::mutex _eventsMutex;
    std::vector<std::string> _lines;
};

} // namespace engine::testing
