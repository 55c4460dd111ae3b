/*
 * Chooses where the fish paths come from and passes that text to LoadingScreen's readers, tracing
 * the source with the number of paths read. The lookup, the write and the delete all get their
 * file name from path(), so a version it rejects never reaches the disk. A download is parsed
 * before it is stored, and the fallback runs from the cached file to the built-in one.
 */
#include "scenes/loading/OrbitCache.h"

#include "scenes/loading/LoadingScreen.h"
#include "scenes/loading/RemoteConfig.h"
#include "state/Config.h"
#include "state/StoredSettings.h"
#include "trace/Trace.h"
#include "utils/FileOperation.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace {

void traceOrbit(const char* source, const std::string& version, int paths)
{
    rapidjson::Document fields(rapidjson::kObjectType);
    auto& allocator = fields.GetAllocator();
    fields.AddMember("source", rapidjson::StringRef(source), allocator);
    fields.AddMember("version", rapidjson::Value(version.c_str(), allocator), allocator);
    fields.AddMember("paths", paths, allocator);
    Trace::write("orbit", fields);
}

bool cacheExists(const std::string& version)
{
    // An empty path marks a rejected version and counts as not cached, without asking the file
    // system.
    const std::string file = OrbitCache::path(version);
    return !file.empty() && engine::FileUtils::getInstance()->isFileExist(file);
}

} // namespace

std::string OrbitCache::path(const std::string& version)
{
    if (!RemoteConfig::isOrbitVersion(version)) return "";
    return engine::FileUtils::getInstance()->getWritablePath() + Config::ORBIT_PATH + version + ".json";
}

void OrbitCache::readStoredOrBuiltIn()
{
    const std::string stored = StoredSettings::orbitVersion();
    if (cacheExists(stored)) {
        traceOrbit("cache", stored, LoadingScreen::readFile(path(stored)));
    } else {
        readBuiltIn();
    }
}

void OrbitCache::readBuiltIn() { traceOrbit("built-in", "", LoadingScreen::readFile(LoadingScreen::kBuiltInOrbit)); }

void OrbitCache::onOrbitDownloaded(bool success, const std::string& body)
{
    const std::string announced = Config::ORBIT_VERSION;
    if (!success || cacheExists(announced)) {
        readStoredOrBuiltIn();
        return;
    }
    // The readers look for a "CONTENT" member, so the bare array [a, b] becomes {"CONTENT": [a,
    // b]}. The same wrapped text is saved below, which lets readFile take the cached file as it
    // is.
    const std::string document = "{\"CONTENT\": " + body + "}";
    const int paths = LoadingScreen::readFileFromConfig(document);
    // A document without a single readable path is not worth keeping: the cache stays as it is.
    if (paths == 0) {
        traceOrbit("download", announced, 0);
        readStoredOrBuiltIn();
        return;
    }
    // The new file first, so a failed write loses nothing: the stored version still names the
    // file that is there.
    const std::string previous = path(StoredSettings::orbitVersion());
    const std::string current = path(announced);
    if (FileOperation::saveFile(current, document)) {
        // When the stored version equals the announced one but its file had gone, both paths are
        // the same, and without the comparison the file just written would be deleted.
        if (!previous.empty() && previous != current) engine::FileUtils::getInstance()->removeFile(previous);
        StoredSettings::setOrbitVersion(announced);
        engine::UserDefault::getInstance()->flush();
    }
    traceOrbit("download", announced, paths);
}
