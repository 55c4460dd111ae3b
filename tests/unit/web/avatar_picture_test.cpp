// What of a chosen avatar file may leave the device: a picture within the caps, encoded again,
// and only answers that name a web address.

#include "web/AvatarPicture.h"

#include "web/CrossPromotion.h"

#include "engine/platform/Image.h"
#include "unit/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

using engine::Image;

namespace {

// Builds a patterned, fully opaque picture and returns its file bytes. The casts wrap at 256, so
// pixel 40 has red 280 - 256 = 24 and green 120. Opacity matters for the JPEG case, because that
// format stores no alpha.
std::string encoded(int width, int height, Image::Format format)
{
    engine::Bytes rgba;
    for (int i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i * 3), 90, 255});
    Image image;
    EXPECT_TRUE(image.initWithRawData(rgba.data(), width, height));
    const engine::Bytes bytes = image.encode(format);
    EXPECT_FALSE(bytes.empty());
    return std::string(bytes.begin(), bytes.end());
}

// The picture's format, width, height and pixels, as decoded.
struct Decoded {
    Image::Format format;
    int width;
    int height;
    engine::Bytes pixels;
};

// Works on the bytes alone, so it serves both the picture made here and the one prepared for
// sending. A failed decode is recorded as a test failure but does not stop the caller.
Decoded decoded(const std::string& bytes)
{
    Image image;
    EXPECT_TRUE(image.initWithImageData(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    return {image.getFormat(), image.getWidth(), image.getHeight(), image.getData()};
}

} // namespace

TEST(AvatarPicture, APictureGoesOutEncodedAgainInItsOwnFormatAndNothingElseOfTheFile)
{
    const std::string secret = "root:x:0:0:root:/root:/bin/bash\n";
    const struct {
        Image::Format format;
        const char* type;
    } cases[] = {{Image::Format::Png, "image/png"}, {Image::Format::Jpeg, "image/jpeg"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string picture = encoded(40, 30, c.format);
        std::string why;
        // Bytes after the picture's end (another file glued on) decode all the same.
        const auto prepared = crosspromotion::prepareAvatarPicture(picture + secret, why);
        // A refusal ends the test here, before the empty result is dereferenced below.
        ASSERT_TRUE(prepared) << why;
        EXPECT_EQ(prepared->contentType, c.type);
        EXPECT_EQ(prepared->bytes.find("root:x:0:0"), std::string::npos) << "only the picture goes";
        const Decoded sent = decoded(prepared->bytes);
        EXPECT_EQ(sent.format, c.format);
        EXPECT_EQ(sent.width, 40);
        EXPECT_EQ(sent.height, 30);
        // JPEG is lossy, so encoding it a second time may change pixel values; only PNG can be
        // held to exact equality.
        if (c.format == Image::Format::Png) {
            EXPECT_EQ(sent.pixels, decoded(picture).pixels) << "lossless";
        }
    }
}

TEST(AvatarPicture, WhatIsNotAPictureWithinTheCapsIsRefusedWithTheReason)
{
    engine::testing::LogCapture log;
    std::string oversized = encoded(8, 8, Image::Format::Png);
    // The padding is zero bytes after a complete PNG. Trailing bytes do not stop a picture from
    // decoding, as the test above shows, so the size alone must cause this refusal, and one byte
    // over the cap is enough.
    oversized.resize(crosspromotion::kMaxPictureBytes + 1);
    const struct {
        const char* what;
        std::string file;
        const char* reason;
    } cases[] = {
        {"a text file", "root:x:0:0:root:/root:/bin/bash\n", "not a PNG or JPEG picture"},
        {"nothing", "", "not a PNG or JPEG picture"},
        {"a picture's start and then nothing", encoded(8, 8, Image::Format::Png).substr(0, 40), "not a PNG or JPEG picture"},
        {"wider than any picture the game takes", encoded(Image::kMaxSide + 1, 1, Image::Format::Png), "2048 x 2048"},
        {"more bytes than the cap", oversized, "larger than 8 MB"},
    };
    // Each reason is only a fragment sought inside the message, so the wording around it may
    // change. The cut picture keeps 40 bytes: the 8-byte PNG signature and the 25-byte header
    // chunk end at 33, so the size is readable but the pixels are missing.
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(crosspromotion::prepareAvatarPicture(c.file, why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

TEST(AvatarPicture, OnlyHttpAndHttpsAddressesAreWebAddresses)
{
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:8080/avatars/1_a.jpg", true},
        {"https://cdn.example.com/a.png", true},
        {"HTTPS://cdn.example.com/a.png", true},
        {"file:///etc/passwd", false},
        {"ftp://example.com/a.png", false},
        {"data:image/png;base64,AAAA", false},
        {"/avatars/1_a.jpg", false},
        {"example.com:80", false}, // no scheme: not taken as one
        {"http://", false},
        {"", false},
    };
    for (const auto& [url, web] : cases) EXPECT_EQ(crosspromotion::isWebAddress(url), web) << url;
}
