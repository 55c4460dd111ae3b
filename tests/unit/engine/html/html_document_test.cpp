/*
 * Lays out small HTML pages in a 500 x 700 viewport and inspects the nodes they produce: labels
 * for text, sprites for pictures, draw nodes for bullets and underlines. The fixture creates a
 * page, adds it to the scene and lays it out; the helpers then turn the page's child labels into
 * plain records that can be looked up by their text. Positions are in page space, where y grows
 * upwards, so a smaller top means further down the page.
 */
#include "support/EngineTest.h"
#include "support/TempFolder.h"

#include "engine/html/HtmlDocument.h"
#include "engine/platform/Image.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using engine::DrawNode;
using engine::Label;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using engine::html::HtmlDocument;

namespace {

// Relative addresses are resolved against this: "terms.html" replaces the last segment and gives
// /policy/terms.html, while "/help" replaces the whole path.
constexpr const char* kBase = "http://127.0.0.1:8090/policy/privacy";
const Size kViewport{500, 700};

// A label the page drew, in page terms: its top-left corner, y going up from the page's foot.
struct Drawn {
    std::string text;
    float size;
    bool bold;
    float left, top, right;
};

// Looks at direct children and keeps their order, skipping sprites and draw nodes. The records are
// copies, so they stay valid when the page is laid out again, but they then describe the old
// layout.
std::vector<Drawn> labelsOf(const Node* page)
{
    std::vector<Drawn> out;
    for (Node* child : page->getChildren()) {
        const auto* label = dynamic_cast<const Label*>(child);
        if (!label) continue;
        const std::string& font = label->getTTFConfig().fontFilePath;
        // Bold is read from the font file's name. The label's position is taken as its top-left
        // corner, so the right edge is that x plus the content width.
        out.push_back({label->getString(), label->getTTFConfig().fontSize, font.find("-Bold") != std::string::npos,
                       label->getPositionX(), label->getPositionY(),
                       label->getPositionX() + label->getContentSize().width});
    }
    return out;
}

// Returns the first label whose whole text matches. A miss fails the test but still gives back an
// empty record, so the caller can carry on. The reference points into the list passed in, so with
// a temporary list it must be used within the same expression.
const Drawn& find(const std::vector<Drawn>& drawn, const std::string& text)
{
    for (const Drawn& d : drawn)
        if (d.text == text) return d;
    ADD_FAILURE() << "no label \"" << text << "\"";
    static const Drawn none{};
    return none;
}

// The centre of a label, where a finger would tap it, in page space.
Vec2 centreOf(const Drawn& d) { return Vec2{(d.left + d.right) / 2, d.top - 10}; }

} // namespace

class HtmlDocumentTest : public engine::testing::EngineTest {
protected:
    HtmlDocument* addPage(const std::string& html, HtmlDocument::PictureLoader loader = nullptr)
    {
        HtmlDocument* page = HtmlDocument::create(html, kBase, std::move(loader));
        scene->addChild(page);
        // Done here so that tests find the labels in place and the picture requests already made,
        // without stepping a frame.
        page->layout(kViewport);
        return page;
    }
};

TEST_F(HtmlDocumentTest, DrawsHeadingsParagraphsListsAndTablesAsTheirTagsSay)
{
    HtmlDocument* page = addPage("<html><head><title>Chính sách</title></head><body>"
                                 "<h1>Bảo mật</h1>"
                                 "<p>Chúng tôi tôn trọng quyền riêng tư của bạn và chỉ giữ những gì trò chơi cần.</p>"
                                 "<ul><li>Tên</li><li>Thiết bị</li></ul>"
                                 "<ol><li>Một</li><li>Hai</li></ol>"
                                 "<table><tr><td>a</td><td>bb</td></tr><tr><td>ccc</td><td>d</td></tr></table>"
                                 "<p>dòng<br>mới</p></body></html>");
    const std::vector<Drawn> drawn = labelsOf(page);
    for (const Drawn& d : drawn) EXPECT_NE(d.text, "Chính sách") << "the head is not drawn";
    EXPECT_EQ(page->getContentSize().width, kViewport.width);

    const Drawn& heading = find(drawn, "Bảo mật");
    EXPECT_TRUE(heading.bold);
    EXPECT_EQ(heading.size, 48) << "twice the body's text";
    for (const Drawn& d : drawn) EXPECT_LE(d.top, heading.top) << d.text << " is below the heading";

    // The paragraph wraps inside the body's margins, one label a line, its words in order.
    std::string paragraph;
    float lineTop = heading.top;
    for (const Drawn& d : drawn) {
        // Picks out the paragraph's lines: body size 24, at the left margin of 8, between the
        // heading and the first list item. List items start at 48, and the lines from the table
        // downwards lie below "Tên".
        if (d.size != 24 || d.left != 8 || d.top > heading.top || d.top < find(drawn, "Tên").top) continue;
        // 500 - 8 = 492 is the furthest right a line may reach.
        EXPECT_LE(d.right, kViewport.width - 8) << d.text;
        EXPECT_LT(d.top, lineTop) << d.text;
        lineTop = d.top;
        paragraph += (paragraph.empty() ? "" : " ") + d.text;
    }
    // Joining the lines with single spaces must give back the sentence, so wrapping has neither
    // lost, repeated nor reordered a word.
    EXPECT_EQ(paragraph, "Chúng tôi tôn trọng quyền riêng tư của bạn và chỉ giữ những gì trò chơi cần.");

    // List items are indented; a numbered list draws its numbers before them, a bulleted one
    // its bullets (shapes, not text).
    for (const char* item : {"Tên", "Thiết bị", "Một", "Hai"}) EXPECT_EQ(find(drawn, item).left, 48) << item;
    for (const auto& [number, item] : {std::pair{"1.", "Một"}, std::pair{"2.", "Hai"}}) {
        EXPECT_NEAR(find(drawn, number).top, find(drawn, item).top, 3) << "on the item's line";
        EXPECT_LT(find(drawn, number).right, find(drawn, item).left);
    }
    EXPECT_LT(find(drawn, "Thiết bị").top, find(drawn, "Tên").top);
    EXPECT_TRUE(std::any_of(page->getChildren().begin(), page->getChildren().end(),
                            [](Node* child) { return dynamic_cast<DrawNode*>(child) != nullptr; }));

    // Table cells line up in rows and columns.
    EXPECT_EQ(find(drawn, "a").top, find(drawn, "bb").top);
    EXPECT_EQ(find(drawn, "ccc").top, find(drawn, "d").top);
    EXPECT_LT(find(drawn, "ccc").top, find(drawn, "a").top);
    // The left edges agree although "a" and "ccc" differ in width: the wider cell sets where the
    // second column starts.
    EXPECT_EQ(find(drawn, "bb").left, find(drawn, "d").left);
    EXPECT_GT(find(drawn, "d").left, find(drawn, "ccc").right);

    EXPECT_LT(find(drawn, "mới").top, find(drawn, "dòng").top) << "a line break starts a new line";
}

TEST_F(HtmlDocumentTest, LinksAreFoundWhereTheyAreDrawnAndMadeAbsolute)
{
    HtmlDocument* page = addPage("<p><a href=\"/help\">one</a></p><p><a href=\"terms.html\">two</a></p>"
                                 "<p><a href=\"https://reefa.vn/x?y=1\">three</a></p><p><a href=\"#top\">four</a></p>"
                                 "<p>plain</p>");
    const std::vector<Drawn> drawn = labelsOf(page);
    const std::vector<std::pair<std::string, std::string>> cases{
        {"one", "http://127.0.0.1:8090/help"},
        {"two", "http://127.0.0.1:8090/policy/terms.html"},
        {"three", "https://reefa.vn/x?y=1"},
        {"four", ""}, // a place in this page
        {"plain", ""},
    };
    // Each point is taken from the label as drawn, so this checks the clickable area and the
    // resolved address together. An empty string means there is nothing to open.
    for (const auto& [text, url] : cases) EXPECT_EQ(page->linkAt(centreOf(find(drawn, text))), url) << text;
    // At x = 498, on the same line as the link but past its text: the rest of the paragraph's
    // width must not count as the link.
    EXPECT_EQ(page->linkAt(Vec2{kViewport.width - 2, find(drawn, "one").top - 10}), "") << "beside a link";

    // A link is underlined: a shape drawn right after its text.
    const auto& children = page->getChildren();
    const auto link = std::find_if(children.begin(), children.end(), [](Node* child) {
        const auto* label = dynamic_cast<const Label*>(child);
        return label && label->getString() == "one";
    });
    ASSERT_NE(link, children.end());
    // Checked before the next line reads the following child, which would not exist if the label
    // were the last.
    ASSERT_NE(link + 1, children.end());
    EXPECT_NE(dynamic_cast<DrawNode*>(*(link + 1)), nullptr);
}

TEST_F(HtmlDocumentTest, PicturesComeThroughTheLoaderAndMoveWhatIsBelowThem)
{
    engine::testing::TempFolder folder;
    const std::vector<std::uint8_t> pixels(40 * 60 * 4, 200);
    auto* picture = engine::createAutoreleased<engine::Image>();
    ASSERT_TRUE(picture->initWithRawData(pixels.data(), 40, 60));
    const std::string file = folder / "fish.png";
    // The loader answers with a file path, not with pixels, so a real picture has to be on disk.
    ASSERT_TRUE(picture->saveToFile(file));

    std::vector<std::pair<std::string, std::function<void(const std::string&)>>> asked;
    HtmlDocument* page = addPage("<p>trên</p><p><img src=\"fish.png\"><img src=\"fish.png\"><img src=\"/gone.png\"></p>"
                                 "<p>dưới</p>",
                                 [&asked](const std::string& url, std::function<void(const std::string&)> done) {
                                     // Nothing is loaded here: the address and the callback are
                                     // stored, and the test decides when, and in which order, each
                                     // picture arrives.
                                     asked.emplace_back(url, std::move(done));
                                 });
    int layouts = 0;
    // Set after the first layout, so the count starts at 0 and covers just the layouts caused by
    // arriving pictures.
    page->setOnLayout([&layouts] { ++layouts; });
    ASSERT_EQ(asked.size(), 2u) << "one request per address";
    EXPECT_EQ(asked[0].first, "http://127.0.0.1:8090/policy/fish.png");
    EXPECT_EQ(asked[1].first, "http://127.0.0.1:8090/gone.png");
    // Tops are measured from the page's foot and shift when the page grows. The distance from the
    // page's top can be compared before and after: height 300 and top 100 give 200.
    const auto belowFromTop = [page] { return page->getContentSize().height - find(labelsOf(page), "dưới").top; };
    const float belowBefore = belowFromTop();
    // Collected anew on each call, so sprites added by a later layout are found.
    const auto sprites = [page] {
        std::vector<Sprite*> found;
        for (Node* child : page->getChildren())
            if (auto* sprite = dynamic_cast<Sprite*>(child)) found.push_back(sprite);
        return found;
    };
    EXPECT_TRUE(sprites().empty());

    asked[1].second(""); // a picture that could not be had changes nothing
    EXPECT_EQ(layouts, 0);
    asked[0].second(file);
    // One answer serves both places that use the address, in a single layout.
    EXPECT_EQ(layouts, 1);
    ASSERT_EQ(sprites().size(), 2u) << "both places of the picture";
    for (Sprite* sprite : sprites()) {
        // Size times scale is the size on the page, which must be the picture's own 40 x 60
        // whatever the sprite's scale is.
        EXPECT_EQ(sprite->getContentSize().width * sprite->getScaleX(), 40);
        EXPECT_EQ(sprite->getContentSize().height * sprite->getScaleY(), 60);
        EXPECT_LE(sprite->getPositionY(), find(labelsOf(page), "trên").top - 28) << "below the line above";
        // The sprite's y is its top edge, so its foot lies 60 lower.
        EXPECT_LE(find(labelsOf(page), "dưới").top, sprite->getPositionY() - 60) << "above the line below";
    }
    EXPECT_GT(belowFromTop(), belowBefore);
    asked.clear(); // the loader's callbacks hold the page
}

TEST_F(HtmlDocumentTest, IsLaidOutAgainOnlyForANewViewport)
{
    std::string html = "<p>";
    for (int i = 0; i < 40; ++i) html += "chữ ";
    html += "</p>";
    HtmlDocument* page = addPage(html);
    // A copy of the child pointers. Comparing it later shows whether the very same nodes are still
    // there, which a comparison of their texts would not.
    const std::vector<Node*> before = page->getChildren();
    page->layout(kViewport);
    // Frames passing must not trigger a layout either.
    step(3);
    EXPECT_EQ(page->getChildren(), before) << "the same nodes: nothing laid out or drawn again";

    page->layout(Size{kViewport.width * 2, kViewport.height});
    // Doubling the width to 1000 fits more of the 40 words on a line, so fewer labels are needed.
    EXPECT_LT(labelsOf(page).size(), before.size()) << "wider lines, fewer of them";
    EXPECT_EQ(page->getContentSize().width, kViewport.width * 2);
}

TEST_F(HtmlDocumentTest, APageWiderThanItsViewportSaysHowWide)
{
    HtmlDocument* page = addPage("<table><tr><td style=\"width: 900px\">rộng</td></tr></table>");
    // The cell alone asks for 900 in a viewport of 500. The page reports the width it really
    // takes, including what surrounds the cell, where the pages that fit report the viewport's
    // width.
    EXPECT_GT(page->getContentSize().width, 900);
}
