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

// "WxH" with both sides positive.
bool parseWindowSize(const std::string& text, int& width, int& height)
{
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long w = 0, h = 0;
    if (!parseCount(text.substr(0, x), w) || !parseCount(text.substr(x + 1), h)) return false;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// "HOST:PORT" with a non-empty host and a port from 1 to 65535.
bool parseHostPort(const std::string& text, std::string& host, int& port)
{
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    long value = 0;
    if (!parseCount(text.substr(colon + 1), value) || value < 1 || value > 65535) return false;
    host = text.substr(0, colon);
    port = static_cast<int>(value);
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
        } else if (arg == "--window") {
            if (!value(text)) break;
            if (!parseWindowSize(text, line.windowWidth, line.windowHeight)) {
                line.error = "--window takes a size like 405x720, not \"" + text + "\"";
                break;
            }
        } else if (arg == "--screenshot") {
            if (!value(line.screenshotPath)) break;
            if (line.screenshotPath.empty()) {
                line.error = "--screenshot needs a file name";
                break;
            }
        } else if (arg == "--config-url") {
            if (!value(line.configUrl)) break;
            if (line.configUrl.empty()) {
                line.error = "--config-url needs an address such as http://127.0.0.1:8090";
                break;
            }
        } else if (arg == "--gate") {
            if (!value(text)) break;
            if (!parseHostPort(text, line.gateHost, line.gatePort)) {
                line.error = "--gate takes HOST:PORT, not \"" + text + "\"";
                break;
            }
        } else if (arg == "--trace") {
            if (!value(line.tracePath)) break;
            if (line.tracePath.empty()) {
                line.error = "--trace needs a file";
                break;
            }
        } else if (arg == "--script") {
            if (!value(line.scriptPath)) break;
            if (line.scriptPath.empty()) {
                line.error = "--script needs a file";
                break;
            }
        } else if (arg == "--showcase") {
            line.showcase = true;
        } else if (arg == "--offline") {
            line.offline = true;
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else {
            line.error = "unknown option " + arg;
            break;
        }
    }
    if (line.error.empty() && !line.screenshotPath.empty() && line.frames < 0) line.frames = kScreenshotFrames;
    return line;
}

std::string CommandLine::usage()
{
    return "usage: reefa [options]\n"
           "  --headless        run without a window (nothing is drawn, unless --screenshot)\n"
           "  --window WxH      window size in pixels (default 405x720)\n"
           "  --screenshot PNG  save the last frame as PNG; with --headless it is drawn offscreen\n"
           "                    (stops after 60 frames unless --frames says otherwise)\n"
           "  --frames N        stop after N frames\n"
           "  --fixed-dt        step every frame by exactly 1/60 s, as fast as possible\n"
           "  --data-dir DIR    keep settings and caches in DIR instead of ~/.local/share/reefa/\n"
           "  --config-url URL  ask the configuration service at URL (scheme, host and port)\n"
           "  --gate HOST:PORT  connect to this gate instead of the build's\n"
           "  --trace FILE      write every observable event to FILE, one JSON object a line\n"
           "  --script FILE     play the steps in FILE (a JSON list: taps, typing, the back key,\n"
           "                    waits for trace events); exit 0 when done, 1 when a step fails\n"
           "  --showcase        show one of every node and widget the engine draws, not the game\n"
           "  --offline         behave as a device without any network\n"
           "  --version         print the version and exit\n"
           "  --help            print this help and exit\n";
}
