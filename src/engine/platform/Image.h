#pragma once

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A decoded picture in memory: RGBA, 8 bits per channel, rows top to bottom.
//
// Decodes PNG and JPEG (other formats are refused, so random bytes never pass as a picture),
// encodes as either and saves as PNG with its alpha channel. Safe to use from a worker thread; one Image is not
// shared between threads.
class Image : public Ref {
public:
    enum class Format { Unknown, Png, Jpeg };

    Image() = default;
    // An empty image, for createAutoreleased<Image>(); fill it with one of the initWith calls.
    bool init() { return true; }

    // Nothing the game draws is larger. A small file can claim a picture whose pixels take
    // gigabytes, so the size is read from the header and checked before decoding.
    static constexpr int kMaxSide = 2048;

    // False, with a log line, when the bytes are not a PNG or JPEG that decodes, or when the
    // picture is wider or taller than kMaxSide.
    bool initWithImageData(const std::uint8_t* data, std::size_t size);
    // `name` goes through FileUtils' search paths.
    bool initWithImageFile(const std::string& name);
    // Copies width * height * 4 bytes of RGBA, rows top to bottom (a screenshot, a generated
    // picture); false when the size is not positive.
    bool initWithRawData(const std::uint8_t* rgba, int width, int height);

    // The format told by the first bytes, whether or not the rest decodes.
    static Format detectFormat(const std::uint8_t* data, std::size_t size);
    // Width and height as the header states them (PNG's IHDR, JPEG's frame header), without
    // decoding; nothing when the header cannot be found.
    struct Dimensions {
        std::uint32_t width;
        std::uint32_t height;
    };
    static std::optional<Dimensions> readDimensions(const std::uint8_t* data, std::size_t size);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    Format getFormat() const { return _format; }
    // width * height * 4 bytes; pixel (x, y) starts at (y * width + x) * 4.
    const Bytes& getData() const { return _pixels; }

    // The picture encoded as PNG (with its alpha channel) or JPEG (quality kJpegQuality, no
    // alpha); empty, with a log line, when the image is empty or cannot be encoded.
    static constexpr int kJpegQuality = 90;
    Bytes encode(Format format) const;
    // Writes the picture as PNG, atomically; false when empty or on a write failure.
    bool saveToFile(const std::string& path) const;

private:
    int _width = 0;
    int _height = 0;
    Format _format = Format::Unknown;
    Bytes _pixels;
};

} // namespace engine
