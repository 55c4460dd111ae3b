/*
 * Checks text labels by the three things they expose: the sizes and lines they report, the pixels
 * of the textures they render, and the quads that a recording renderer collects when a scene or a
 * single label is drawn. Expected values come from independent measurements, such as the width of
 * a plain label, a picture drawn line by line with the font itself, or glyph metrics written into
 * a small font description. Labels report their layout as soon as they are created or changed, so
 * the tests can read sizes before drawing. Very long texts are checked for correct pieces and
 * bounded memory, and one is also drawn off screen and read back.
 */
#include "support/EngineTest.h"
#include "unit/engine/platform/PlatformTestSupport.h"
#include "support/RecordingRenderer.h"
#include "support/Screenshot.h"

#include "engine/scene/Label.h"
#include "engine/scene/TrueTypeFont.h"

#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

// An absolute system path, so the tests that use it need this font installed on the machine; the
// other two paths are relative.
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kCadena = "fonts/iciel Cadena.ttf";
const std::string kNhanNang = "fonts/UVNNhanNang_R.TTF";

class LabelTest : public EngineTest {
protected:
    // Builds a throwaway label with no width limit, so the result is the unwrapped width. Tests
    // use it to derive box widths from the real font instead of fixed numbers.
    static float widthOf(const std::string& text, const std::string& font, float size)
    {
        return Label::createWithTTF(text, font, size)->getContentSize().width;
    }

    // Rows of `texture` holding any pixel with alpha, top row first.
    static std::pair<int, int> inkedRows(Texture2D* texture)
    {
        // Both stay -1 when no pixel passes the test. The threshold of 64 leaves out the faintest
        // antialiased pixels, so a barely touched row does not count as inked.
        int first = -1, last = -1;
        const auto& pixels = texture->getPixels();
        for (int y = 0; y < texture->getPixelsHigh(); ++y)
            for (int x = 0; x < texture->getPixelsWide(); ++x)
                if (pixels[(static_cast<std::size_t>(y) * texture->getPixelsWide() + x) * 4 + 3] > 64) {
                    if (first < 0) first = y;
                    last = y;
                }
        return {first, last};
    }
};

TEST_F(LabelTest, OutlineGrowsTheContentSizeAndIsDrawnBeneathTheFill)
{
    for (const std::string& font : {kCadena, kDejaVu}) {
        SCOPED_TRACE(font);
        Label* plain = Label::createWithTTF("Il", font, 40);
        Label* outlined = Label::createWithTTF("Il", font, 40);
        outlined->setTextColor(Color4B{255, 255, 255, 255});
        outlined->enableOutline(Color4B{255, 0, 0, 255}, 3);

        // An outline of 3 adds 3 on each side, so both dimensions grow by 2 * 3 = 6.
        EXPECT_EQ(outlined->getContentSize().width, plain->getContentSize().width + 6);
        EXPECT_EQ(outlined->getContentSize().height, plain->getContentSize().height + 6);
        Texture2D* texture = outlined->getTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getContentSize(), outlined->getContentSize());

        // Along the middle row, the first inked pixel is outline red and the stroke of the "I"
        // behind it is white fill.
        const auto& px = texture->getPixels();
        const int row = texture->getPixelsHigh() / 2, width = texture->getPixelsWide();
        int x = 0;
        while (x < width && px[(row * width + x) * 4 + 3] < 250) ++x;
        // Stops the test if the scan ran off the row without finding an opaque pixel, and leaves
        // room for the 3 pixels of outline before the fill.
        ASSERT_LT(x + 3, width);
        const std::uint8_t* edge = &px[(row * width + x) * 4];
        EXPECT_GT(edge[0], 200);
        EXPECT_LT(edge[1], 60);
        while (x < width && px[(row * width + x) * 4 + 1] < 250) ++x; // to the white fill
        ASSERT_LT(x, width);
        // Green tells the two colours apart: the outline has 0 and the fill 255, so the scan above
        // passes over the red. Red must be high here as well for the pixel to be white.
        EXPECT_GT(px[(row * width + x) * 4 + 0], 250);

        // A size of 0 must take the outline's growth away again, not just hide its colour.
        outlined->enableOutline(Color4B::BLACK, 0);
        EXPECT_EQ(outlined->getContentSize(), plain->getContentSize());
    }
}

TEST_F(LabelTest, WrapsAtSpacesWithinTheWidthKeepingEveryCharacter)
{
    const std::string word = "thắng";
    const float two = widthOf(word + " " + word, kCadena, 30);
    const float three = widthOf(word + " " + word + " " + word, kCadena, 30);
    // The boxes below are three - 1 wide and are meant to hold two words but not three, which
    // makes sense only if the third word adds width.
    ASSERT_GT(three, two);

    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    const std::string w = word;
    // A width of 0 sets no limit, so only the newlines break the text. The space at which a line
    // wraps appears in neither line, while an empty line between two newlines is kept as "".
    const std::vector<Case> cases = {
        // Just under three words: a wrap inside words would fit five words on two lines.
        {w + " " + w + " " + w + " " + w + " " + w, three - 1, {w + " " + w, w + " " + w, w}},
        {w + " " + w + " " + w, three, {w + " " + w + " " + w}},
        {"Chúc mừng\nbạn", 0, {"Chúc mừng", "bạn"}},
        {w + "\n\n" + w, three, {w, "", w}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Label* label = Label::createWithTTF(c.text, kCadena, 30, Size{c.width, 0});
        EXPECT_EQ(label->getLines(), c.lines);
        // Without a box the width comes from the text, so there is no given number to compare
        // with.
        if (c.width > 0) {
            EXPECT_EQ(label->getContentSize().width, c.width);
        }
        const float lineSkip = label->getLineHeight();
        const float oneLine = Label::createWithTTF(w, kCadena, 30)->getContentSize().height;
        // Each line after the first adds one line skip, and one line has its full height. Three
        // lines, the empty one included, make 2 * lineSkip + oneLine.
        EXPECT_FLOAT_EQ(label->getContentSize().height, (c.lines.size() - 1) * lineSkip + oneLine);
    }

    // With a maximum line width instead of a box, the content is as wide as the widest line.
    Label* lines = Label::createWithTTF(TTFConfig{kCadena, 30}, w + " " + w + " " + w + " " + w, TextHAlignment::CENTER,
                                        three - 1);
    // Four words at three - 1 give two lines of two words, so the content is as wide as two words,
    // not as wide as the limit.
    EXPECT_EQ(lines->getStringNumLines(), 2);
    EXPECT_EQ(lines->getContentSize().width, two);
}

TEST_F(LabelTest, AWordLongerThanTheLineBreaksBetweenCharactersNotBytes)
{
    const std::string word = "đườngđườngđườngđường";
    // Half of the word's four repeats, so the whole cannot fit on one line and there is no space
    // to wrap at.
    const float box = widthOf("đườngđường", kDejaVu, 24);
    Label* label = Label::createWithTTF(word, kDejaVu, 24, Size{box, 0});
    ASSERT_GE(label->getStringNumLines(), 2);
    std::string joined;
    for (const std::string& line : label->getLines()) {
        // An empty line would slip through the next check, because line[0] of an empty string is
        // the terminating 0.
        ASSERT_FALSE(line.empty());
        // In UTF-8 the bytes after a character's first have the form 10xxxxxx. "đ" is C4 91: a
        // line starting at 91 would give 0x91 & 0xC0 = 0x80 and fail.
        EXPECT_NE(static_cast<unsigned char>(line[0]) & 0xC0, 0x80) << "a line starts inside a character";
        EXPECT_LE(widthOf(line, kDejaVu, 24), box);
        joined += line;
    }
    // The pieces are joined with nothing between them, so equality shows that breaking neither
    // dropped a character nor added a hyphen.
    EXPECT_EQ(joined, word);
}

TEST_F(LabelTest, VietnameseDiacriticsRenderAboveAndBelowTheLetter)
{
    for (const std::string& font : {kDejaVu, kNhanNang}) {
        SCOPED_TRACE(font);
        // Rows count downwards from the top: a smaller first row means ink higher up, and a larger
        // last row means ink lower down.
        const auto bare = inkedRows(Label::createWithTTF("E", font, 60)->getTexture());
        const auto marked = inkedRows(Label::createWithTTF("Ệ", font, 60)->getTexture());
        EXPECT_LT(marked.first, bare.first) << "no circumflex";
        EXPECT_GT(marked.second, bare.second) << "no dot below";
    }
}

TEST_F(LabelTest, StackedMarksRiseAboveTheLineWithoutPushingItsDescendersOut)
{
    // The font's ascent leaves no room for two marks over a capital: the first line's marks get
    // rows of their own above the text, and every line keeps its baseline (a shifted line lost
    // the tail of its "g" and the dot of its "ạ").
    for (const std::string& font : {kCadena, kNhanNang}) {
        SCOPED_TRACE(font);
        Texture2D* bare = Label::createWithTTF("ag", font, 30)->getTexture();
        Label* stacked = Label::createWithTTF("Ắg\nẮg", font, 30);
        Texture2D* texture = stacked->getTexture();
        // The extra rows belong to the texture alone; the content size does not include them, so
        // layout is not affected by the marks.
        EXPECT_GT(texture->getPixelsHigh(), static_cast<int>(stacked->getContentSize().height)) << "no room for the marks";
        // Measured from the bottom edge, because the two textures differ in height and row numbers
        // from the top could not be compared. Both texts have a "g" on their last line, so the
        // distance must be equal.
        EXPECT_EQ(texture->getPixelsHigh() - inkedRows(texture).second, bare->getPixelsHigh() - inkedRows(bare).second)
            << "the last line's descender moved";
    }
}

TEST_F(LabelTest, RendersAgainOnlyWhatChangedAndOnlyWhenDrawn)
{
    Label* changing = Label::createWithTTF("100", kCadena, 30);
    Label* other = Label::createWithTTF("200", kCadena, 30);
    // The texture's id serves as the mark of one rendering: an unchanged id means the texture was
    // kept, a new id means the text was rendered again.
    const std::uint64_t first = changing->getTexture()->getId();
    const std::uint64_t otherFirst = other->getTexture()->getId();

    // Setting the string it already has must not cause a new rendering.
    changing->setString("100");
    changing->setColor(Color3B::RED); // a tint, not a new rendering
    EXPECT_EQ(changing->getTexture()->getId(), first);

    const float before = changing->getContentSize().width;
    changing->setString("100000");
    EXPECT_GT(changing->getContentSize().width, before) << "layout follows at once";
    scene->addChild(changing);
    scene->addChild(other);
    RecordingRenderer renderer;
    renderer.drawFrame(*scene);
    // The batches come in the order the children were added, so index 0 is the changed label and
    // index 1 the untouched one.
    ASSERT_EQ(renderer.batches.size(), 2u);
    EXPECT_NE(renderer.batches[0].texture->getId(), first);
    EXPECT_EQ(renderer.batches[0].texture->getPixelsWide(), static_cast<int>(changing->getContentSize().width));
    EXPECT_EQ(renderer.batches[1].texture->getId(), otherFirst);

    // Unlike the tint above, the text colour is part of the rendered pixels, so changing it needs
    // a new texture.
    changing->setTextColor(Color4B{255, 255, 0, 255});
    EXPECT_NE(changing->getTexture()->getId(), renderer.batches[0].texture->getId());
}

TEST_F(LabelTest, FixedBoxPlacesTheTextByVerticalAlignment)
{
    struct Case {
        TextVAlignment align;
        float expectedBottom; // of the text, in a 300 x 200 box; -1 = centred
    };
    // An expectedBottom of -2 stands for text flush with the top of the box. It cannot be written
    // as a number here because it depends on the text's height, which is known only after drawing.
    for (Case c : {Case{TextVAlignment::BOTTOM, 0}, Case{TextVAlignment::TOP, -2}, Case{TextVAlignment::CENTER, -1}}) {
        Label* label = Label::createWithTTF("Số dư", kCadena, 30, Size{300, 200}, TextHAlignment::CENTER, c.align);
        label->setAnchorPoint(Vec2::ZERO);
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the comma in Size{300, 200} would split the macro's arguments.
        EXPECT_EQ(label->getContentSize(), (Size{300, 200}));
        RecordingRenderer renderer;
        // The label itself is drawn as the root, unmoved and with its anchor at zero, so vertex
        // positions can be read as positions inside the box.
        renderer.drawFrame(*label);
        ASSERT_EQ(renderer.batches.size(), 1u);
        const auto& v = renderer.batches[0].vertices; // tl, bl, tr, br
        // The texture rises above the text by the marks of "ố".
        const float height = v[0].position.y - v[1].position.y - TrueTypeFont::get(kCadena, 30)->inkAbove("Số dư");
        // For a text 39 high, TOP gives 200 - 39 = 161, CENTER gives floor(161 / 2) = 80 and
        // BOTTOM gives 0. Rounding down keeps centred text on whole pixels.
        const float expected = c.expectedBottom == -2 ? 200 - height : c.expectedBottom == -1 ? std::floor((200 - height) / 2) : 0;
        EXPECT_EQ(v[1].position.y, expected);
        // The quad spans the whole box and not just the text, so horizontal alignment happens
        // inside the texture.
        EXPECT_EQ(v[2].position.x - v[0].position.x, 300);
    }
}

TEST_F(LabelTest, SystemFontNamesFallBackToDejaVuAndFilesAreUsed)
{
    const Size dejaVu = Label::createWithTTF("Xin chào", kDejaVu, 26)->getContentSize();
    EXPECT_EQ(Label::createWithSystemFont("Xin chào", "Arial", 26)->getContentSize(), dejaVu);
    EXPECT_EQ(Label::createWithSystemFont("Xin chào", kCadena, 26)->getContentSize(),
              Label::createWithTTF("Xin chào", kCadena, 26)->getContentSize());
    // Starts at half the size, so matching the reference shows that setSystemFontSize lays the
    // text out again.
    Label* resized = Label::createWithSystemFont("Xin chào", "", 13);
    resized->setSystemFontSize(26);
    EXPECT_EQ(resized->getContentSize(), dejaVu);
}

TEST_F(LabelTest, MissingFontsLogOnceAndGiveEmptyLabels)
{
    LogCapture log;
    // The second round asks for the same missing fonts again, which is what shows that the message
    // is not repeated.
    for (int i = 0; i < 2; ++i) {
        Label* ttf = Label::createWithTTF("text", "fonts/no-such-font.ttf", 30);
        Label* bitmap = Label::createWithBMFont("fonts/no-such-font.fnt", "123");
        for (Label* label : {ttf, bitmap}) {
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getContentSize(), Size::ZERO);
            EXPECT_EQ(label->getTexture(), nullptr);
            label->setString("other");
            scene->addChild(label);
        }
    }
    // The counts are taken only after the string changes and the steps on the stage, so a message
    // repeated by any of those would be caught too.
    step(2);
    EXPECT_EQ(LogCapture::countContaining("no-such-font.ttf"), 1u);
    EXPECT_EQ(LogCapture::countContaining("no-such-font.fnt"), 1u);
}

// ---------------------------------------------------------------- texts too large for one texture

// The most memory this process has held so far, in megabytes.
long peakMegabytes()
{
    // Linux gives ru_maxrss in kilobytes. It is a high-water mark that does not fall when memory
    // is freed, so callers compare a value taken before the work with one taken after.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// `phrase` over and over, at least `bytes` long.
std::string repeated(const std::string& phrase, std::size_t bytes)
{
    // Whole phrases are appended, so no character is cut in half and the result may run past the
    // request: a 5-byte phrase with 12 bytes asked for gives 15. An empty phrase would never end
    // the loop.
    std::string text;
    while (text.size() < bytes) text += phrase;
    return text;
}

TEST_F(LabelTest, ABigTextIsDrawnInPiecesThatTogetherMakeItsWholePicture)
{
    // Centred lines crossing the first column's right edge, more of them than one piece holds.
    const std::string line = "Mỗi tài khoản được đổi năm thẻ mỗi ngày, thẻ về hộp thư";
    std::string text = line;
    for (int i = 1; i < 60; ++i) text += "\n" + line;
    const float box = 3000;
    Label* label = Label::createWithTTF(text, kCadena, 40, Size{box, 0}, TextHAlignment::CENTER);
    label->setAnchorPoint(Vec2::ZERO);
    label->setScale(0.2f); // all of it on screen
    scene->addChild(label);
    RecordingRenderer renderer;
    renderer.drawFrame(*scene);

    // The same picture as one texture would hold it.
    const std::shared_ptr<TrueTypeFont> font = TrueTypeFont::get(kCadena, 40);
    const int headroom = font->inkAbove(line);
    const int lineLeft = static_cast<int>(std::floor((box - static_cast<float>(font->measure(line))) / 2));
    ASSERT_LT(lineLeft, Label::kPieceSize);
    ASSERT_GT(lineLeft + font->measure(line), Label::kPieceSize) << "the lines cross into the second column";
    TrueTypeFont::Bitmap whole;
    whole.width = static_cast<int>(box);
    // Sixty lines make 59 skips plus the full height of the last one, with the rows for the first
    // line's marks on top.
    whole.height = 59 * font->getLineSkip() + font->getHeight() + headroom;
    ASSERT_GT(whole.height, Label::kPieceSize);
    whole.rgba.assign(static_cast<std::size_t>(whole.width) * whole.height * 4, 0);
    for (int i = 0; i < 60; ++i)
        font->drawLine(line, Color4B::WHITE, 0, Color4B::BLACK, whole, lineLeft, headroom + i * font->getLineSkip());
    const RefPtr<Texture2D> expected = Texture2D::createWithRGBA(whole.rgba.data(), whole.width, whole.height);

    // Row by row, left to right; each piece is its part of the picture, in its place.
    ASSERT_EQ(renderer.batches.size(), 4u);
    const float scale = label->getScale();
    for (int piece = 0; piece < 4; ++piece) {
        SCOPED_TRACE(piece);
        // Two columns, counted row by row: piece 1 is the right one of the upper row, piece 2 the
        // left one of the lower row.
        const int left = piece % 2 * Label::kPieceSize, top = piece / 2 * Label::kPieceSize;
        const Texture2D* texture = renderer.batches[piece].texture;
        // Pieces in the last column and the last row hold only what remains of the picture, so
        // they are smaller.
        ASSERT_EQ(texture->getPixelsWide(), std::min(Label::kPieceSize, whole.width - left));
        ASSERT_EQ(texture->getPixelsHigh(), std::min(Label::kPieceSize, whole.height - top));
        const Vertex& topLeft = renderer.batches[piece].vertices[0];
        EXPECT_FLOAT_EQ(topLeft.position.x, static_cast<float>(left) * scale);
        // World y points up while picture rows go down, so a piece's top is subtracted from the
        // picture's top. The marks' rows lie above the content box, which is why headroom is
        // added.
        const float pictureTop = label->getContentSize().height + static_cast<float>(headroom);
        EXPECT_NEAR(topLeft.position.y, (pictureTop - static_cast<float>(top)) * scale, 1e-3);
        long differing = 0;
        for (int y = 0; y < texture->getPixelsHigh(); ++y)
            for (int x = 0; x < texture->getPixelsWide(); ++x) {
                // Only the alpha byte is compared, at the same pixel in the piece and in the whole
                // picture. Differences are counted and checked once, so a mismatch does not report
                // thousands of failures.
                const std::size_t at = (static_cast<std::size_t>(y) * texture->getPixelsWide() + x) * 4 + 3;
                const std::size_t there = (static_cast<std::size_t>(top + y) * whole.width + left + x) * 4 + 3;
                differing += texture->getPixels()[at] != expected->getPixels()[there];
            }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(LabelTest, AOneMegabyteLineHoldsOnlyThePiecesOnScreenWhereverItScrolls)
{
    // Must be read before the text is built, so that the text and its layout count towards the
    // growth checked at the end.
    const long peakBefore = peakMegabytes();
    const std::string news = repeated("Bắn cá đổi thưởng, nạp thẻ nhận quà mỗi ngày! ", 1 << 20);
    Label* label = Label::createWithTTF(news, kCadena, 25);
    // With the anchor on the left edge, a position of -shown puts the point `shown` along the line
    // at the left edge of the screen.
    label->setAnchorPoint({0, 0.5f});
    scene->addChild(label);
    const float width = label->getContentSize().width;
    ASSERT_GT(width, 1000 * Label::kPieceSize) << "laid out whole";

    const float screen = director->getVisibleSize().width;
    // The start, a point well inside, and half a screen before the end, where the right half of
    // the screen stays empty.
    for (const float shown : {0.f, 0.37f * width, width - screen / 2}) {
        SCOPED_TRACE(shown);
        label->setPosition(-shown, 640);
        RecordingRenderer renderer;
        renderer.drawFrame(*scene);
        // At most two pieces meet the screen's width; together they cover what it shows of the text.
        ASSERT_GE(renderer.batches.size(), 1u);
        ASSERT_LE(renderer.batches.size(), 2u);
        float covered = 0;
        for (const auto& batch : renderer.batches) {
            EXPECT_LE(batch.texture->getPixelsWide(), Label::kPieceSize);
            // Pieces usually reach past the screen, so each is cut to it before its width is
            // added.
            const float left = std::max(batch.vertices[0].position.x, 0.f);
            const float right = std::min(batch.vertices[2].position.x, screen);
            covered += right - left;
            // A piece far along the line shows its own stretch of text, not nothing.
            EXPECT_NE(std::count_if(batch.texture->getPixels().begin(), batch.texture->getPixels().end(),
                                    [](std::uint8_t byte) { return byte > 0; }),
                      0);
        }
        // At the last position width - shown is half a screen, so only that much can be covered. A
        // gap or an overlap between two pieces would change the sum.
        EXPECT_FLOAT_EQ(covered, std::min(screen, width - shown));
    }
    // Pictures of the whole line took gigabytes (3.8 GB here). What is left of the growth is the
    // text, its runs and two pieces, and under AddressSanitizer the 256 MB of freed memory it
    // holds back.
    EXPECT_LT(peakMegabytes() - peakBefore, 512);
}

// The largest texture of a GPU is some thousands of pixels a side (16384 for Mesa's llvmpipe);
// a line forty thousand pixels long is past any of them.
class LabelOnGpuTest : public OffscreenTest {
protected:
    // The pixel loop in the test below counts on this size: 256 * 64 pixels.
    LabelOnGpuTest() : OffscreenTest(Size{256, 64}, Size{256, 64}) {}
};

TEST_F(LabelOnGpuTest, ALineLongerThanTheLargestTextureIsDrawn)
{
    Label* label = Label::createWithTTF(repeated("Reefa bắn cá ", 4000), kCadena, 25);
    ASSERT_GT(label->getContentSize().width, 40000);
    label->setAnchorPoint({0, 0.5f});
    // The frame shows the stretch from 36000 to 36256 along the line, still inside the text, whose
    // width was just checked to be over 40000. A y of 32 centres it in the 64 rows.
    label->setPosition(-36000, 32);
    scene->addChild(label);
    const RefPtr<Image> frame = capture();
    long inked = 0;
    // Looks at the first of each pixel's four bytes. More than 256 * 64 / 50 = 327 pixels, about
    // 2% of the frame, must be bright.
    for (std::size_t i = 0; i < static_cast<std::size_t>(256 * 64); ++i) inked += frame->getData()[i * 4] > 128;
    EXPECT_GT(inked, 256 * 64 / 50) << "the text far along the line is on screen";
}

// ---------------------------------------------------------------- bitmap fonts

class BitmapLabelTest : public LabelTest {
protected:
    void SetUp() override
    {
        LabelTest::SetUp();
        // The font description names its page as plain "digits.png", so the picture is put beside
        // it in the same folder.
        std::filesystem::copy_file(std::string(REEFA_SOURCE_ROOT) + "/fonts/canon_coin.png", folder / "digits.png");
        // Three glyphs with offsets of both signs and kerning pairs that pull and push.
        writeFile(folder / "digits.fnt",
                  "info face=\"Test\" size=32 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0 spacing=1,1\n"
                  "common lineHeight=40 base=30 scaleW=256 scaleH=128 pages=1 packed=0\n"
                  "page id=0 file=\"digits.png\"\n"
                  "chars count=4\n"
                  "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=30 xadvance=10 page=0 chnl=15\n"
                  "char id=49 x=64 y=2 width=21 height=37 xoffset=-4 yoffset=2 xadvance=20 page=0 chnl=15 letter=\"1\"\n"
                  "char id=50 x=87 y=2 width=32 height=38 xoffset=3 yoffset=1 xadvance=30 page=0 chnl=15\n"
                  "char id=65 x=2 y=42 width=30 height=37 xoffset=0 yoffset=5 xadvance=28 page=0 chnl=15\n"
                  "kernings count=2\n"
                  "kerning first=49 second=50 amount=-3\n"
                  "kerning first=50 second=65 amount=2\n");
    }

    TempFolder folder;
};

TEST_F(BitmapLabelTest, WidthIsTheSumOfAdvancesAndKerningAndQuadsFollowTheOffsets)
{
    Label* label = Label::createWithBMFont(folder / "digits.fnt", "12A");
    ASSERT_NE(label, nullptr);
    // The advances 20, 30 and 28 with kerning -3 and +2 make 77; the height is one lineHeight of
    // 40. Offsets do not count: the "1" begins 4 to the left of the box without widening it.
    EXPECT_EQ(label->getContentSize(), (Size{20 - 3 + 30 + 2 + 28, 40}));
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(100, 50);
    scene->addChild(label);

    RecordingRenderer renderer;
    renderer.drawFrame(*scene);
    ASSERT_EQ(renderer.batches.size(), 1u) << "one draw call for the label";
    const auto& v = renderer.batches[0].vertices;
    // Four vertices for each of the three glyphs.
    ASSERT_EQ(v.size(), 12u);
    // Positions are relative to the label's lower-left corner with y up; texture coordinates are
    // atlas pixels over 256 x 128, with v counted from the top.
    struct Expected {
        float left, top, width, height, u0, v0, u1, v1;
    };
    // Pen x: 0, then 20 - 3 = 17, then 17 + 30 + 2 = 49; line top at y 40.
    const Expected glyphs[] = {
        {0 - 4, 40 - 2, 21, 37, 64 / 256.f, 2 / 128.f, 85 / 256.f, 39 / 128.f},
        {17 + 3, 40 - 1, 32, 38, 87 / 256.f, 2 / 128.f, 119 / 256.f, 40 / 128.f},
        {49 + 0, 40 - 5, 30, 37, 2 / 256.f, 42 / 128.f, 32 / 256.f, 79 / 128.f},
    };
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        // A quad's corners are stored as top left, bottom left, top right, bottom right, so the
        // first and the fourth describe it fully. For the "2" they are (120, 89) and (152, 51).
        const Vertex& tl = v[g * 4];
        const Vertex& br = v[g * 4 + 3];
        const Expected& e = glyphs[g];
        EXPECT_EQ(tl.position, (Vec2{100 + e.left, 50 + e.top}));
        EXPECT_EQ(br.position, (Vec2{100 + e.left + e.width, 50 + e.top - e.height}));
        EXPECT_FLOAT_EQ(tl.u, e.u0);
        EXPECT_FLOAT_EQ(tl.v, e.v0);
        EXPECT_FLOAT_EQ(br.u, e.u1);
        EXPECT_FLOAT_EQ(br.v, e.v1);
    }
}

TEST_F(BitmapLabelTest, LinesWrapAtTheMaximumWidthAndAlign)
{
    // "11 2": 20 + 20 + 10 + 30 = 80 wide on one line; at 60 the "2" goes to a second line.
    Label* label = Label::createWithBMFont(folder / "digits.fnt", "11 2", TextHAlignment::RIGHT, 60);
    EXPECT_EQ(label->getLines(), (std::vector<std::string>{"11", "2"}));
    // The width is that of the widest line, "11" with 20 + 20 = 40, and not the limit of 60; two
    // lines of 40 make the height 80.
    EXPECT_EQ(label->getContentSize(), (Size{40, 80}));
    label->setAnchorPoint(Vec2::ZERO);
    RecordingRenderer renderer;
    renderer.drawFrame(*label);
    ASSERT_EQ(renderer.batches.size(), 1u);
    // The two "1"s take vertices 0 to 7 and the space adds no quad, so the "2" starts at 8.
    const Vertex& twoTopLeft = renderer.batches[0].vertices[8];
    // The line is 30 wide in a content width of 40, so it starts at 10, and the glyph's offset
    // moves it to 13. The second line's top is at 40, less the offset of 1.
    EXPECT_EQ(twoTopLeft.position, (Vec2{40 - 30 + 3, 40 - 1})) << "right-aligned on the second line";
}

TEST_F(BitmapLabelTest, TheGameCoinFontMeasuresItsPayoutText)
{
    Label* coin = Label::createWithBMFont("fonts/canon_coin.fnt", "+1000");
    // "+" advances 28, "1" 20 and each "0" 31, which makes 141.
    EXPECT_EQ(coin->getContentSize(), (Size{28 + 20 + 31 * 3, 49}));
    EXPECT_EQ(coin->getLineHeight(), 49);
    coin->setString("+");
    EXPECT_EQ(coin->getContentSize(), (Size{28, 49}));
}

} // namespace
} // namespace engine::testing
