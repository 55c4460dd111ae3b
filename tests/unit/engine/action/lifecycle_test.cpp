#include "support/EngineTest.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

#include <string>

using namespace engine;

namespace {

// A node that reports its destruction.
class Probe : public Node {
public:
    static Probe* create(bool* freed)
    {
        Probe* probe = createAutoreleased<Probe>();
        probe->_freed = freed;
        return probe;
    }

protected:
    ~Probe() override { *_freed = true; }

private:
    bool* _freed = nullptr;
};

// The smallest custom action, in the way game objects write them: it remembers where the target
// was, jolts it every frame, and puts it back when stopped.
class Jolt : public ActionInterval {
public:
    static Jolt* create(float duration, float strength) { return createAutoreleased<Jolt>(duration, strength); }
    bool init(float duration, float strength)
    {
        _strength = strength;
        return initWithDuration(duration);
    }
    void startWithTarget(Node* target) override
    {
        ActionInterval::startWithTarget(target);
        _home = target->getPosition();
        ++starts;
    }
    void update(float) override
    {
        _strength = -_strength;
        _target->setPosition(_home + Vec2{0, _strength});
    }
    void stop() override
    {
        _target->setPosition(_home);
        ++stops;
        ActionInterval::stop();
    }
    Jolt* clone() const override { return create(_duration, _strength); }
    Jolt* reverse() const override { return clone(); }

    int starts = 0, stops = 0;

private:
    float _strength = 0;
    Vec2 _home;
};

} // namespace

class ActionLifecycleTest : public engine::testing::EngineTest {};

TEST_F(ActionLifecycleTest, RemoveSelfFreesTheNodeByTheEndOfTheFrameAndSkipsTheRest)
{
    bool freed = false;
    Probe* fish = Probe::create(&freed);
    scene->addChild(fish);
    std::string calls;
    fish->runAction(Sequence::create(DelayTime::create(0.5f), Hide::create(), RemoveSelf::create(),
                                     CallFunc::create([&] { calls += "after"; })));
    step(29);
    EXPECT_FALSE(freed);
    step(1);
    EXPECT_TRUE(freed);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(calls, "");
    step(10);
}

TEST_F(ActionLifecycleTest, NodeRemovedWhileItsActionsRunIsStoppedAndFreedWithoutUseAfterFree)
{
    // A call on one node removes another whose action is stepped later in the same pass; a
    // third node is removed from outside between frames. Run under the sanitizer build.
    bool victimFreed = false, outsiderFreed = false;
    Probe* victim = Probe::create(&victimFreed);
    Probe* outsider = Probe::create(&outsiderFreed);
    Node* killer = Node::create();
    scene->addChild(killer);
    scene->addChild(victim);
    scene->addChild(outsider);
    killer->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([victim] { victim->removeFromParent(); })));
    int victimCalls = 0;
    victim->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.05f, Vec2{1, 0}),
                                                             CallFunc::create([&] { ++victimCalls; }))));
    outsider->runAction(EaseSineOut::create(MoveTo::create(1, Vec2{50, 50})));

    step(6);
    EXPECT_TRUE(victimFreed);
    EXPECT_EQ(victimCalls, 1) << "the victim's own call on frame 6 must not run after its removal";
    outsider->removeFromParent();
    EXPECT_TRUE(outsiderFreed);
    step(3);
}

TEST_F(ActionLifecycleTest, CustomIntervalActionStartsUpdatesAndStopsOnceInEveryWayItCanEnd)
{
    Node* room = Node::create();
    scene->addChild(room);
    room->setPosition(10, 20);

    // The test holds the actions to read their counts after the manager has let go of them.
    // Run to its end inside a sequence.
    RefPtr<Jolt> finished = Jolt::create(0.5f, 12);
    room->runAction(Sequence::create(DelayTime::create(1.0f / 3), finished.get()));
    step(21);
    EXPECT_EQ(finished->starts, 1);
    EXPECT_EQ(room->getPositionX(), 10);
    EXPECT_NEAR(std::abs(room->getPositionY() - 20), 12, 1e-4f);
    step(30);
    EXPECT_EQ(finished->stops, 1);
    EXPECT_EQ(room->getPosition(), (Vec2{10, 20}));

    // Stopped early with the node's other actions.
    RefPtr<Jolt> stopped = Jolt::create(5, 12);
    room->runAction(stopped);
    step(3);
    room->stopAllActions();
    EXPECT_EQ(stopped->stops, 1);
    EXPECT_EQ(room->getPosition(), (Vec2{10, 20}));

    // Cloned and reversed copies are independent actions that run the same way.
    RefPtr<Jolt> copy = stopped->clone();
    RefPtr<Jolt> back = stopped->reverse();
    room->runAction(Spawn::create(copy.get(), back.get()));
    step(400);
    EXPECT_EQ(copy->stops, 1);
    EXPECT_EQ(back->stops, 1);
    EXPECT_EQ(stopped->stops, 1);
    EXPECT_EQ(room->getPosition(), (Vec2{10, 20}));
}

TEST_F(ActionLifecycleTest, PausedTargetHoldsItsActionsAndResumesWhereItWas)
{
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2{30, 0}), CallFunc::create([&] { ++calls; })));
    step(15);
    node->pause();
    step(60);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3f);
    node->resume();
    step(14);
    EXPECT_EQ(calls, 0);
    step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
}
