#pragma once

#include "app/GameScenes.h"
#include "flow/GameTransition.h"
#include "net/Connector.h"
#include "net/ConnectorConstant.h"
#include "platform/desktop/DesktopPlatform.h"
#include "state/Config.h"
#include "state/StoredSettings.h"
#include "texts/ConstString.h"
#include "trace/Trace.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "support/TouchInjector.h"

#include <rapidjson/document.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

// A game scene on a fresh director (headless, or drawn by an OffscreenTest base) with the game's
// sheet and texts, the data folder and the trace in a folder of the test's own, and every
// endpoint on a loopback port that refuses at once (a test that wants a server names its own).
// The stored login starts empty.
template <typename Base>
class GameSceneTest : public Base {
protected:
    using Base::Base;
    using Base::director;
    using Base::step;

    // Nothing listens on the discard port.
    static constexpr const char* kRefusingUrl = "http://127.0.0.1:9";
    static constexpr int kRefusingPort = 9;

    void SetUp() override
    {
        Base::SetUp();
        if (::testing::Test::IsSkipped()) return;
        FileUtils* files = FileUtils::getInstance();
        _previousWritable = files->getWritablePath();
        files->setWritablePath(folder.path());
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("res/hd/sprites.plist");
        ConstString::getInstance()->loadConfig();
        static const bool started = (GameTransition::getInstance()->setSceneFactory(gameScenes()),
                                     GameTransition::getInstance()->init(), true);
        (void)started;
        ASSERT_TRUE(Trace::open(folder / "trace.jsonl"));
        Config::CONFIG_URL = Config::composeConfigUrl(kRefusingUrl);
        ConnectorConstant::GATE_HOST = "127.0.0.1";
        ConnectorConstant::GATE_PORT = kRefusingPort;
        Config::GET_GATE_INFOR = false;
        Config::SCENE_IDLE = Config::LOADING_SCENE;
        DesktopPlatform::setOffline(false);
        StoredSettings::setSavePass(false);
        StoredSettings::setUsername("");
        StoredSettings::setPass("");
        StoredSettings::setUserNameQuickPlay("");
    }

    void TearDown() override
    {
        if (::testing::Test::IsSkipped()) {
            Base::TearDown();
            return;
        }
        Connector::getInstance()->disconnect();
        // Requests still under way hold their engine objects until they are answered.
        stepUntil([this] { return traced("http").size() >= _httpExpected; });
        GameTransition* transition = GameTransition::getInstance();
        transition->getResponseController()->clear();
        transition->getRequestController()->clear();
        Trace::close();
        DesktopPlatform::setOffline(false);
        FileUtils::getInstance()->setWritablePath(_previousWritable);
        Base::TearDown();
    }

    // Runs `screen` in a scene of its own and lets its first frame pass.
    template <typename Screen>
    Screen* run(Screen* screen)
    {
        Scene* holder = Scene::create();
        holder->addChild(screen);
        director->replaceScene(holder);
        step();
        return screen;
    }

    // The first node of that name in the running scene, depth first; nullptr when there is none.
    static Node* findNode(const std::string& name) { return findNode(Director::getInstance()->getRunningScene(), name); }
    static Node* findNode(Node* node, const std::string& name)
    {
        if (node->getName() == name) return node;
        for (Node* child : node->getChildren()) {
            if (Node* found = findNode(child, name)) return found;
        }
        return nullptr;
    }

    // The world position of a node's centre.
    static Vec2 centreOf(Node* node)
    {
        const Size size = node->getContentSize();
        return node->convertToWorldSpace(Vec2{size.width * 0.5f, size.height * 0.5f});
    }

    // A tap at the centre of the node of that name, then a frame.
    void tapNode(const std::string& name)
    {
        Node* node = findNode(name);
        ASSERT_NE(node, nullptr) << name;
        TouchInjector().tap(centreOf(node));
        step();
    }

    // The test sent this many HTTP requests, which TearDown waits for.
    void expectHttp(std::size_t requests) { _httpExpected = requests; }

    // Steps frames, a little real time apart, until `done` holds; false after ten seconds.
    bool stepUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Every trace line of one event kind so far, parsed.
    std::vector<rapidjson::Document> traced(const std::string& event) const
    {
        std::vector<rapidjson::Document> lines;
        std::ifstream file(folder / "trace.jsonl");
        for (std::string line; std::getline(file, line);) {
            rapidjson::Document document;
            document.Parse(line.c_str());
            if (!document.HasParseError() && document["event"] == event.c_str()) lines.push_back(std::move(document));
        }
        return lines;
    }

    // The texts of the toasts shown so far.
    std::vector<std::string> toasts() const
    {
        std::vector<std::string> texts;
        for (const auto& line : traced("toast")) texts.emplace_back(line["text"].GetString());
        return texts;
    }

    static std::string text(const std::string& key) { return ConstString::getInstance()->getString(key); }

    TempFolder folder;

private:
    std::string _previousWritable;
    std::size_t _httpExpected = 0;
};

using SceneTest = GameSceneTest<EngineTest>;

} // namespace engine::testing
