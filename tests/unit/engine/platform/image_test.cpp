#include "engine/platform/Image.h"

#include "engine/base/AutoreleasePool.h"
#include "PlatformTestSupport.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <gtest/gtest.h>

#include <cstdlib>

using engine::Bytes;
using engine::Image;
using namespace engine::testing;

namespace {

// 3 x 2 pixels, RGBA, each different, with partial and full transparency.
const Bytes kPixels = {
    255, 0,   0,   255, /**/ 0,  255, 0,  128, /**/ 0,  0,  255, 0,
    10,  20,  30,  40,  /**/ 50, 60,  70, 80,  /**/ 90, 100, 110, 255,
};

// Encodes pixels with SDL_image directly, so decoding is not checked against our own encoder.
std::string encodeWithSdl(const Bytes& rgba, int width, int height, bool jpeg)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_RGBA32);
    EXPECT_TRUE(surface) << SDL_GetError();
    TempFolder folder;
    std::string path = folder / "made.img";
    int result = jpeg ? IMG_SaveJPG(surface, path.c_str(), 95) : IMG_SavePNG(surface, path.c_str());
    EXPECT_EQ(result, 0) << SDL_GetError();
    SDL_FreeSurface(surface);
    return readFile(path);
}

const std::uint8_t* bytes(const std::string& text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

} // namespace

TEST(Image, DecodesPngFromBytesAndFilesWithExactPixelsAndAlpha)
{
    std::string png = encodeWithSdl(kPixels, 3, 2, false);
    TempFolder folder;
    writeFile(folder / "picture.png", png);

    Image fromBytes;
    ASSERT_TRUE(fromBytes.initWithImageData(bytes(png), png.size()));
    Image* fromFile = engine::createAutoreleased<Image>();
    ASSERT_TRUE(fromFile->initWithImageFile(folder / "picture.png"));

    for (const Image* image : std::initializer_list<const Image*>{&fromBytes, fromFile}) {
        EXPECT_EQ(image->getWidth(), 3);
        EXPECT_EQ(image->getHeight(), 2);
        EXPECT_EQ(image->getFormat(), Image::Format::Png);
        EXPECT_EQ(image->getData(), kPixels);
    }
    engine::AutoreleasePool::instance().clear();
}

TEST(Image, DecodesJpeg)
{
    const int size = 16;
    Bytes orange;
    for (int i = 0; i < size * size; ++i) orange.insert(orange.end(), {240, 120, 20, 255});
    std::string jpeg = encodeWithSdl(orange, size, size, true);

    Image image;
    ASSERT_TRUE(image.initWithImageData(bytes(jpeg), jpeg.size()));
    EXPECT_EQ(image.getFormat(), Image::Format::Jpeg);
    EXPECT_EQ(image.getWidth(), size);
    EXPECT_EQ(image.getHeight(), size);
    const Bytes& pixels = image.getData();
    ASSERT_EQ(pixels.size(), orange.size());
    for (std::size_t i = 0; i < pixels.size(); ++i)
        ASSERT_NEAR(pixels[i], orange[i], 6) << "byte " << i << " (lossy, but close)";
}

TEST(Image, DetectsTheFormatFromTheFirstBytes)
{
    struct Case {
        std::string bytes;
        Image::Format expected;
    };
    const Case cases[] = {
        {std::string("\x89PNG\r\n\x1a\n", 8), Image::Format::Png},
        {std::string("\x89PNG\r\n\x1a\nrest", 12), Image::Format::Png},
        {std::string("\xff\xd8\xff\xe0", 4), Image::Format::Jpeg},
        {std::string("\x89PNG\r\n", 6), Image::Format::Unknown},
        {"GIF89a", Image::Format::Unknown},
        {"", Image::Format::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(Image::detectFormat(bytes(c.bytes), c.bytes.size()), c.expected) << c.bytes;
    EXPECT_EQ(Image::detectFormat(nullptr, 8), Image::Format::Unknown);
}

TEST(Image, RefusesBytesThatAreNotADecodablePicture)
{
    std::string png = encodeWithSdl(kPixels, 3, 2, false);
    std::string noise;
    std::srand(7);
    for (int i = 0; i < 4096; ++i) noise += static_cast<char>(std::rand());
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "<html>not found</html>"},
        {"noise", noise},
        {"png signature then junk", png.substr(0, 8) + noise},
        {"truncated png", png.substr(0, png.size() / 2)},
        {"jpeg signature then junk", std::string("\xff\xd8\xff", 3) + noise},
        {"bmp", "BM" + noise},
    };
    for (const auto& [what, data] : cases) {
        LogCapture log;
        Image image;
        EXPECT_FALSE(image.initWithImageData(bytes(data), data.size())) << what;
        EXPECT_EQ(image.getWidth(), 0) << what;
        EXPECT_TRUE(image.getData().empty()) << what;
        EXPECT_EQ(log.lines().size(), 1u) << what;
    }
    LogCapture log;
    Image image;
    EXPECT_FALSE(image.initWithImageFile("/no/such/picture.png"));
}

// A small file can claim a picture whose pixels take gigabytes (a 261 KB PNG of 16384 x 16384
// took 2 GB and 11 s): the size is read from the header and checked before anything is decoded.
TEST(Image, PicturesLargerThan2048AreRefusedBeforeDecoding)
{
    struct Case {
        const char* what;
        int width;
        int height;
        bool jpeg;
        bool decodes;
    };
    const Case cases[] = {
        {"PNG at the limit", 2048, 2, false, true},
        {"PNG one pixel wider", 2049, 1, false, false},
        {"PNG one pixel taller", 1, 2049, false, false},
        {"JPEG at the limit", 2, 2048, true, true},
        {"JPEG one pixel wider", 2049, 8, true, false},
    };
    for (const Case& c : cases) {
        const std::string encoded =
            encodeWithSdl(Bytes(static_cast<std::size_t>(c.width) * c.height * 4, 200), c.width, c.height, c.jpeg);
        LogCapture log;
        Image image;
        EXPECT_EQ(image.initWithImageData(bytes(encoded), encoded.size()), c.decodes) << c.what;
        if (c.decodes) {
            EXPECT_EQ(image.getWidth(), c.width) << c.what;
            EXPECT_EQ(image.getHeight(), c.height) << c.what;
        } else {
            EXPECT_TRUE(image.getData().empty()) << c.what;
            EXPECT_EQ(log.countContaining("larger than 2048 x 2048"), 1u) << c.what;
        }
    }

    // Headers alone, claiming 16384 x 16384: refused for their size, not for the missing pixels.
    std::string png = encodeWithSdl(kPixels, 3, 2, false);
    png.replace(16, 8, std::string("\0\0\x40\0\0\0\x40\0", 8));
    const unsigned char progressiveJpeg[] = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x04, 'a',  'b',  0xff, 0xc2, 0x00,
                                             0x0b, 0x08, 0x40, 0x00, 0x40, 0x00, 0x01, 0x01, 0x11, 0x00};
    const std::string jpeg(reinterpret_cast<const char*>(progressiveJpeg), sizeof progressiveJpeg);
    for (const std::string& header : {png, jpeg}) {
        LogCapture log;
        Image image;
        EXPECT_FALSE(image.initWithImageData(bytes(header), header.size()));
        EXPECT_EQ(log.countContaining("16384 x 16384"), 1u) << (log.lines().empty() ? "" : log.lines()[0]);
    }
}

// SDL_image reads a PNG without noticing the end of the bytes: a chunk claiming more than is
// left had libpng skip stale data forever (a 103-byte avatar hung the picture thread; found by
// the picture fuzzer). A PNG whose chunks do not all fit, up to IEND, is refused unread.
TEST(Image, PngWhoseChunksRunPastTheEndIsRefusedWithoutHanging)
{
    const std::string png = encodeWithSdl(kPixels, 3, 2, false);
    const std::size_t afterHeader = 8 + 25; // the signature, then IHDR's length, type, 13 bytes and CRC
    const std::size_t iend = png.size() - 12;
    const std::string tooLong("\x01\x00\x00\x00tRNS\x80", 9); // claims 16 MB, holds 1 byte
    const std::pair<const char*, std::string> cases[] = {
        {"a chunk longer than the bytes left", png.substr(0, afterHeader) + tooLong + png.substr(afterHeader)},
        {"no IEND", png.substr(0, iend)},
        {"cut inside a chunk", png.substr(0, png.size() - 20)},
    };
    for (const auto& [what, data] : cases) {
        LogCapture log;
        Image image;
        EXPECT_FALSE(image.initWithImageData(bytes(data), data.size())) << what;
        EXPECT_EQ(log.countContaining("truncated"), 1u) << what;
    }
}

// SDL_image's general loader picks its decoder by looking at the bytes itself: a JPEG header
// it did not like sent this SVG to its SVG reader (found by the picture fuzzer, through a leak
// in that reader). Bytes that start as a PNG or a JPEG go to that decoder and no other.
TEST(Image, OnlyThePngAndJpegDecodersEverSeeTheBytes)
{
    // A frame header of 257 x 257 with no zero byte: SDL_image's SVG check reads up to the first.
    const unsigned char frameHeader[] = {0xff, 0xd8, 0xff, 0xc0, 0x01, 0x01, 0x08, 0x01, 0x01, 0x01, 0x01};
    const std::string svg = std::string(reinterpret_cast<const char*>(frameHeader), sizeof frameHeader) +
                            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
                            "<rect width=\"4\" height=\"4\" fill=\"red\"/></svg>";
    LogCapture log;
    Image image;
    EXPECT_FALSE(image.initWithImageData(bytes(svg), svg.size()));
    EXPECT_TRUE(image.getData().empty());
}

TEST(Image, SavesAsPngWithAlphaAtomically)
{
    std::string png = encodeWithSdl(kPixels, 3, 2, false);
    Image original;
    ASSERT_TRUE(original.initWithImageData(bytes(png), png.size()));

    TempFolder folder;
    std::string path = folder / "saved.png";
    writeFile(path, "an older picture");
    ASSERT_TRUE(original.saveToFile(path));
    EXPECT_EQ(folder.files(), std::vector<std::string>{"saved.png"});

    Image reread;
    ASSERT_TRUE(reread.initWithImageFile(path));
    EXPECT_EQ(reread.getFormat(), Image::Format::Png);
    EXPECT_EQ(reread.getWidth(), 3);
    EXPECT_EQ(reread.getData(), kPixels);

    LogCapture log;
    EXPECT_FALSE(Image().saveToFile(folder / "empty.png")) << "nothing to save";
    EXPECT_FALSE(original.saveToFile(folder / "missing/saved.png"));
    EXPECT_EQ(folder.files(), std::vector<std::string>{"saved.png"});
}
