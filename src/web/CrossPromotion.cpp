#include "web/CrossPromotion.h"

#include "web/AvatarPicture.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadInbox.h"
#include "engine/base/Md5.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/ThreadPool.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <unordered_map>

namespace crosspromotion {

namespace {

const char* const kFormHeader = "Content-Type:application/x-www-form-urlencoded; charset=utf-8";
// The upload service answers with a short JSON object.
constexpr std::size_t kMaxUploadAnswerBytes = 64u << 10;

// One caller waiting for a picture.
struct LoadImageData {
    engine::RefPtr<engine::Ref> target;
    ResultCallback callback;
};
using Waiters = std::vector<LoadImageData>;

// What the image loader shares with its decoding thread, in one object so that at exit its
// parts go in a known order: the decoder first, which finishes the picture it is on and drops
// the ones still waiting (the loader is closing), then the table of callers it reads and the
// inbox it posts to. The decoder thread thus never outlives what it touches.
struct ImageLoader {
    std::mutex mutex; // guards `waiting`
    // Address -> callers waiting for its download. An empty list: no download running.
    std::unordered_map<std::string, std::shared_ptr<Waiters>> waiting;
    // Set at exit without waiting for the lock, which a caller being told may hold a while.
    std::atomic<bool> closing{false};
    // Hands callbacks and targets back to the main thread at the next frame; what is still in it
    // at exit simply never runs.
    const std::shared_ptr<engine::MainThreadInbox> inbox = engine::MainThreadInbox::create();
    engine::ThreadPool decoder{1}; // last, so destroyed first

    ~ImageLoader() { closing = true; }
};

// Made by the first picture asked for, on the main thread; gone at exit.
ImageLoader& loader()
{
    static ImageLoader instance;
    return instance;
}

void onMainThread(std::function<void()> task) { loader().inbox->post(std::move(task)); }

void sendRequest(engine::HttpRequest::Type type, const std::string& url, const std::string& header,
                 const std::string& body, std::size_t maxBodyBytes,
                 std::function<void(engine::HttpResponse*)> onResponse, bool immediate)
{
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setRequestType(type);
    request->setUrl(url);
    request->setHeaders({header});
    request->setMaxResponseBytes(maxBodyBytes);
    if (type == engine::HttpRequest::Type::POST) request->setRequestData(body.data(), body.size());
    request->setResponseCallback(std::move(onResponse));
    engine::HttpClient* client = engine::HttpClient::getInstance();
    if (immediate) {
        client->sendImmediate(request);
    } else {
        client->send(request);
    }
}

std::function<void(engine::HttpResponse*)> deliverBody(ResultCallback callback)
{
    return [callback = std::move(callback)](engine::HttpResponse* response) {
        if (callback) callback(response->isSucceed(), response->getResponseData());
    };
}

std::string imageFolder(const std::string& folder)
{
    // No separator is put between the parts, so `folder` must end in a slash. Callers append the
    // file name directly.
    const std::string path = engine::FileUtils::getInstance()->getWritablePath()
        + (folder.empty() ? kDefaultImageFolder : folder);
    engine::FileUtils::getInstance()->createDirectory(path);
    return path;
}

// Tells every caller waiting for `url`, most recent first, and empties the list. Called on the
// image thread. Targets are always released on the main thread, where they live.
void notifyWaiters(const std::string& url, bool success, const std::string& path, bool mainThread)
{
    std::lock_guard<std::mutex> lock(loader().mutex);
    if (loader().closing) return; // the program is exiting: nobody is left to tell
    Waiters& waiters = *loader().waiting[url];
    while (!waiters.empty()) {
        auto record = std::make_shared<LoadImageData>(std::move(waiters.back()));
        waiters.pop_back();
        if (record->callback && mainThread) {
            onMainThread([record, success, path] { record->callback(success, path); });
            continue;
        }
        if (record->callback) record->callback(success, path);
        onMainThread([record] {});
    }
}

// On the image thread: decode the body, save it as PNG, tell the callers.
void processImage(const std::string& url, const std::string& body, bool downloaded, const std::string& folder,
                  bool useCache, bool mainThread)
{
    if (loader().closing) return;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(body.data());
    if (!downloaded || body.empty() || engine::Image::detectFormat(bytes, body.size()) == engine::Image::Format::Unknown) {
        notifyWaiters(url, false, "", mainThread);
        return;
    }
    engine::Image image;
    bool success = false;
    std::string path;
    if (image.initWithImageData(bytes, body.size())) {
        path = imageFolder(folder) + (useCache ? md5(url) + ".png" : std::string(kUncachedImageName));
        success = image.saveToFile(path);
    }
    notifyWaiters(url, success, path, mainThread);
}

} // namespace

void get(const std::string& url, ResultCallback callback, bool immediate, std::size_t maxBodyBytes)
{
    std::string address = url;
    replaceAll(address, " ", "%20");
    sendRequest(engine::HttpRequest::Type::GET, address, kFormHeader, "", maxBodyBytes,
                deliverBody(std::move(callback)), immediate);
}

std::string multipartBody(const std::string& boundary, const std::string& fileName, const std::string& content,
                          const std::string& contentType, const UploadParts& parts)
{
    std::string body = "\r\n--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"file\"; filename=\"" + fileName + "\"\r\n";
    body += "Content-Type: " + contentType + "\r\n\r\n";
    body += content;
    body += "\r\n--" + boundary + "\r\n";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        body += "Content-Disposition : form-data; name=\"" + parts[i]->name + "\"\r\n\r\n";
        body += parts[i]->value;
        body += "\r\n--" + boundary + (i + 1 == parts.size() ? "--\r\n" : "\r\n");
    }
    return body;
}

void postFile(const std::string& url, const std::string& fileName, const std::string& content,
              const std::string& contentType, const UploadParts& parts, ResultCallback callback)
{
    std::string address = url;
    replaceAll(address, " ", "%20");
    char count[16];
    std::snprintf(count, sizeof count, "%x", static_cast<unsigned>(getMilliCount()));
    const std::string boundary = std::string(27, '-') + count;
    sendRequest(engine::HttpRequest::Type::POST, address, "Content-Type: multipart/form-data; boundary=" + boundary,
                multipartBody(boundary, fileName, content, contentType, parts), kMaxUploadAnswerBytes,
                deliverBody(std::move(callback)), true);
}

void postAvatarPicture(const std::string& url, const std::string& fileName, const std::string& file,
                       const UploadParts& parts, ResultCallback callback)
{
    // Decoding and encoding a large picture takes a while: the decoder does it, not the frame.
    loader().decoder.enqueue([url, fileName, file, parts, callback = std::move(callback)]() mutable {
        if (loader().closing) {
            // What the callback holds goes with the inbox, on the main thread.
            onMainThread([callback = std::move(callback)] {});
            return;
        }
        std::string why;
        std::optional<AvatarPicture> picture = prepareAvatarPicture(file, why);
        if (!picture) engine::logWarning("avatar not sent: " + why);
        onMainThread([url, fileName, parts, picture = std::move(picture), callback = std::move(callback)] {
            if (picture) {
                postFile(url, fileName, picture->bytes, picture->contentType, parts, callback);
            } else if (callback) {
                callback(false, "");
            }
        });
    });
}

void loadImage(const std::string& url, ResultCallback callback, bool useCache, const std::string& folder,
               bool mainThread, engine::Ref* target)
{
    std::string address = url;
    replaceAll(address, " ", "%20");

    ImageLoader& images = loader();
    std::unique_lock<std::mutex> lock(images.mutex);
    if (useCache) {
        const std::string path = getLocalUrl(folder, address);
        if (engine::FileUtils::getInstance()->isFileExist(path)) {
            lock.unlock();
            if (!callback) return;
            if (mainThread) {
                onMainThread([callback, path, keep = engine::RefPtr<engine::Ref>(target)] { callback(true, path); });
            } else {
                callback(true, path);
            }
            return;
        }
    }
    auto& waiters = images.waiting[address];
    if (!waiters) waiters = std::make_shared<Waiters>();
    waiters->push_back({target, std::move(callback)});
    if (waiters->size() > 1) return; // the running download will tell this caller too
    lock.unlock();

    sendRequest(engine::HttpRequest::Type::GET, address, kFormHeader, "", kMaxPictureBytes,
                [address, folder, useCache, mainThread](engine::HttpResponse* response) {
                    loader().decoder.enqueue([address, folder, useCache, mainThread, success = response->isSucceed(),
                                          body = response->getResponseData()] {
                        processImage(address, body, success, folder, useCache, mainThread);
                    });
                },
                true);
}

std::string getLocalUrl(const std::string& folder, const std::string& url)
{
    // loadImage hashes the address with its spaces already replaced, so a url must come here with
    // "%20" for each space to name the same file.
    return imageFolder(folder) + md5(url) + ".png";
}

std::string convertUrl(const std::string& url) { return md5(url); }

std::string md5(const std::string& text) { return engine::md5Hex(text); }

void replaceAll(std::string& text, const std::string& pattern, const std::string& replacement)
{
    if (pattern.empty()) return;
    // The search goes on after the inserted text, so a replacement that holds the pattern does not
    // loop for ever: "+" to "++" turns "a+b" into "a++b".
    for (std::size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + replacement.size())) {
        text.replace(at, pattern.size(), replacement);
    }
}

int getMilliCount()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now - seconds);
    // The mask keeps the seconds below 1048576, so the largest result, 1048575999, fits an int.
    // The count starts again at 0 about every 12 days: second 1048577 and 250 ms give 1250.
    return static_cast<int>((seconds.count() & 0xfffff) * 1000 + millis.count());
}

} // namespace crosspromotion
