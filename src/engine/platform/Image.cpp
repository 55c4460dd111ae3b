/*
 * Turns PNG or JPEG bytes into tightly packed RGBA pixels and turns such pixels back into PNG or
 * JPEG bytes. Loading is a chain of checks that goes from cheap to costly: signature, PNG chunk
 * layout, dimensions from the header, size limit, and then the SDL_image decoder. The image's
 * fields are assigned after the last check has passed, so a failed load leaves the earlier picture
 * in place. Encoding wraps the pixels in an SDL surface and collects the output in memory, and
 * saving hands those finished bytes to FileUtils. Both directions set up SDL_image on first use.
 */
#include "engine/platform/Image.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

namespace engine {

namespace {

void initCodecs()
{
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// An SDL stream that appends everything written to a byte buffer, so the PNG encoder's output
// can be handed to FileUtils' atomic write.
SDL_RWops* openBufferWriter(Bytes& buffer)
{
    // The stream borrows `buffer` through data1, so the buffer must outlive the stream.
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &buffer;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<Bytes*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // Only "where am I" (tell) is meaningful for an append-only stream.
        if (whence != RW_SEEK_CUR && whence != RW_SEEK_END) return SDL_SetError("buffer writer cannot seek");
        return static_cast<Sint64>(static_cast<Bytes*>(self->hidden.unknown.data1)->size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<Bytes*>(self->hidden.unknown.data1);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        // SDL counts in objects of `size` bytes, so size * count bytes are appended but `count` is
        // returned; returning bytes would look like a wrong count to the encoder.
        out->insert(out->end(), bytes, bytes + size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        // Frees the stream alone; the bytes stay with the caller's buffer.
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

} // namespace

Image::Format Image::detectFormat(const std::uint8_t* data, std::size_t size)
{
    static const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static const std::uint8_t jpeg[] = {0xFF, 0xD8, 0xFF};
    // The length is tested before memcmp, so null, empty or very short input ends as Unknown
    // without being read.
    if (data && size >= sizeof png && std::memcmp(data, png, sizeof png) == 0) return Format::Png;
    if (data && size >= sizeof jpeg && std::memcmp(data, jpeg, sizeof jpeg) == 0) return Format::Jpeg;
    return Format::Unknown;
}

namespace {

// Reads `count` bytes, highest first: {0x01, 0x02} gives (1 << 8) | 2 = 258. More than 4 would
// push the first ones out of the result. The caller checks that the bytes exist.
std::uint32_t bigEndian(const std::uint8_t* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

// The first chunk of a PNG is IHDR: 4 bytes of length, "IHDR", width, height.
std::optional<Image::Dimensions> pngDimensions(const std::uint8_t* data, std::size_t size)
{
    // After the 8-byte signature come the length (8 to 11), the type (12 to 15), the width (16 to
    // 19) and the height (20 to 23), hence at least 24 bytes.
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return std::nullopt;
    return Image::Dimensions{bigEndian(data + 16, 4), bigEndian(data + 20, 4)};
}

// SDL_image's reader does not notice the end of the bytes, and libpng skipping a chunk that
// claims more than is left then reads stale data forever. So every chunk must fit, up to IEND.
bool pngChunksFit(const std::uint8_t* data, std::size_t size)
{
    // Starts past the signature. The caller has already matched it, so size is at least 8 and
    // `size - at` cannot wrap below zero.
    std::size_t at = 8;
    while (size - at >= 12) { // length, type, CRC
        const std::uint32_t length = bigEndian(data + at, 4);
        // Compares with what is left after the 12 fixed bytes. With size 45, IHDR at 8 has length
        // 13 against 25 left, so the walk moves to 33; there IEND has length 0 against 0 left, and
        // the file passes.
        if (length > size - at - 12) return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
        at += 12 + length;
    }
    return false;
}

// Walks the markers to the first start-of-frame (any of SOF0..SOF15 but DHT, JPG and DAC).
std::optional<Image::Dimensions> jpegDimensions(const std::uint8_t* data, std::size_t size)
{
    // Skips the two-byte start-of-image marker, which detectFormat has matched.
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = data[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length follows
            at += 2;
            continue;
        }
        const std::uint32_t length = bigEndian(data + at + 2, 2);
        // The length counts its own two bytes but not the marker's, so less than 2 is malformed. A
        // segment at 2 with length 16 puts the next marker at 2 + 2 + 16 = 20.
        if (length < 2) return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Marker, length and one precision byte come first, then the height at 5 and the width
            // at 7, so nine bytes from `at` must be present.
            if (length < 7 || at + 9 > size) return std::nullopt;
            return Image::Dimensions{bigEndian(data + at + 7, 2), bigEndian(data + at + 5, 2)};
        }
        if (marker == 0xDA || marker == 0xD9) return std::nullopt; // scan or end before any frame
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<Image::Dimensions> Image::readDimensions(const std::uint8_t* data, std::size_t size)
{
    switch (detectFormat(data, size)) {
    case Format::Png: return pngDimensions(data, size);
    case Format::Jpeg: return jpegDimensions(data, size);
    case Format::Unknown: return std::nullopt;
    }
    return std::nullopt;
}

bool Image::initWithImageData(const std::uint8_t* data, std::size_t size)
{
    Format format = detectFormat(data, size);
    if (format == Format::Unknown) {
        logWarning("image data is neither PNG nor JPEG (" + std::to_string(size) + " bytes)");
        return false;
    }
    if (format == Format::Png && !pngChunksFit(data, size)) {
        logWarning("image data is a truncated PNG (" + std::to_string(size) + " bytes): a chunk runs past the end");
        return false;
    }
    const std::optional<Dimensions> dimensions = readDimensions(data, size);
    if (!dimensions) {
        logWarning("image data has no readable header (" + std::to_string(size) + " bytes)");
        return false;
    }
    // Judged by the header's numbers, before the decoder makes room for the pixels. A side of
    // exactly kMaxSide passes.
    if (dimensions->width > kMaxSide || dimensions->height > kMaxSide) {
        logWarning("image of " + std::to_string(dimensions->width) + " x " + std::to_string(dimensions->height) +
                   " is larger than " + std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide) +
                   "; not decoded");
        return false;
    }
    initCodecs();
    // The decoder of the format told, and no other: SDL_image's general loader looks at the
    // bytes itself and hands what it does not take for the format to any of its other readers.
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* decoded = nullptr;
    if (stream) {
        // The loaders leave the stream open, so it is closed here whether or not decoding worked.
        decoded = format == Format::Png ? IMG_LoadPNG_RW(stream) : IMG_LoadJPG_RW(stream);
        SDL_RWclose(stream);
    }
    // Brings palette, grey and RGB pictures to one layout, with bytes in the order R, G, B, A on
    // any machine.
    SDL_Surface* rgba = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(decoded);
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) {
        logWarning(std::string("image data does not decode: ") + SDL_GetError());
        SDL_FreeSurface(rgba);
        return false;
    }

    _width = rgba->w;
    _height = rgba->h;
    _format = format;
    std::size_t rowBytes = static_cast<std::size_t>(_width) * 4;
    _pixels.resize(rowBytes * static_cast<std::size_t>(_height));
    SDL_LockSurface(rgba);
    // A surface's rows may be padded (pitch above width * 4), so they are copied one by one.
    // encode() relies on the packed result when it passes _width * 4 as the pitch.
    for (int y = 0; y < _height; ++y)
        std::memcpy(_pixels.data() + rowBytes * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(rgba->pitch) * y,
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool Image::initWithImageFile(const std::string& name)
{
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(name)) {
        logWarning("image file \"" + name + "\" not found");
        return false;
    }
    // A failed read gives no bytes, which initWithImageData then rejects as an unknown format.
    Bytes data = files->getDataFromFile(name);
    return initWithImageData(data.data(), data.size());
}

bool Image::initWithRawData(const std::uint8_t* rgba, int width, int height)
{
    if (!rgba || width <= 0 || height <= 0) return false;
    _width = width;
    _height = height;
    _format = Format::Unknown;
    // Copies width * height * 4 bytes, which the caller must supply without row padding. The cast
    // makes the product a size_t: 30000 x 30000 x 4 would not fit an int.
    _pixels.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    return true;
}

Bytes Image::encode(Format format) const
{
    if (_pixels.empty() || format == Format::Unknown) return {};
    initCodecs();
    // SDL only reads the pixels here, whatever the missing const says.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(_pixels.data()), _width,
                                                              _height, 32, _width * 4, SDL_PIXELFORMAT_RGBA32);
    Bytes encoded;
    SDL_RWops* stream = surface ? openBufferWriter(encoded) : nullptr;
    // The 1 makes the encoder close the stream, so it is not touched afterwards.
    const bool ok = stream && (format == Format::Png ? IMG_SavePNG_RW(surface, stream, 1)
                                                     : IMG_SaveJPG_RW(surface, stream, 1, kJpegQuality)) == 0;
    // The surface only points at _pixels, so freeing it leaves them alone.
    SDL_FreeSurface(surface);
    if (!ok) {
        logWarning(std::string("cannot encode ") + (format == Format::Png ? "PNG" : "JPEG") + ": " + SDL_GetError());
        return {};
    }
    return encoded;
}

bool Image::saveToFile(const std::string& path) const
{
    if (_pixels.empty()) {
        logWarning("cannot save an empty image to " + path);
        return false;
    }
    // Writes PNG whatever the path's extension or the source format. Encoding finishes before the
    // file is touched, so a failure there leaves an existing file as it was.
    const Bytes png = encode(Format::Png);
    return !png.empty() && FileUtils::getInstance()->writeDataToFile(png, path);
}

} // namespace engine
