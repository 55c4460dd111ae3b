#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Ref;
}

// The client's small web toolkit over the engine's HTTP client: a GET that hands the body to a
// callback, a multipart file upload, and an image loader that downloads each picture once,
// keeps it as a PNG in the writable folder and tells every waiting caller where it is.
// Every address has its spaces encoded as "%20" first. Call from the main thread.
namespace crosspromotion {

// (success, text): the body for get and postFile; the local file path for loadImage (empty
// when the picture could not be decoded).
using ResultCallback = std::function<void(bool success, const std::string& text)>;

// One extra form field of an upload.
struct upload_file_part {
    std::string name;
    std::string value;
};
using UploadParts = std::vector<std::shared_ptr<upload_file_part>>;

// The folder pictures are kept in when the caller names none, inside the writable folder.
constexpr const char* kDefaultImageFolder = "cpdata/";
// The one file every download without the cache overwrites.
constexpr const char* kUncachedImageName = "uniquecpimage.png";

// The largest body each kind of request takes, counted after decompression. A longer one ends
// the request as a failure with an empty body, as if no answer had come: a broken or hostile
// service must not take the client's memory, and picture addresses are texts other players
// choose.
constexpr std::size_t kMaxConfigurationBytes = 256u << 10; // the remote configuration (about 1 KB)
constexpr std::size_t kMaxFishPathsBytes = 16u << 20;      // the orbit file (about 1 MB)
constexpr std::size_t kMaxRulesBytes = 256u << 10;         // the gift-exchange rules text
constexpr std::size_t kMaxPictureBytes = 8u << 20;         // one avatar, 2048 x 2048 at most

// GET `url`. `callback` (may be empty) runs on the main thread with the engine's success flag
// and the body. `immediate` starts it at once; otherwise it waits its turn in the client's queue.
// `maxBodyBytes` is one of the caps above, for the kind of thing fetched.
void get(const std::string& url, ResultCallback callback, bool immediate, std::size_t maxBodyBytes);

// POST the file as a multipart form with the extra fields, at once; `callback` as for get.
// `contentType` is the file part's type ("image/png").
void postFile(const std::string& url, const std::string& fileName, const std::string& content,
              const std::string& contentType, const UploadParts& parts, ResultCallback callback);
// The body postFile sends for `boundary`.
std::string multipartBody(const std::string& boundary, const std::string& fileName, const std::string& content,
                          const std::string& contentType, const UploadParts& parts);
// Uploads the player's chosen avatar picture (`file`, the chosen file's bytes) with postFile,
// once prepareAvatarPicture (web/AvatarPicture.h) has made it fit, which happens off the main
// thread. A file it refuses is not sent: `callback` gets (false, "") at a later frame and the
// log says why.
void postAvatarPicture(const std::string& url, const std::string& fileName, const std::string& file,
                       const UploadParts& parts, ResultCallback callback);

// Downloads the picture at `url` (kMaxPictureBytes at most, 2048 x 2048 pixels at most) and
// saves it as PNG in `folder` (inside the writable folder; kDefaultImageFolder when empty). With `useCache`, a picture saved before is used without any
// network request and a new one is saved under the MD5 of its address; without, it goes to
// kUncachedImageName. Callers asking for the same address while it downloads wait for that one
// download and are told, most recent caller first. `target` (may be null) is kept alive until
// its caller has been told. With `mainThread`, `callback` runs on the main thread at the next
// frame; without, it runs on the image thread with the loader's lock held and must not touch
// engine objects or call loadImage.
void loadImage(const std::string& url, ResultCallback callback, bool useCache, const std::string& folder,
               bool mainThread, engine::Ref* target);

// Writable folder + (folder or kDefaultImageFolder) + MD5 of `url` + ".png"; creates the folder.
std::string getLocalUrl(const std::string& folder, const std::string& url);
// The MD5 digest of `url` as 32 lowercase hexadecimal characters.
std::string convertUrl(const std::string& url);
std::string md5(const std::string& text);
// Replaces every occurrence of `pattern`, left to right, without rescanning replaced text.
void replaceAll(std::string& text, const std::string& pattern, const std::string& replacement);
// (Seconds since the epoch, low 20 bits) * 1000 + milliseconds: a short, fast-changing number.
int getMilliCount();

} // namespace crosspromotion
