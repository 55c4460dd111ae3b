/*
 * Checks both ends of an avatar upload: a chosen file passes a size test, a decode and a new
 * encode, where the first step to fail fills `why` and returns nothing, and an address is judged
 * by its parsed scheme.
 */
#include "web/AvatarPicture.h"

#include "web/CrossPromotion.h"

#include "engine/network/Url.h"
#include "engine/platform/Image.h"

namespace crosspromotion {

std::optional<AvatarPicture> prepareAvatarPicture(const std::string& file, std::string& why)
{
    // Tested before the decode, so an oversized file costs no decoding. Exactly 8 << 20 bytes
    // still passes, and shifting back by 20 prints 8.
    if (file.size() > kMaxPictureBytes) {
        why = "the picture is larger than " + std::to_string(kMaxPictureBytes >> 20) + " MB";
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.data());
    engine::Image image;
    if (!image.initWithImageData(bytes, file.size())) {
        why = "the file is not a PNG or JPEG picture of at most " + std::to_string(engine::Image::kMaxSide) + " x "
            + std::to_string(engine::Image::kMaxSide) + " that decodes";
        return std::nullopt;
    }
    const engine::Bytes encoded = image.encode(image.getFormat());
    if (encoded.empty()) {
        why = "the picture could not be encoded again";
        return std::nullopt;
    }
    const bool png = image.getFormat() == engine::Image::Format::Png;
    return AvatarPicture{std::string(encoded.begin(), encoded.end()), png ? "image/png" : "image/jpeg"};
}

bool isWebAddress(const std::string& url)
{
    // Without "://" the parser would take a bare "host:port" as an address of its default scheme.
    if (url.find("://") == std::string::npos) return false;
    const std::optional<engine::Url> parsed = engine::Url::parse(url);
    // `parsed` is tested first because a text the parser rejects has no scheme to read.
    return parsed && (parsed->scheme == "http" || parsed->scheme == "https");
}

} // namespace crosspromotion
