/*
 * Checks which listeners hear a touch, in what order, and who keeps it afterwards. Tests build
 * window-sized panels, register listeners on them or at fixed priorities, and feed fingers in
 * through the injector or directly to the dispatcher. A one-by-one listener decides in
 * onTouchBegan whether to claim the finger; a claimer gets its later phases, and a swallowing
 * claimer also hides it from the listeners after it. All-at-once listeners receive what is left.
 * Callbacks append to a shared list, which tests clear between steps.
 */
#include "support/EngineTest.h"
#include "support/TouchInjector.h"

#include "engine/event/EventListenerTouchAllAtOnce.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/HitTest.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

#include <string>
#include <vector>

using engine::Event;
using engine::EventDispatcher;
using engine::EventListenerTouchAllAtOnce;
using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::Scene;
using engine::Size;
using engine::Touch;
using engine::Vec2;
using Calls = std::vector<std::string>;

class TouchDispatchTest : public engine::testing::EngineTest {
protected:
    EventDispatcher& dispatcher() { return director->getEventDispatcher(); }

    // A window-sized node, so every touch lands on it.
    Node* addPanel(Node* parent, int z, const std::string& name)
    {
        Node* node = Node::create();
        node->setName(name);
        node->setContentSize(Size{720, 1280});
        parent->addChild(node, z);
        return node;
    }

    // Records "<name> <phase>" for every callback; claims when `claim` says so.
    EventListenerTouchOneByOne* listen(Node* node, bool claim, bool swallow = false)
    {
        auto* listener = EventListenerTouchOneByOne::create();
        // Copied into the callbacks, so recording a call does not depend on the node still being
        // there.
        const std::string name = node->getName();
        listener->onTouchBegan = [this, name, claim](Touch*, Event*) {
            calls.push_back(name + " began");
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + " ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { calls.push_back(name + " cancelled"); };
        listener->setSwallowTouches(swallow);
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // A recorder without a node that never claims, so it logs "began" only and leaves the touch
    // for the listeners after it.
    EventListenerTouchOneByOne* listenFixed(int priority, const std::string& name)
    {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, name](Touch*, Event*) {
            calls.push_back(name + " began");
            return false;
        };
        dispatcher().addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }

    Calls calls;
    engine::testing::TouchInjector input;
};

TEST_F(TouchDispatchTest, SwallowingClaimerHidesTheTouchFromListenersBelow)
{
    struct Case {
        bool swallow;
        Calls expected;
    };
    const Case cases[] = {
        // A dialog backdrop: the sea below never hears of the finger, nor does the ripple layer.
        {true, {"backdrop began", "backdrop moved", "backdrop ended"}},
        // A claimer that lets go: the sea may claim it too, and the ripple layer sees it all.
        {false,
         {"backdrop began", "sea began", "ripple began", "backdrop moved", "sea moved", "ripple moved",
          "backdrop ended", "sea ended", "ripple ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swallow ? "swallowing" : "not swallowing");
        Node* sea = addPanel(scene, 0, "sea");
        Node* backdrop = addPanel(scene, 10, "backdrop");
        listen(backdrop, true, c.swallow);
        listen(sea, true);
        // Registered on the sea's node, but as an all-at-once listener it hears each phase after
        // the one-by-one listeners have had theirs.
        auto* ripple = EventListenerTouchAllAtOnce::create();
        ripple->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) { calls.push_back("ripple began"); };
        ripple->onTouchesMoved = [this](const std::vector<Touch*>&, Event*) { calls.push_back("ripple moved"); };
        ripple->onTouchesEnded = [this](const std::vector<Touch*>&, Event*) { calls.push_back("ripple ended"); };
        dispatcher().addEventListenerWithSceneGraphPriority(ripple, sea);

        // One move step in the drag, so each phase shows up once per listener.
        input.drag({100, 100}, {200, 200}, 1);
        EXPECT_EQ(calls, c.expected);

        calls.clear();
        // The listeners go with their nodes, so the second case does not also hear those of the
        // first.
        scene->removeAllChildren();
    }
}

TEST_F(TouchDispatchTest, OnlyTheClaimerHearsMovesAndTheEnd)
{
    Node* back = addPanel(scene, 0, "back");
    Node* front = addPanel(scene, 1, "front");
    // Hears the touch first and refuses it, which passes it on to `back` and ends the front
    // listener's part: it gets no moves and no end.
    listen(front, false);
    auto* claimer = listen(back, true);

    Vec2 start, previous, location, delta;
    // Replaces the recording callback from listen(), which is why no "moved" entry is expected in
    // `calls`.
    claimer->onTouchMoved = [&](Touch* touch, Event*) {
        start = touch->getStartLocation();
        previous = touch->getPreviousLocation();
        location = touch->getLocation();
        delta = touch->getDelta();
    };
    claimer->onTouchEnded = [this](Touch*, Event*) { calls.push_back("back ended"); };

    input.down({10, 10});
    input.move({30, 15});
    input.move({50, 40});
    EXPECT_EQ(start, (Vec2{10, 10}));
    EXPECT_EQ(previous, (Vec2{30, 15}));
    EXPECT_EQ(location, (Vec2{50, 40}));
    // The delta covers the last move only: (50, 40) minus (30, 15). The start stays at the point
    // where the finger went down.
    EXPECT_EQ(delta, (Vec2{20, 25}));
    EXPECT_EQ(claimer->getClaimedTouches().size(), 1u);

    input.up({50, 40});
    EXPECT_EQ(calls, (Calls{"front began", "back began", "back ended"}));
    EXPECT_TRUE(claimer->getClaimedTouches().empty());
    // The dispatcher forgets the finger once it is up, so its id can be used for a new touch.
    EXPECT_EQ(dispatcher().getTouch(0), nullptr);

    // Moves and ends of a finger nobody put down are ignored.
    calls.clear();
    input.move({1, 1}, 7);
    input.up({1, 1}, 7);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TouchDispatchTest, FrontMostNodeHearsFirstThenFixedPrioritiesAroundTheSceneGraph)
{
    // Drawing order: behind, a1 (z -1 child, behind a), a, a2, b (same z as a, added later), b1.
    Node* a = addPanel(scene, 0, "a");
    Node* b = addPanel(scene, 0, "b");
    Node* behind = addPanel(scene, -1, "behind");
    Node* a1 = addPanel(a, -1, "a1");
    Node* a2 = addPanel(a, 2, "a2");
    Node* b1 = addPanel(b, 0, "b1");
    // Registered in a scrambled order on purpose.
    for (Node* node : {a1, behind, b1, a, a2, b}) listen(node, false);
    listenFixed(3, "fixed+3");
    listenFixed(-1, "fixed-1");
    listenFixed(1, "fixed+1");
    listenFixed(-5, "fixed-5");

    input.tap({5, 5});
    // Node listeners run in reverse drawing order. b shares a's z but was added later, so b's
    // branch comes first, and a1 with its negative z comes after its own parent. Negative fixed
    // priorities run before all nodes and positive ones after, each group from low to high.
    EXPECT_EQ(calls, (Calls{"fixed-5 began", "fixed-1 began", "b1 began", "b began", "a2 began", "a began",
                            "a1 began", "behind began", "fixed+1 began", "fixed+3 began"}));

    // Raising a above b brings its whole branch to the front.
    calls.clear();
    // Nothing is registered again here: the dispatcher has to notice the new z by itself and sort
    // anew.
    a->setLocalZOrder(5);
    input.tap({5, 5});
    EXPECT_EQ(calls, (Calls{"fixed-5 began", "fixed-1 began", "a2 began", "a began", "a1 began", "b1 began",
                            "b began", "behind began", "fixed+1 began", "fixed+3 began"}));
}

TEST_F(TouchDispatchTest, ListenersFollowTheirNodesLifecycle)
{
    // Built by hand because addPanel would put it into the scene at once, and the first tap needs
    // a node that is not running.
    Node* panel = Node::create();
    panel->setName("panel");
    panel->setContentSize(Size{720, 1280});
    auto* listener = listen(panel, true);

    // Not running yet: no events.
    input.tap({5, 5});
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(listener->isPaused());

    scene->addChild(panel);
    input.tap({5, 5});
    EXPECT_EQ(calls, (Calls{"panel began", "panel ended"}));

    // Taken off the stage without cleanup: asleep, and awake again when put back.
    calls.clear();
    // Holds the panel while no parent does.
    engine::RefPtr<Node> keep(panel);
    panel->removeFromParentAndCleanup(false);
    input.tap({5, 5});
    EXPECT_TRUE(calls.empty());
    scene->addChild(panel);
    input.tap({5, 5});
    EXPECT_EQ(calls, (Calls{"panel began", "panel ended"}));

    // Removed with cleanup: gone for good.
    calls.clear();
    panel->removeFromParent();
    // Removal with cleanup unregisters the listener instead of pausing it, so adding the panel
    // back does not revive it.
    EXPECT_FALSE(listener->isRegistered());
    scene->addChild(panel);
    input.tap({5, 5});
    EXPECT_TRUE(calls.empty());
}

TEST_F(TouchDispatchTest, HiddenNodesTakeNoNewTouchesButAClaimerKeepsItsFinger)
{
    Node* panel = addPanel(scene, 0, "panel");
    Node* button = addPanel(panel, 0, "button");
    Node* sea = addPanel(scene, -1, "sea");
    // The button claims and swallows, so the sea hears a tap only when the button was passed over.
    // That makes "sea began" the proof that hiding either the button or its parent is enough.
    listen(button, true, true);
    listen(sea, true);

    button->setVisible(false);
    input.tap({5, 5});
    button->setVisible(true);
    panel->setVisible(false);
    input.tap({5, 5});
    EXPECT_EQ(calls, (Calls{"sea began", "sea ended", "sea began", "sea ended"}));

    // A button that hides its panel when pressed still hears its release.
    calls.clear();
    panel->setVisible(true);
    input.down({5, 5});
    // Visibility counts when a finger goes down; later phases follow the claim, so the button can
    // finish what it started.
    panel->setVisible(false);
    input.up({5, 5});
    EXPECT_EQ(calls, (Calls{"button began", "button ended"}));
}

TEST_F(TouchDispatchTest, ListenersAddedOrRemovedDuringADispatch)
{
    Node* top = addPanel(scene, 2, "top");
    Node* middle = addPanel(scene, 1, "middle");
    Node* bottom = addPanel(scene, 0, "bottom");
    Node* late = addPanel(scene, 3, "late");
    listen(bottom, false);
    listen(middle, false);

    // The top listener removes itself and its node, removes the middle one, and adds a
    // listener in front of everything.
    auto* self = EventListenerTouchOneByOne::create();
    self->onTouchBegan = [&](Touch*, Event*) {
        calls.push_back("top began");
        // The listener removes itself while its own callback runs, so the dispatcher must hold on
        // to it until the callback returns.
        dispatcher().removeEventListener(self);
        // The middle listener has not had its turn yet and must be skipped, though it was
        // registered when the dispatch began.
        dispatcher().removeEventListenersForTarget(middle);
        top->removeFromParent();
        // `late` lies in front of everything, yet hears nothing of this touch; it takes part from
        // the next one.
        listen(late, false);
        // Claims without swallowing, so the bottom listener still gets its turn.
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(self, top);
    step(); // only the tree holds the nodes now, so removing `top` frees it inside its callback

    input.tap({5, 5});
    EXPECT_EQ(calls, (Calls{"top began", "bottom began"}));

    calls.clear();
    input.tap({5, 5});
    EXPECT_EQ(calls, (Calls{"late began", "bottom began"}));
}

TEST_F(TouchDispatchTest, TwoFingersAtOnce)
{
    // A button on the left half swallows its finger; the ripple background sees the rest.
    Node* background = addPanel(scene, 0, "background");
    Node* button = Node::create();
    button->setContentSize(Size{360, 1280});
    scene->addChild(button, 1);

    std::vector<int> buttonFingers;
    auto* buttonListener = EventListenerTouchOneByOne::create();
    buttonListener->setSwallowTouches(true);
    buttonListener->onTouchBegan = [&](Touch* touch, Event* event) {
        // The button is 360 wide, so finger 3 at x 100 is claimed, while 8 at 600 and 9 at 650 are
        // refused here and go on to the ripple.
        if (!engine::isTouchInside(event->getCurrentTarget(), touch)) return false;
        buttonFingers.push_back(touch->getId());
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(buttonListener, button);

    std::vector<std::vector<int>> began, moved, ended;
    // Keeps plain ids instead of Touch pointers, so the checks below do not read a touch whose
    // finger is already up.
    auto ids = [](const std::vector<Touch*>& touches) {
        std::vector<int> out;
        for (Touch* touch : touches) out.push_back(touch->getId());
        return out;
    };
    auto* ripple = EventListenerTouchAllAtOnce::create();
    ripple->onTouchesBegan = [&](const std::vector<Touch*>& t, Event*) { began.push_back(ids(t)); };
    ripple->onTouchesMoved = [&](const std::vector<Touch*>& t, Event*) { moved.push_back(ids(t)); };
    ripple->onTouchesEnded = [&](const std::vector<Touch*>& t, Event*) { ended.push_back(ids(t)); };
    dispatcher().addEventListenerWithSceneGraphPriority(ripple, background);

    dispatcher().handleTouchesBegin({3, 8}, {{100, 500}, {600, 500}});
    // Both fingers move in one call, but the ripple's list holds only finger 8: swallowed fingers
    // are filtered out one by one, not whole batches.
    dispatcher().handleTouchesMove({3, 8}, {{110, 500}, {610, 520}});
    dispatcher().handleTouchesBegin({9}, {{650, 100}});
    dispatcher().handleTouchesEnd({8}, {{610, 520}});
    // Finger 3 ends together with 9, and the ripple again gets only the one that was not
    // swallowed.
    dispatcher().handleTouchesEnd({3, 9}, {{110, 500}, {650, 100}});

    EXPECT_EQ(buttonFingers, (std::vector<int>{3}));
    EXPECT_EQ(began, (std::vector<std::vector<int>>{{8}, {9}}));
    EXPECT_EQ(moved, (std::vector<std::vector<int>>{{8}}));
    EXPECT_EQ(ended, (std::vector<std::vector<int>>{{8}, {9}}));
}

TEST_F(TouchDispatchTest, CancelAndALostEndReachTheClaimerAsCancelled)
{
    Node* panel = addPanel(scene, 0, "panel");
    listen(panel, true);

    input.down({5, 5});
    input.cancel();
    // The platform reports finger 0 down again without having ended it: the old one is
    // cancelled before the new one begins.
    input.down({5, 5});
    input.down({9, 9});
    input.up({9, 9});
    // Three downs give three "began" entries, and each is closed by exactly one "cancelled" or
    // "ended" before the next begins.
    EXPECT_EQ(calls, (Calls{"panel began", "panel cancelled", "panel began", "panel cancelled", "panel began",
                            "panel ended"}));
}

TEST_F(TouchDispatchTest, StopPropagationAndDisabledListenersAndDispatcher)
{
    Node* back = addPanel(scene, 0, "back");
    Node* middle = addPanel(scene, 1, "middle");
    Node* front = addPanel(scene, 2, "front");
    listen(back, false);
    // A disabled listener stays registered on its node and is passed over without holding the
    // touch back from `back`.
    listen(middle, false)->setEnabled(false);
    auto* frontListener = listen(front, false);

    input.tap({5, 5});
    EXPECT_EQ(calls, (Calls{"front began", "back began"}));

    calls.clear();
    frontListener->onTouchBegan = [this](Touch*, Event* event) {
        calls.push_back("front began");
        // Stops the touch for those behind even though the callback returns false, so stopping an
        // event is separate from claiming the finger.
        event->stopPropagation();
        return false;
    };
    input.tap({5, 5});
    EXPECT_EQ(calls, (Calls{"front began"}));

    calls.clear();
    // The front and back listeners are still enabled; the dispatcher's own switch silences them
    // both.
    dispatcher().setEnabled(false);
    input.tap({5, 5});
    EXPECT_TRUE(calls.empty());
}

TEST_F(TouchDispatchTest, FingersThatGoDownDuringATransitionAreIgnored)
{
    Scene* next = Scene::create();
    next->setName("next");
    listen(next, true);
    director->replaceScene(engine::TransitionFade::create(0.5f, next));
    // Makes the transition the running scene; `next` sits inside it and has not taken over yet.
    step();

    input.tap({5, 5});
    EXPECT_TRUE(calls.empty());

    // Half a second is 30 frames, and the switch to `next` takes one more; 40 leaves some room.
    step(40);
    ASSERT_EQ(director->getRunningScene(), next);
    input.tap({5, 5});
    // Exactly one pair: the tap made during the fade is not delivered late.
    EXPECT_EQ(calls, (Calls{"next began", "next ended"}));
}

TEST_F(TouchDispatchTest, ACloneWorksOnItsOwnNode)
{
    Node* left = addPanel(scene, 0, "left");
    Node* right = addPanel(scene, 1, "right");
    // The right panel now starts at x 360 and, with the higher z, lies in front where the two
    // overlap.
    right->setPositionX(360);

    std::vector<std::string> hits;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&](Touch* touch, Event* event) {
        // The node is taken from the event, not captured, which lets the clone run this same
        // callback for its own panel.
        if (!engine::isTouchInside(event->getCurrentTarget(), touch)) return false;
        hits.push_back(event->getCurrentTarget()->getName());
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, left);
    // The clone carries over the callback and the swallow setting but not the registration, so it
    // can be given a node of its own.
    auto* copy = listener->clone();
    EXPECT_FALSE(copy->isRegistered());
    EXPECT_TRUE(copy->isSwallowTouches());
    dispatcher().addEventListenerWithSceneGraphPriority(copy, right);

    input.tap({100, 5});
    // x 500 lies inside both panels; the right one is in front and swallows the tap, so "left" is
    // not recorded again.
    input.tap({500, 5});
    EXPECT_EQ(hits, (std::vector<std::string>{"left", "right"}));

    // One listener cannot sit on two nodes.
    dispatcher().addEventListenerWithSceneGraphPriority(listener, right);
    // The second registration is turned down and leaves the first as it was.
    EXPECT_EQ(listener->getSceneGraphNode(), left);
}
