#include "support/EngineTest.h"

#include "engine/scene/Node.h"

using engine::Node;
using engine::RefPtr;
using engine::Vec2;

class NodeTest : public engine::testing::EngineTest {};

TEST_F(NodeTest, EqualZKeepsInsertionOrder)
{
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    const auto& children = parent->getChildren();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], b);
    EXPECT_EQ(children[1], a);
    EXPECT_EQ(children[2], c);
}
