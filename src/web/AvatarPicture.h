#pragma once

#include <optional>
#include <string>

// The picture a player chose as avatar, made fit to leave the device. The chosen file is only
// taken when it is a PNG or JPEG picture that decodes within the picture caps
// (crosspromotion::kMaxPictureBytes, engine::Image::kMaxSide on each side), and what is sent is
// the decoded picture encoded again in its own format, never the file's bytes: a file that is
// not a picture, or a picture that carries something else, sends nothing of it. Any thread.
namespace crosspromotion {

struct AvatarPicture {
    std::string bytes;       // the picture encoded again
    std::string contentType; // "image/png" or "image/jpeg"
};

// The picture of `file` (its bytes) made fit to send, or nothing with the reason in `why`.
std::optional<AvatarPicture> prepareAvatarPicture(const std::string& file, std::string& why);

// True for an http or https address with a host: the only kind of avatar address the upload
// service may answer with (the server and every other player load it).
bool isWebAddress(const std::string& url);

} // namespace crosspromotion
