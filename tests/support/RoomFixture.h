#pragma once

#include "scenes/game/GameScreen.h"

#include "app/GameScenes.h"
#include "audio/AudioManager.h"
#include "flow/GameTransition.h"
#include "net/Connector.h"
#include "net/ParamObject.h"
#include "net/Response.h"
#include "objects/EnemyFishNode.h"
#include "objects/Form.h"
#include "objects/UserNode.h"
#include "state/Config.h"
#include "state/Info.h"
#include "texts/ConstString.h"
#include "trace/Trace.h"

#include "support/EngineTest.h"
#include "support/RoomProcess.h"
#include "support/TempFolder.h"
#include "support/TouchInjector.h"
#include "support/TraceReader.h"

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"

#include <rapidjson/document.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace engine::testing {

// Room tests: a GameScreen in the running scene, fed scripted server messages through the
// response queue one frame at a time, with the room's sheets and texts loaded, a fixed random
// seed and the connector writing to nowhere while the trace records what it sent, showed and
// played. Scene switches build named empty scenes and are recorded. `Base` is the engine fixture
// underneath: EngineTest (nothing drawn) or OffscreenTest (drawn for real).
template <typename Base>
class RoomFixture : public Base {
protected:
    using Base::Base;
    using Base::director;
    using Base::scene;
    using Base::step;

    using Sent = SentRequest;

    // Paths every room test may name: 1-based ids into Form::_forms, added once per run.
    struct Paths {
        int straight = 0; // 1000 points across the middle of the screen, turned 0
        int shortOne = 0; // 150 points
    };
    static const Paths& paths()
    {
        static const Paths made = [] {
            Paths p;
            std::vector<InfoItem> straight, shortOne;
            for (int i = 0; i < 1000; ++i) straight.push_back({static_cast<float>(i) * 0.7f, 640, 0});
            for (int i = 0; i < 150; ++i) shortOne.push_back({360, 200 + static_cast<float>(i), -90});
            Form::create(9001, "room-test-straight", straight);
            p.straight = static_cast<int>(Form::_forms.size());
            Form::create(9002, "room-test-short", shortOne);
            p.shortOne = static_cast<int>(Form::_forms.size());
            return p;
        }();
        return made;
    }

    void SetUp() override
    {
        Base::SetUp();
        if (::testing::Test::IsSkipped()) return;
        srand48(1);
        ASSERT_TRUE(loadRoomSheets());
        ConstString::getInstance()->loadConfig();
        paths();

        Config::DISPATCH_ROUTER = true;
        Config::GET_STATISTIC = false;
        Config::CLIENT_KEY = "k3y";
        Info::USER_NAME = "me";
        Info::NAME_DISPLAY = "Me Myself";
        Info::URL_AVATAR = "";
        Info::MONEY = 1000;
        Info::GOLD = 5000;
        Info::AMOUNT_BULLET = 500;
        Info::ROOM_TITLE = 7;
        Info::ROOM_FEE = 1000;

        GameTransition* transition = GameTransition::getInstance();
        SceneFactory scenes;
        scenes.loading = [this] { return switchedTo("loading"); };
        scenes.login = [this] { return switchedTo("login"); };
        scenes.lobby = [this] { return switchedTo("lobby"); };
        scenes.game = [this](int) { return switchedTo("game"); };
        transition->setSceneFactory(scenes);
        transition->init();
        clearQueues();
        // The effects' replay gap counts the room's own clock, 1/60 s a frame, from a start
        // later than any earlier test's.
        static std::int64_t start = 0;
        start += 10'000'000;
        AudioManager::getInstance()->setClock([] {
            return start + static_cast<std::int64_t>(Director::getInstance()->getTotalFrames() * 1000 / 60);
        });
        ASSERT_TRUE(Trace::open(_folder / "trace.jsonl"));
    }

    void TearDown() override
    {
        room = nullptr;
        clearQueues();
        GameTransition::getInstance()->setSceneFactory(gameScenes());
        AudioManager::getInstance()->waitForSounds();
        AudioManager::getInstance()->setClock([] {
            using namespace std::chrono;
            return static_cast<std::int64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
        });
        Trace::close();
        Base::TearDown();
    }

    // A new room in `mode` in the running scene; its "table_info" request is already sent.
    GameScreen* open(int mode)
    {
        if (room) closeRoom();
        room = GameScreen::create(mode);
        scene->addChild(room);
        return room;
    }

    // The room as the server leaves it after "table_info" and "enter_game": seated at `seat`.
    GameScreen* openSeated(int mode, int seat = 0, int playerState = 1)
    {
        open(mode);
        deliver("table_info", R"({"table_fee": 1000, "room_state": 1, "players": [], "fish_list": []})");
        char body[160];
        std::snprintf(body, sizeof body,
                      R"({"seat": %d, "gun_id": 1, "bet_money": 0, "cl_money": 0, "cl_amount_bullet": 500, "player_state": %d})",
                      seat, playerState);
        deliver("enter_game", body);
        return room;
    }

    // Ends the room of a case: when it switched scenes, the scene it switched to becomes the
    // test's (the room goes with the old one); a room that stayed is removed.
    void closeRoom()
    {
        step();
        if (director->getRunningScene() != scene) {
            for (int i = 0; i < 120 && director->getRunningScene()->isTransition(); ++i) step();
            scene = director->getRunningScene();
        } else {
            room->removeFromParent();
        }
        room = nullptr;
    }

    // The first visible label under `root`, depth first, showing `text`; nullptr when none does.
    static Label* findLabel(Node* root, const std::string& text)
    {
        for (Node* child : root->getChildren()) {
            if (!child->isVisible()) continue;
            auto* label = dynamic_cast<Label*>(child);
            if (label && label->getString() == text) return label;
            if (Label* found = findLabel(child, text)) return found;
        }
        return nullptr;
    }

    // A finger on the sea at `point` for one frame: what a quick tap is to the room.
    void press(const Vec2& point)
    {
        finger.down(point);
        step();
        finger.up(point);
    }

    // The server message `command` with the JSON object `json` as its body, arriving as the
    // connector receives a push: traced, filtered and queued for the room.
    static void push(const std::string& command, const std::string& json)
    {
        rapidjson::Document body;
        body.Parse(json.c_str());
        EXPECT_FALSE(body.HasParseError()) << json;
        Connector::getInstance()->onMessage(nullptr, R"({"route": ")" + command + R"(", "body": )" + json + "}");
    }

    // Queues the message and runs the frame that handles it.
    void deliver(const std::string& command, const std::string& json)
    {
        push(command, json);
        step();
    }

    // Steps until `seconds` have passed.
    void wait(float seconds) { step(static_cast<int>(seconds * 60 + 0.5f)); }

    static void clearQueues()
    {
        std::lock_guard<std::mutex> lock(Config::_queue_manager_);
        GameTransition::getInstance()->getResponseController()->clear();
        GameTransition::getInstance()->getRequestController()->clear();
    }

    // Every trace line of one kind, parsed, in order.
    std::vector<rapidjson::Document> traced(const std::string& event) const
    {
        return tracedEvents(_folder / "trace.jsonl", event);
    }

    // Every request sent so far, in order.
    std::vector<Sent> sent() const { return sentRequests(_folder / "trace.jsonl"); }

    // How many requests of `command` were sent so far.
    int sentCount(const std::string& command) const
    {
        int count = 0;
        for (const Sent& request : sent()) count += request.command == command;
        return count;
    }

    // How many times an effect of `path` was started.
    int soundCount(const std::string& path) const
    {
        AudioManager::getInstance()->waitForSounds();
        int count = 0;
        for (const rapidjson::Document& sound : traced("sound")) count += sound["path"] == path.c_str();
        return count;
    }

    UserNode* seat(int number) const { return room->seats().getSeat(number); }

    // The first visible button under `root`, depth first, whose title is the text of `key`.
    static ui::Button* findButton(Node* root, const std::string& key)
    {
        const std::string title = ConstString::getInstance()->getString(key);
        for (Node* child : root->getChildren()) {
            if (!child->isVisible()) continue;
            auto* button = dynamic_cast<ui::Button*>(child);
            if (button && button->getTitleText() == title) return button;
            if (ui::Button* found = findButton(child, key)) return found;
        }
        return nullptr;
    }

    // A finger down and up on the middle of `node`, a frame apart.
    void tapNode(Node* node)
    {
        const Size size = node->getContentSize();
        const Vec2 middle = node->convertToWorldSpace(Vec2{size.width / 2, size.height / 2});
        finger.down(middle);
        step();
        finger.up(middle);
        step();
    }

    EnemyFishNode* fish(const std::string& uid) const { return room->sea().findFish(uid); }

    // Requests waiting in the request queue.
    static std::size_t queuedRequests()
    {
        std::lock_guard<std::mutex> lock(Config::_queue_manager_);
        return GameTransition::getInstance()->getRequestController()->size();
    }

    GameScreen* room = nullptr;
    TouchInjector finger;
    // Scene switches the room asked for, in order ("lobby", "loading", ...).
    std::vector<std::string> switches;

private:
    Scene* switchedTo(const std::string& name)
    {
        switches.push_back(name);
        Scene* next = Scene::create();
        next->setName(name);
        return next;
    }

    TempFolder _folder;
};

using RoomTest = RoomFixture<EngineTest>;

} // namespace engine::testing
