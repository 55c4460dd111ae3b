// The modal stack over a bare scene: the shield shows while something over it is open or the
// scene holds it, and at the z-order of the hold; the back key closes the topmost only; a node
// is on the stack once; and what has left the scene is forgotten.

#include "ui/ModalStack.h"

#include "engine/scene/Node.h"
#include "engine/ui/ImageView.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

constexpr int kRestZ = 10;

class ModalStackTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        modals.build(scene, kRestZ);
    }
    void TearDown() override
    {
        // Lets go of what is still open before the leak check.
        modals = ModalStack();
        EngineTest::TearDown();
    }

    // A node in the scene for the stack to hold.
    Node* addNode()
    {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }

    // Opens `node`; its back action notes `name` and closes it, as a panel's back strip does.
    void open(Node* node, ModalStack::Backdrop backdrop, const std::string& name)
    {
        modals.push(node, backdrop, [this, node, name] {
            backs.push_back(name);
            modals.remove(node);
        });
    }

    bool shieldShown() const { return modals.getShield()->isVisible(); }
    int shieldZ() const { return modals.getShield()->getLocalZOrder(); }

    ModalStack modals;
    std::vector<std::string> backs;
};

TEST_F(ModalStackTest, TheShieldShowsWhileSomethingOverItIsOpenAndNotUnderOwnBackdrops)
{
    EXPECT_FALSE(shieldShown());
    EXPECT_EQ(shieldZ(), kRestZ);
    Node* panel = addNode();
    Node* card = addNode();
    open(panel, ModalStack::Backdrop::kShield, "panel");
    EXPECT_TRUE(shieldShown());
    open(card, ModalStack::Backdrop::kOwn, "card");
    EXPECT_TRUE(shieldShown());
    modals.remove(panel);
    EXPECT_FALSE(shieldShown()) << "the card over its own backdrop does not need it";
    EXPECT_TRUE(modals.isOpen(card));
    modals.remove(card);
    EXPECT_TRUE(modals.empty());
    modals.remove(card);
    EXPECT_TRUE(modals.empty()) << "removing what is not open changes nothing";
}

TEST_F(ModalStackTest, TheBackKeyClosesTheTopmostOnlyAndSaysWhenNothingIsOpen)
{
    Node* settings = addNode();
    Node* card = addNode();
    Node* plain = addNode();
    open(settings, ModalStack::Backdrop::kShield, "settings");
    open(card, ModalStack::Backdrop::kOwn, "card");
    modals.push(plain, ModalStack::Backdrop::kOwn, {});
    EXPECT_EQ(modals.topmost(), plain);

    EXPECT_TRUE(modals.closeTopmost());
    EXPECT_TRUE(backs.empty()) << "without a back action the entry is only taken off";
    EXPECT_EQ(modals.topmost(), card);
    EXPECT_TRUE(modals.closeTopmost());
    EXPECT_EQ(backs, std::vector<std::string>{"card"});
    EXPECT_EQ(modals.topmost(), settings);
    EXPECT_TRUE(shieldShown());
    EXPECT_TRUE(modals.closeTopmost());
    EXPECT_EQ(backs, (std::vector<std::string>{"card", "settings"}));
    EXPECT_FALSE(shieldShown());
    EXPECT_FALSE(modals.closeTopmost()) << "nothing open: the scene decides";
    EXPECT_EQ(backs.size(), 2u);
}

TEST_F(ModalStackTest, ANodeOpenedAgainMovesToTheTopInsteadOfStackingTwice)
{
    Node* first = addNode();
    Node* second = addNode();
    open(first, ModalStack::Backdrop::kShield, "first");
    open(second, ModalStack::Backdrop::kShield, "second");
    open(first, ModalStack::Backdrop::kShield, "first");
    EXPECT_EQ(modals.topmost(), first);
    modals.closeTopmost();
    EXPECT_EQ(modals.topmost(), second) << "one entry for the first, gone with it";
    modals.closeTopmost();
    EXPECT_TRUE(modals.empty());
    EXPECT_EQ(backs, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ModalStackTest, AHoldKeepsTheShieldAtItsPlaceWhateverOpensOrClosesUntilReleased)
{
    Node* panel = addNode();
    modals.hold(23);
    EXPECT_TRUE(shieldShown());
    EXPECT_EQ(shieldZ(), 23);
    open(panel, ModalStack::Backdrop::kShield, "panel");
    modals.remove(panel);
    EXPECT_TRUE(shieldShown()) << "held";
    EXPECT_EQ(shieldZ(), 23);
    modals.release();
    EXPECT_FALSE(shieldShown());
    EXPECT_EQ(shieldZ(), kRestZ);

    // Released under an open panel, the shield stays for the panel, back in its place.
    open(panel, ModalStack::Backdrop::kShield, "panel");
    modals.hold(6);
    modals.release();
    EXPECT_TRUE(shieldShown());
    EXPECT_EQ(shieldZ(), kRestZ);

    // Dropped, it goes at once over whatever is open, and the hold with it.
    modals.hold(23);
    modals.dropShield();
    EXPECT_FALSE(shieldShown());
    EXPECT_TRUE(modals.isOpen(panel));
}

TEST_F(ModalStackTest, WhatHasLeftTheSceneIsForgotten)
{
    Node* board = addNode();
    Node* under = addNode();
    open(under, ModalStack::Backdrop::kOwn, "under");
    open(board, ModalStack::Backdrop::kShield, "board");
    board->removeFromParent();
    EXPECT_FALSE(modals.isOpen(board));
    EXPECT_EQ(modals.topmost(), under);
    EXPECT_TRUE(modals.closeTopmost());
    EXPECT_EQ(backs, std::vector<std::string>{"under"}) << "the back key passes over what is gone";
    EXPECT_FALSE(shieldShown());
}

} // namespace
} // namespace engine::testing
