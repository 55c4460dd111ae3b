// Linked into every fuzz target, under libFuzzer and under the corpus replay alike.

#include "FuzzSupport.h"

#include "engine/base/Log.h"

#include <filesystem>

// Called once before the first input. Malformed inputs are what the targets are fed, and the
// engine logs each one it refuses: millions of lines that would only slow the runs down.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    return 0;
}

std::string scratchFolder()
{
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "reefa-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return pattern + "/";
    }();
    static const bool removedAtExit = std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }) == 0;
    (void)removedAtExit;
    return folder;
}
