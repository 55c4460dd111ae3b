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
        out->insert(out->end(), bytes, bytes + size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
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
    if (data && size >= sizeof png && std::memcmp(data, png, sizeof png) == 0) return Format::Png;
    if (data && size >= sizeof jpeg && std::memcmp(data, jpeg, sizeof jpeg) == 0) return Format::Jpeg;
    return Format::Unknown;
}

bool Image::initWithImageData(const std::uint8_t* data, std::size_t size)
{
    Format format = detectFormat(data, size);
    if (format == Format::Unknown) {
        logWarning("image data is neither PNG nor JPEG (" + std::to_string(size) + " bytes)");
        return false;
    }
    initCodecs();
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* decoded = stream ? IMG_LoadTyped_RW(stream, 1, format == Format::Png ? "PNG" : "JPG") : nullptr;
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
    Bytes data = files->getDataFromFile(name);
    return initWithImageData(data.data(), data.size());
}

bool Image::initWithRawData(const std::uint8_t* rgba, int width, int height)
{
    if (!rgba || width <= 0 || height <= 0) return false;
    _width = width;
    _height = height;
    _format = Format::Unknown;
    _pixels.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    return true;
}

bool Image::saveToFile(const std::string& path) const
{
    if (_pixels.empty()) {
        logWarning("cannot save an empty image to " + path);
        return false;
    }
    initCodecs();
    // SDL only reads the pixels here, whatever the missing const says.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(_pixels.data()), _width,
                                                              _height, 32, _width * 4, SDL_PIXELFORMAT_RGBA32);
    Bytes png;
    SDL_RWops* stream = surface ? openBufferWriter(png) : nullptr;
    bool encoded = stream && IMG_SavePNG_RW(surface, stream, 1) == 0;
    SDL_FreeSurface(surface);
    if (!encoded) {
        logWarning("cannot encode PNG for " + path + ": " + SDL_GetError());
        return false;
    }
    return FileUtils::getInstance()->writeDataToFile(png, path);
}

} // namespace engine
