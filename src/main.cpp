// The desktop entry point: reads the command line, prepares the data folder and runs the game.

#include "app/AppDelegate.h"
#include "app/BuildSettings.h"
#include "app/CommandLine.h"
#include "trace/Trace.h"

#include "engine/DesktopApplication.h"
#include "engine/HeadlessApplication.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"

#include <cstdio>
#include <memory>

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
    std::unique_ptr<engine::Application> app;
    if (line.headless && line.screenshotPath.empty()) {
        app = std::make_unique<engine::HeadlessApplication>(options);
    } else {
        app = std::make_unique<engine::DesktopApplication>(options);
    }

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
    build.apply();
    if (!line.tracePath.empty() && !Trace::open(line.tracePath)) {
        std::fprintf(stderr, "reefa: cannot write the trace %s\n", line.tracePath.c_str());
        return 1;
    }

    auto delegate = std::make_unique<AppDelegate>(line.showcase ? AppDelegate::FirstScene::SHOWCASE
                                                                : AppDelegate::FirstScene::GAME);
    const int code = app->run(*delegate);
    delegate.reset();
    engine::AudioEngine::end();
    Trace::close();
    return code;
}
