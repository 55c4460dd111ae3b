// The desktop entry point: reads the command line, finds the resources, prepares the data folder
// and runs the game.

#include "app/AppDelegate.h"
#include "app/Autoplay.h"
#include "app/AutoplayPlayer.h"
#include "app/BuildSettings.h"
#include "app/CommandLine.h"
#include "app/ScriptRunner.h"
#include "app/Tour.h"
#include "audio/AudioManager.h"
#include "platform/desktop/DesktopPlatform.h"
#include "state/StoredSettings.h"
#include "trace/Trace.h"

#include "engine/DesktopApplication.h"
#include "engine/Director.h"
#include "engine/HeadlessApplication.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileChooser.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The window's icon, the package's picture, built into the program (src/CMakeLists.txt).
extern const std::uint8_t kWindowIconPng[];
extern const std::size_t kWindowIconPngSize;

namespace {

// A folder that may hold the game's resources, and how the start-up error names it.
struct ResourcePlace {
    std::string folder;
    std::string description;
};

bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

// In order: <prefix>/share/reefa/ beside an installed <prefix>/bin/reefa; the source tree, when
// the program runs from the folder it was built in (an installed copy never falls back to a
// checkout that happens to be on the machine); the folder REEFA_DATA_ROOT names.
std::vector<ResourcePlace> resourcePlaces()
{
    namespace fs = std::filesystem;
    std::vector<ResourcePlace> places;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        places.push_back({(program.parent_path().parent_path() / "share/reefa").string(), "beside the program"});
        const fs::path buildFolder = fs::weakly_canonical(REEFA_BUILD_ROOT, error);
        if (!error && isInside(program, buildFolder))
            places.push_back({REEFA_SOURCE_ROOT, "the source tree of this build"});
    }
    const char* dataRoot = std::getenv("REEFA_DATA_ROOT");
    if (dataRoot && *dataRoot)
        places.push_back({fs::absolute(dataRoot, error).string(), "REEFA_DATA_ROOT"});
    else
        places.push_back({"", "REEFA_DATA_ROOT, which is not set"});
    return places;
}

// Points the file utility at the first place that holds the build settings file, which every
// copy of the resources ships. On failure prints where it looked and returns false.
bool findResources()
{
    const std::vector<ResourcePlace> places = resourcePlaces();
    std::vector<std::string> folders;
    for (const ResourcePlace& place : places) folders.push_back(place.folder);
    if (!engine::FileUtils::getInstance()->chooseResourceRoot(folders, BuildSettings::kFile).empty()) return true;

    std::fprintf(stderr, "reefa: cannot find the game's resources (%s); looked in:\n", BuildSettings::kFile);
    for (const ResourcePlace& place : places) {
        if (place.folder.empty())
            std::fprintf(stderr, "  %s\n", place.description.c_str());
        else
            std::fprintf(stderr, "  %s (%s)\n", place.folder.c_str(), place.description.c_str());
    }
    return false;
}

// --stats: the director shows what each frame costs; the trace hears it once a second.
void showFrameStats()
{
    engine::Director::getInstance()->showStats([](const engine::FrameStats::Sample& sample) {
        rapidjson::Document fields(rapidjson::kObjectType);
        fields.AddMember("fps", sample.framesPerSecond, fields.GetAllocator());
        fields.AddMember("draw_calls", sample.drawCalls, fields.GetAllocator());
        fields.AddMember("frames_drawn", static_cast<std::int64_t>(sample.framesDrawn), fields.GetAllocator());
        Trace::write("stats", fields);
    });
}

} // namespace

int main(int argc, char** argv)
{
    const CommandLine line = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.error.empty()) {
        std::fprintf(stderr, "reefa: %s\n%s", line.error.c_str(), CommandLine::usage().c_str());
        return 2;
    }
    if (line.help) {
        std::printf("%s", CommandLine::usage().c_str());
        return 0;
    }
    if (line.version) {
        std::printf("reefa %s\n", REEFA_VERSION);
        return 0;
    }

    // The engine learns the game's name (its data folder, its log lines) and window from the
    // backend, so the backend comes first. Headless without a screenshot needs no GL at all.
    engine::ApplicationOptions options;
    options.name = "reefa";
    options.title = "Reefa";
    options.width = line.windowWidth;
    options.height = line.windowHeight;
    options.frames = line.frames;
    options.fixedDelta = line.fixedDelta;
    options.offscreen = line.headless;
    options.screenshotPath = line.screenshotPath;
    options.iconPng.assign(kWindowIconPng, kWindowIconPng + kWindowIconPngSize);
    std::unique_ptr<engine::Application> app;
    // The tour draws every screen it saves, offscreen when headless.
    if (line.headless && line.screenshotPath.empty() && line.tourDir.empty()) {
        app = std::make_unique<engine::HeadlessApplication>(options);
    } else {
        app = std::make_unique<engine::DesktopApplication>(options);
    }

    if (!findResources()) return 1;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!line.dataDir.empty()) files->setWritablePath(line.dataDir);
    std::string reason;
    if (!files->checkWritable(&reason)) {
        std::fprintf(stderr, "reefa: cannot use the data folder: %s\n", reason.c_str());
        return 1;
    }

    BuildSettings build;
    if (!BuildSettings::load(BuildSettings::kFile, build, reason)) {
        std::fprintf(stderr, "reefa: cannot read the build settings: %s\n", reason.c_str());
        return 1;
    }
    if (!line.configUrl.empty()) build.configService = line.configUrl;
    if (line.gatePort != 0) {
        build.gateHost = line.gateHost;
        build.gatePort = line.gatePort;
    }
    if (line.socketio) build.socketio = *line.socketio;
    build.apply();
    DesktopPlatform::setOffline(line.offline);
    if (!line.tracePath.empty() && !Trace::open(line.tracePath)) {
        std::fprintf(stderr, "reefa: cannot write the trace %s\n", line.tracePath.c_str());
        return 1;
    }

    // A window opens where the last one closed, unless the command line says otherwise.
    if (!line.headless) {
        engine::WindowPlacement placement = app->getWindowPlacement();
        if (!line.windowGiven) placement = StoredSettings::windowPlacement(placement);
        else placement.fullscreen = false;
        if (line.fullscreen) placement.fullscreen = true;
        app->setWindowPlacement(placement);
    }

    if (line.stats) showFrameStats();
    if (!line.picturePath.empty()) {
        const std::string picture = std::filesystem::absolute(line.picturePath).string();
        engine::FileChooser::setDialog([picture] { return picture; });
    }
    std::unique_ptr<Tour> tour;
    if (!line.tourDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(line.tourDir, error);
        if (error) {
            std::fprintf(stderr, "reefa: cannot make the tour's folder %s: %s\n", line.tourDir.c_str(), error.message().c_str());
            return 1;
        }
        tour = std::make_unique<Tour>(line.tourDir);
    }

    std::unique_ptr<ScriptRunner> script;
    std::unique_ptr<AutoplayPlayer> player;
    if (!line.scriptPath.empty()) {
        std::vector<ScriptStep> steps;
        if (!loadScript(line.scriptPath, steps, reason)) {
            std::fprintf(stderr, "reefa: cannot use the script: %s\n", reason.c_str());
            return 2;
        }
        script = std::make_unique<ScriptRunner>(std::move(steps), "script");
    } else if (tour) {
        script = std::make_unique<ScriptRunner>(tour->steps(), "tour");
    } else if (line.autoplay) {
        script = std::make_unique<ScriptRunner>(autoplaySteps(line.autoplayMode, line.autoplaySeconds), "autoplay");
        player = std::make_unique<AutoplayPlayer>(line.autoplayMode, line.autoplaySeconds);
    }
    if (script) script->start();
    if (player) player->start();
    auto delegate = std::make_unique<AppDelegate>(line.showcase ? AppDelegate::FirstScene::SHOWCASE
                                                                : AppDelegate::FirstScene::GAME);
    int code = app->run(*delegate);
    if (!line.headless) StoredSettings::setWindowPlacement(app->getWindowPlacement());
    if (script && code == 0) {
        if (!script->isFinished() && !(player && player->hasFailed()))
            std::fprintf(stderr, "script: the run ended before the last step\n");
        code = script->exitCode();
    }
    if (tour && code == 0) std::printf("tour: screens=%zu\n", tour->screenCount());
    if (tour && code != 0) {
        const std::size_t step = std::min(script->currentStep(), tour->steps().size() - 1);
        std::printf("tour: could not reach %s\n", tour->screenOf(step).c_str());
    }
    if (player) {
        std::printf("%s\n", player->summaryLine().c_str());
        if (player->hasFailed()) code = 1;
    }
    player.reset();
    script.reset();
    delegate.reset();
    // No effect may start once the device is closed.
    AudioManager::getInstance()->waitForSounds();
    engine::AudioEngine::end();
    Trace::close();
    return code;
}
