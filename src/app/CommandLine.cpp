#include "app/CommandLine.h"

#include <charconv>

namespace {

bool parseCount(const std::string& text, long& out)
{
    long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 0) return false;
    out = value;
    return true;
}

} // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& args)
{
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                line.error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--fixed-dt") {
            line.fixedDelta = true;
        } else if (arg == "--frames") {
            if (!value(text)) break;
            if (!parseCount(text, line.frames)) {
                line.error = "--frames takes a whole number of frames, not \"" + text + "\"";
                break;
            }
        } else if (arg == "--data-dir") {
            if (!value(line.dataDir)) break;
            if (line.dataDir.empty()) {
                line.error = "--data-dir needs a folder";
                break;
            }
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else {
            line.error = "unknown option " + arg;
            break;
        }
    }
    return line;
}

std::string CommandLine::usage()
{
    return "usage: reefa [options]\n"
           "  --headless        run without a window (nothing is drawn)\n"
           "  --frames N        stop after N frames\n"
           "  --fixed-dt        step every frame by exactly 1/60 s, as fast as possible\n"
           "  --data-dir DIR    keep settings and caches in DIR instead of ~/.local/share/reefa/\n"
           "  --version         print the version and exit\n"
           "  --help            print this help and exit\n";
}
