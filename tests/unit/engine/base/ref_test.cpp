/*
 * Follows reference counts between the autorelease pool, RefPtr and the end of a frame. A created
 * node starts with one reference held by the pool, a RefPtr adds its own, and step() ends the
 * frame, which drops the pool's.
 */
#include "support/EngineTest.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

using engine::Node;
using engine::Ref;
using engine::RefPtr;

class RefTest : public engine::testing::EngineTest {};

TEST_F(RefTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrameUnlessRetained)
{
    const long before = Ref::liveCount();
    Node* dropped = Node::create();
    RefPtr<Node> kept = Node::create();
    EXPECT_EQ(dropped->getReferenceCount(), 1u);
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    step();
    // `dropped` had only the pool's reference, so it now dangles and must not be read.
    EXPECT_EQ(Ref::liveCount(), before + 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept = nullptr;
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(RefTest, RefPtrCopiesMovesAndResets)
{
    RefPtr<Node> a = Node::create();
    {
        RefPtr<Node> b = a;
        EXPECT_EQ(a->getReferenceCount(), 3u); // pool + a + b
        RefPtr<Node> c = std::move(b);
        EXPECT_FALSE(b);
        // Moving hands over b's reference, so the count does not rise to 4.
        EXPECT_EQ(a->getReferenceCount(), 3u);
        c = c; // self-assignment keeps the object
        EXPECT_EQ(a->getReferenceCount(), 3u);
    }
    EXPECT_EQ(a->getReferenceCount(), 2u);
}
