// The desktop's answers: an install id kept in the data folder, the machine's model, the
// interfaces' state for the network, and the desktop's file dialog for pictures.

#include "platform/DeviceInfo.h"

#include "state/Config.h"
#include "net/ConnectorConstant.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/NetworkAvailability.h"
#include "web/CrossPromotion.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadInbox.h"
#include "engine/network/Url.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/FileChooser.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <thread>

namespace {

// The install's id: 32 lowercase hexadecimal digits, in this file of the data folder. It is the
// guest account's only credential (whoever sends it logs in as that guest), so the file is its
// owner's alone, like the settings.
constexpr const char* kDeviceIdFile = "device_id";
constexpr std::size_t kDeviceIdLength = 32;

bool isDeviceId(const std::string& text)
{
    return text.size() == kDeviceIdLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool isOwnersAlone(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::perms perms = fs::status(path, error).permissions();
    return !error && (perms & (fs::perms::group_all | fs::perms::others_all)) == fs::perms::none;
}

std::string newDeviceId()
{
    std::random_device random;
    std::string id;
    for (std::size_t i = 0; i < kDeviceIdLength / 8; ++i) {
        char word[9];
        std::snprintf(word, sizeof word, "%08x", static_cast<unsigned>(random()));
        id += word;
    }
    return id;
}

// Pictures being chosen, by request number; main thread only.
std::map<long, std::function<void(bool)>>& pendingChoices()
{
    static std::map<long, std::function<void(bool)>> pending;
    return pending;
}

// Answers of the dialog's thread reach the main thread through here.
std::shared_ptr<engine::MainThreadInbox> choiceInbox()
{
    static const std::shared_ptr<engine::MainThreadInbox> inbox = engine::MainThreadInbox::create();
    return inbox;
}

// Runs on the dialog's thread: the chosen picture's bytes are copied to `path`, for its owner's
// eyes only (it may be any file of theirs). A file larger than any picture the game takes is not
// read at all.
bool storeChosenPicture(const std::string& path)
{
    const std::string chosen = engine::FileChooser::choosePicture();
    if (chosen.empty()) return false;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(chosen, error);
    if (!error && size > crosspromotion::kMaxPictureBytes) {
        engine::logWarning("the chosen picture " + chosen + " is larger than " +
                           std::to_string(crosspromotion::kMaxPictureBytes >> 20) + " MB; not taken");
        return false;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const engine::Bytes picture = files->getDataFromFile(chosen);
    if (picture.empty()) {
        engine::logWarning("cannot read the chosen picture " + chosen);
        return false;
    }
    return files->writeDataToFile(picture, path, engine::FileUtils::Access::OwnerOnly);
}

} // namespace

std::string DeviceInfo::getDeviceID()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + kDeviceIdFile;
    std::string stored = files->getStringFromFile(path);
    stored.erase(stored.find_last_not_of("\r\n") + 1);
    if (isDeviceId(stored)) {
        // Earlier versions left the file readable by everyone: it is rewritten for its owner alone.
        if (!isOwnersAlone(path)) files->writeStringToFile(stored + "\n", path, engine::FileUtils::Access::OwnerOnly);
        return stored;
    }
    if (!stored.empty()) engine::logWarning(path + " does not hold a device id; a new one replaces it");
    const std::string id = newDeviceId();
    // Logged when it fails; the id still serves this run.
    files->writeStringToFile(id + "\n", path, engine::FileUtils::Access::OwnerOnly);
    return id;
}

std::string DeviceInfo::getDeviceName() { return engine::Desktop::getMachineName(); }

std::string DeviceInfo::getPlatform() { return "linux"; }

// A desktop has no mobile data: whatever network it has counts as Wi-Fi.
bool DeviceInfo::getIsWifi()
{
    std::vector<std::string> endpoints{ConnectorConstant::GATE_HOST};
    if (const auto config = engine::Url::parse(Config::CONFIG_URL, "http")) endpoints.push_back(config->host);
    return isNetworkAvailable(engine::listNetworkInterfaces(), endpoints, DesktopPlatform::isOffline());
}

bool DeviceInfo::getIs3G() { return false; }

std::string DeviceInfo::getPackageName() { return Config::PACKAGE_NAME; }

void DeviceInfo::chooseImage(const std::string& path, std::function<void(bool)> done)
{
    static long lastRequest = 0;
    const long request = ++lastRequest;
    pendingChoices()[request] = std::move(done);
    // The dialog waits for the player; the frames go on meanwhile.
    std::thread([inbox = choiceInbox(), request, path] {
        const bool stored = storeChosenPicture(path);
        inbox->post([request, stored] {
            auto found = pendingChoices().find(request);
            if (found == pendingChoices().end()) return;
            std::function<void(bool)> answer = std::move(found->second);
            pendingChoices().erase(found);
            if (answer) answer(stored);
        });
    }).detach();
}
