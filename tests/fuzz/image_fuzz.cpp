// Pictures as a download may bring them: no bytes may crash or hang the decoder, nothing past
// the size cap is decoded, and a picture that decodes is as large as its header says.

#include "FuzzSupport.h"

#include "engine/platform/Image.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::Image image;
    if (!image.initWithImageData(data, size)) return 0;
    const auto header = engine::Image::readDimensions(data, size);
    FUZZ_CHECK(header);
    FUZZ_CHECK(image.getWidth() <= engine::Image::kMaxSide && image.getHeight() <= engine::Image::kMaxSide);
    FUZZ_CHECK(static_cast<std::uint32_t>(image.getWidth()) == header->width);
    FUZZ_CHECK(static_cast<std::uint32_t>(image.getHeight()) == header->height);
    FUZZ_CHECK(image.getData().size() == static_cast<std::size_t>(image.getWidth()) * image.getHeight() * 4);
    return 0;
}
