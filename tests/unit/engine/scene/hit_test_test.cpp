#include "support/EngineTest.h"

#include "engine/event/Touch.h"
#include "engine/scene/HitTest.h"
#include "engine/scene/Node.h"

using engine::Node;
using engine::Size;
using engine::Touch;
using engine::Vec2;

class HitTestTest : public engine::testing::EngineTest {};

TEST_F(HitTestTest, RotatedAndScaledNodesHitInTheirOwnSpace)
{
    // A 100 x 40 button centred on (300, 600) in a parent moved by (100, 0), doubled and turned a
    // quarter clockwise: on screen it stands 80 wide and 200 high, over x 360..440, y 500..700.
    Node* parent = Node::create();
    parent->setPosition(100, 0);
    scene->addChild(parent);
    Node* button = Node::create();
    button->setContentSize(Size{100, 40});
    button->setAnchorPoint(Vec2{0.5f, 0.5f});
    button->setPosition(300, 600);
    button->setRotation(90);
    button->setScale(2);
    parent->addChild(button);

    struct Case {
        Vec2 point;
        bool inside;
    };
    const Case cases[] = {
        {{400, 600}, true},  // centre
        {{361, 501}, true},  // just inside one corner
        {{439, 699}, true},  // just inside the opposite corner
        {{400, 690}, true},  // reached only through the rotation
        {{359, 501}, false}, // just left of the corner
        {{361, 499}, false}, // just below it
        {{480, 600}, false}, // inside the box as it would be without the rotation
        {{300, 600}, false}, // the centre, had the parent's offset been forgotten
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
        EXPECT_EQ(engine::isPointInside(button, c.point), c.inside);
        EXPECT_EQ(engine::isTouchInside(button, Touch::create(1, c.point)), c.inside);
    }
    EXPECT_FALSE(engine::isTouchInside(button, nullptr));
}

TEST_F(HitTestTest, ANodeSquashedFlatHoldsNoPointUntilItOpensAgain)
{
    // A closed drop-down: the list is scaled to (1, 0); its rows must not catch fingers, least
    // of all at the screen's lower-left corner, where an unchanged point would land in them.
    Node* list = Node::create();
    list->setPosition(200, 700);
    list->setScaleY(0);
    scene->addChild(list);
    Node* row = Node::create();
    row->setContentSize(Size{300, 60});
    row->setPosition(0, -60);
    list->addChild(row);

    for (Vec2 point : {Vec2{10, 10}, Vec2{250, 700}, Vec2{250, 670}}) {
        SCOPED_TRACE(testing::Message() << "(" << point.x << ", " << point.y << ")");
        EXPECT_FALSE(engine::isPointInside(row, point));
    }
    list->setScaleY(1);
    EXPECT_TRUE(engine::isPointInside(row, Vec2{250, 670}));
    EXPECT_FALSE(engine::isPointInside(row, Vec2{10, 10}));
}
