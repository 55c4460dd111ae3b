#pragma once

#include "scenes/lobby/LobbyScreen.h"

#include "net/ParamObject.h"
#include "net/Response.h"
#include "state/Info.h"

#include "support/GameSceneTest.h"

#include <rapidjson/document.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine::testing {

// Lobby tests: the scene fixture with the lobby's own sheet as well, a finger, a fixed random
// seed, and Config and Info as a fresh run has them. The connector has no connection: requests
// go nowhere but to the trace, and the server's side is played by queueing responses as its
// pushes would be.
class LobbyTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        srand48(1);
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("res/hd/lobby.plist"));
        resetValues();
    }

    void TearDown() override
    {
        lobby = nullptr;
        SceneTest::TearDown();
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

    // A lobby on the running scene, one frame on (its first update included).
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

    // The bodies of the requests sent to `route`, in order.
    std::vector<rapidjson::Document> sentTo(const std::string& route) const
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

    // Forgets the events so far: what a step under test adds then stands alone.
    void clearTrace() { ASSERT_TRUE(Trace::open(folder / "trace.jsonl")); }

    static ConstString* texts() { return ConstString::getInstance(); }

    // A finger down and up at the centre of `node`, then a frame.
    void tap(Node* node)
    {
        finger.tap(centreOf(node));
        step();
    }

    TouchInjector finger;
    LobbyScreen* lobby = nullptr;
};

} // namespace engine::testing
