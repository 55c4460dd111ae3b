/*
 * Sends key presses and named custom events through the director's dispatcher and compares what
 * the listeners recorded with the expected order. Key and back listeners append lines to one list
 * in the fixture, so a single comparison shows who was called and in what sequence; the custom
 * event tests do the same with local vectors and counters. Results are checked right after a
 * dispatch, with no frame stepped in between, so the tests depend on listeners being called before
 * the dispatch returns.
 */
#include "support/EngineTest.h"
#include "support/TouchInjector.h"

#include "engine/event/EventCustom.h"
#include "engine/event/EventListenerBack.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

using engine::Event;
using engine::EventCustom;
using engine::EventDispatcher;
using engine::EventKeyboard;
using engine::EventListenerCustom;
using engine::EventListenerKeyboard;
using engine::Node;
using KeyCode = engine::EventKeyboard::KeyCode;
using Calls = std::vector<std::string>;

class KeyAndCustomEventTest : public engine::testing::EngineTest {
protected:
    EventDispatcher& dispatcher() { return director->getEventDispatcher(); }

    // Each callback writes the name, the phase and the key number, such as "room pressed 6". The
    // name is captured by copy because the callbacks run long after this method has returned.
    EventListenerKeyboard* listenKeys(Node* node, const std::string& name)
    {
        auto* listener = EventListenerKeyboard::create();
        listener->onKeyPressed = [this, name](KeyCode key, Event*) {
            calls.push_back(name + " pressed " + std::to_string(static_cast<int>(key)));
        };
        listener->onKeyReleased = [this, name](KeyCode key, Event*) {
            calls.push_back(name + " released " + std::to_string(static_cast<int>(key)));
        };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // Shared by the listeners of a test and cleared between its phases, so that each expected list
    // starts from nothing.
    Calls calls;
    engine::testing::TouchInjector input;
};

TEST_F(KeyAndCustomEventTest, BackKeyReachesKeyboardListenersFrontMostFirst)
{
    // The game room acts on the released key numbered 6.
    static_assert(static_cast<int>(KeyCode::KEY_BACK) == 6);

    Node* room = Node::create();
    Node* hiddenPanel = Node::create();
    hiddenPanel->setVisible(false);
    scene->addChild(room, 0);
    scene->addChild(hiddenPanel, 1);
    listenKeys(room, "room");
    listenKeys(hiddenPanel, "panel");

    // One call gives a press and then a release. The press visits both listeners before the
    // release starts, and the panel at z-order 1 comes before the room at 0.
    input.pressKey(KeyCode::KEY_BACK);
    // Keys are not aimed at a place: a hidden node hears them too.
    EXPECT_EQ(calls, (Calls{"panel pressed 6", "room pressed 6", "panel released 6", "room released 6"}));

    // A listener that handles the key can keep it from the ones behind.
    calls.clear();
    auto* modal = EventListenerKeyboard::create();
    modal->onKeyReleased = [this](KeyCode, Event* event) {
        calls.push_back("modal released");
        event->stopPropagation();
    };
    // Priority -1 puts the modal ahead of both node listeners although it was added last, so
    // stopping the event there silences them.
    dispatcher().addEventListenerWithFixedPriority(modal, -1);
    // A release without a press, which is why no "pressed" line is expected.
    dispatcher().handleKey(KeyCode::KEY_BACK, false);
    EXPECT_EQ(calls, (Calls{"modal released"}));

    // A node off the stage hears nothing.
    calls.clear();
    // The modal reacts to the release of whatever key comes, so leaving it registered would add a
    // line for KEY_A and break the check for an empty list.
    dispatcher().removeEventListener(modal);
    room->removeFromParent();
    // The panel leaves without cleanup, and its listener must fall silent all the same.
    hiddenPanel->removeFromParentAndCleanup(false);
    input.pressKey(KeyCode::KEY_A);
    EXPECT_TRUE(calls.empty());
}

TEST_F(KeyAndCustomEventTest, CustomEventsGoByNameWithTheirData)
{
    std::vector<int> seen;
    auto* foreground = dispatcher().addCustomEventListener("enter_foreground", [&](EventCustom* event) {
        // An event sent without data is recorded as -1, which keeps it apart from the payload 42.
        seen.push_back(event->getUserData() ? *static_cast<int*>(event->getUserData()) : -1);
    });
    ASSERT_NE(foreground, nullptr);
    dispatcher().addCustomEventListener("other", [&](EventCustom*) { seen.push_back(99); });

    // A node's own listener goes with the node.
    Node* node = Node::create();
    scene->addChild(node);
    auto* nodeListener = EventListenerCustom::create("enter_foreground", [&](EventCustom* event) {
        EXPECT_EQ(event->getCurrentTarget(), node);
        seen.push_back(100);
    });
    // Added after the foreground listener but called before it: each dispatch records 100 first,
    // then 42 or -1.
    dispatcher().addEventListenerWithSceneGraphPriority(nodeListener, node);

    int payload = 42;
    dispatcher().dispatchCustomEvent("enter_foreground", &payload);
    dispatcher().dispatchCustomEvent("enter_foreground");
    EXPECT_EQ(seen, (std::vector<int>{100, 42, 100, -1}));

    seen.clear();
    node->removeFromParent();
    // With the node gone this adds 42 alone. The same event after the removal by name adds
    // nothing, and "other" then adds 99 to show that its listener was left in place.
    dispatcher().dispatchCustomEvent("enter_foreground", &payload);
    dispatcher().removeCustomEventListeners("enter_foreground");
    dispatcher().dispatchCustomEvent("enter_foreground", &payload);
    dispatcher().dispatchCustomEvent("other");
    EXPECT_EQ(seen, (std::vector<int>{42, 99}));
    EXPECT_FALSE(foreground->isRegistered());
}

TEST_F(KeyAndCustomEventTest, ACustomListenerMayRemoveItselfWhileCalled)
{
    // A local counter that hides the fixture's list of the same name.
    int calls = 0;
    // Declared before the lambda and captured by reference, because the callback needs the pointer
    // that the registration has yet to return.
    EventListenerCustom* once = nullptr;
    once = dispatcher().addCustomEventListener("tick", [&](EventCustom*) {
        ++calls;
        dispatcher().removeEventListener(once);
    });
    int laterCalls = 0;
    // Registered behind the listener that removes itself: a count of 2 shows that the removal in
    // mid-dispatch did not make the first event skip it.
    dispatcher().addCustomEventListener("tick", [&](EventCustom*) { ++laterCalls; });
    step(); // the dispatcher is now the listener's only owner

    dispatcher().dispatchCustomEvent("tick");
    dispatcher().dispatchCustomEvent("tick");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(laterCalls, 2);
}

TEST_F(KeyAndCustomEventTest, RefusesListenersWithoutCallbacksOrAtPriorityZero)
{
    auto* empty = EventListenerKeyboard::create();
    // Priority 1 is acceptable in itself, so the missing callbacks must be the reason for the
    // refusal.
    dispatcher().addEventListenerWithFixedPriority(empty, 1);
    EXPECT_FALSE(empty->isRegistered());

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [](KeyCode, Event*) {};
    dispatcher().addEventListenerWithFixedPriority(keys, 0);
    EXPECT_FALSE(keys->isRegistered());
    // The same listener is accepted at 2, so one callback is enough and the refusal at 0 did not
    // spoil it.
    dispatcher().addEventListenerWithFixedPriority(keys, 2);
    EXPECT_TRUE(keys->isRegistered());
}

TEST_F(KeyAndCustomEventTest, TheBackKeyGoesToWhatIsShownOnTopAndOnlyThere)
{
    Node* room = Node::create();
    Node* question = Node::create();
    Node* hiddenPanel = Node::create();
    scene->addChild(room, 0);
    scene->addChild(question, 1);
    scene->addChild(hiddenPanel, 2);
    hiddenPanel->setVisible(false);
    listenKeys(room, "room keys");
    // The callback's return value decides whether the key stops here (true) or goes on to the next
    // listener.
    auto back = [this](Node* node, const std::string& name, bool takes) {
        dispatcher().addEventListenerWithSceneGraphPriority(engine::EventListenerBack::create([this, name, takes] {
            calls.push_back(name + " back");
            return takes;
        }),
                                                            node);
    };
    back(room, "room", true);
    back(question, "question", true);
    back(hiddenPanel, "panel", true);

    // The open question closes; the room neither asks again nor hears the key come up.
    input.pressKey(KeyCode::KEY_BACK);
    // The press still reaches the keyboard listener; back listeners act on the release. The hidden
    // panel is passed over, though it is in front and would take the key.
    EXPECT_EQ(calls, (Calls{"room keys pressed 6", "question back"}));

    calls.clear();
    question->setVisible(false);
    input.pressKey(KeyCode::KEY_BACK);
    EXPECT_EQ(calls, (Calls{"room keys pressed 6", "room back"}));

    // A listener that does not take the key lets it go on, to the keyboard listeners at last.
    calls.clear();
    // Clears the room's keyboard listener along with its back listener, so the former has to be
    // added again below.
    dispatcher().removeEventListenersForTarget(room);
    dispatcher().removeEventListenersForTarget(question);
    listenKeys(room, "room keys");
    back(question, "question", false);
    question->setVisible(true);
    input.pressKey(KeyCode::KEY_BACK);
    EXPECT_EQ(calls, (Calls{"room keys pressed 6", "question back", "room keys released 6"}));
}
