/*
 * Turns the argument list into a CommandLine by looking each argument up in tables of flags. Plain
 * switches are tried first, then --autoplay with its optional "=SECONDS", then the flags that take
 * the next argument as their value. The first argument that cannot be understood sets the error
 * text and ends the loop, and checks that concern several options together run after it.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace {

// Takes a whole number only if it fills the entire text: "12" gives 12, while "12x" leaves `ptr`
// short of the end and fails. Empty text, a leading plus sign, a negative number and one too large
// for a long are refused too, and `out` then keeps its value.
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
    // The split is at the first x, so "405x720" gives 405 and 720, and in "405x720x2" the second
    // part "720x2" is refused by parseCount.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long w = 0, h = 0;
    if (!parseCount(text.substr(0, x), w) || !parseCount(text.substr(x + 1), h)) return false;
    // The upper bound also guarantees that both casts to int below keep the value.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// "HOST:PORT" with a non-empty host and a port from 1 to 65535.
bool parseHostPort(const std::string& text, std::string& host, int& port)
{
    // The split is at the last colon, so a host may contain colons itself: "::1:3010" gives host
    // "::1" and port 3010.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    long value = 0;
    if (!parseCount(text.substr(colon + 1), value) || value < 1 || value > 65535) return false;
    host = text.substr(0, colon);
    port = static_cast<int>(value);
    return true;
}

// A flag on its own.
struct Switch {
    const char* name;
    // A pointer to member lets one loop set whichever field the table row names, so a new switch
    // needs a field and a row but no parsing code.
    bool CommandLine::*field;
};
const Switch kSwitches[] = {
    {"--headless", &CommandLine::headless}, {"--fixed-dt", &CommandLine::fixedDelta},
    {"--fullscreen", &CommandLine::fullscreen},
    {"--showcase", &CommandLine::showcase}, {"--offline", &CommandLine::offline},
    {"--stats", &CommandLine::stats},
    {"--help", &CommandLine::help},         {"-h", &CommandLine::help},
    {"--version", &CommandLine::version},
};

// A flag whose value is kept as it is; an empty value is refused with `whenEmpty`.
struct TextFlag {
    const char* name;
    std::string CommandLine::*field;
    const char* whenEmpty;
};
const TextFlag kTextFlags[] = {
    {"--data-dir", &CommandLine::dataDir, "--data-dir needs a folder"},
    {"--screenshot", &CommandLine::screenshotPath, "--screenshot needs a file name"},
    {"--config-url", &CommandLine::configUrl, "--config-url needs an address such as http://127.0.0.1:8090"},
    {"--trace", &CommandLine::tracePath, "--trace needs a file"},
    {"--script", &CommandLine::scriptPath, "--script needs a file"},
    {"--picture", &CommandLine::picturePath, "--picture needs a file"},
    {"--tour", &CommandLine::tourDir, "--tour needs a folder"},
};

// A flag whose value is read into the line, which changes only when `read` succeeds.
struct ParsedFlag {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; all
    // they change is reached through `line`.
    bool (*read)(const std::string& text, CommandLine& line);
    const char* expects; // for the error: "<name> takes <expects>, not ..."
};
const ParsedFlag kParsedFlags[] = {
    {"--frames", [](const std::string& text, CommandLine& line) { return parseCount(text, line.frames); },
     "a whole number of frames"},
    {"--window",
     [](const std::string& text, CommandLine& line) {
         // The assignment is also the result: windowGiven becomes true only with an accepted size.
         // A refused one sets it to false and leaves width and height as they were.
         return line.windowGiven = parseWindowSize(text, line.windowWidth, line.windowHeight);
     },
     "a size like 405x720"},
    {"--gate", [](const std::string& text, CommandLine& line) { return parseHostPort(text, line.gateHost, line.gatePort); },
     "HOST:PORT"},
    {"--mode",
     [](const std::string& text, CommandLine& line) {
         long mode = 0;
         // Only the upper end needs a check, since parseCount has already refused negative
         // numbers.
         if (!parseCount(text, mode) || mode > 2) return false;
         line.autoplayMode = static_cast<int>(mode);
         return true;
     },
     "0, 1 or 2"},
    {"--socketio",
     [](const std::string& text, CommandLine& line) {
         // An unknown text leaves the optional empty, which is what makes the read fail.
         line.socketio = engine::parseSocketIOGeneration(text);
         return line.socketio.has_value();
     },
     "auto, 0.9, 2 or 4"},
};

// "--autoplay" alone, or "--autoplay=SECONDS" with a whole number of seconds.
bool parseAutoplay(const std::string& arg, CommandLine& line)
{
    // Returns true when the argument belongs to this flag, even if its value is bad, so the caller
    // has to look at `line.error` afterwards. "--autoplay=0" is accepted as zero seconds;
    // "--autoplay=" and "--autoplayer" both end in the error.
    static const std::string kFlag = "--autoplay";
    if (arg.compare(0, kFlag.size(), kFlag) != 0) return false;
    if (arg.size() == kFlag.size()) {
        line.autoplay = true;
        return true;
    }
    long seconds = 0;
    if (arg[kFlag.size()] != '=' || !parseCount(arg.substr(kFlag.size() + 1), seconds)) {
        line.error = "--autoplay takes a whole number of seconds, as in --autoplay=30, not \"" + arg + "\"";
        return true;
    }
    line.autoplay = true;
    line.autoplaySeconds = static_cast<double>(seconds);
    return true;
}

// The array size is deduced from the argument, so the same search serves tables of different types
// and lengths. It needs only a `name` in the row and returns null when no row matches.
template <typename Flag, std::size_t N>
const Flag* find(const Flag (&flags)[N], const std::string& name)
{
    for (const Flag& flag : flags) {
        if (name == flag.name) return &flag;
    }
    return nullptr;
}

} // namespace

// `args` must not include the program's name, because parsing starts at index 0 and would report
// it as an unknown option. When a flag is repeated, the later value replaces the earlier one.
CommandLine CommandLine::parse(const std::vector<std::string>& args)
{
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (const Switch* flag = find(kSwitches, arg)) {
            line.*(flag->field) = true;
            continue;
        }
        if (parseAutoplay(arg, line)) {
            if (!line.error.empty()) break;
            continue;
        }
        const TextFlag* text = find(kTextFlags, arg);
        const ParsedFlag* parsed = find(kParsedFlags, arg);
        if (!text && !parsed) {
            line.error = "unknown option " + arg;
            break;
        }
        // The next argument is taken as the value whatever it looks like: "--trace --stats" traces
        // to a file named "--stats" and does not turn the statistics on.
        if (i + 1 >= args.size()) {
            line.error = arg + " needs a value";
            break;
        }
        const std::string& value = args[++i];
        if (text && value.empty()) {
            line.error = text->whenEmpty;
            break;
        }
        if (text) {
            line.*(text->field) = value;
        } else if (!parsed->read(value, line)) {
            line.error = arg + " takes " + parsed->expects + ", not \"" + value + "\"";
            break;
        }
    }
    // Each of these three would steer the client by itself, so they are counted and more than one
    // is refused.
    const int drivers = (line.autoplay ? 1 : 0) + (line.scriptPath.empty() ? 0 : 1) + (line.tourDir.empty() ? 0 : 1);
    // The checks after the loop run only without an error, so the message of the first fault is
    // kept.
    if (line.error.empty() && drivers > 1) line.error = "only one of --autoplay, --script and --tour can be used at a time";
    // A negative frame count means that --frames was not given. An explicit 0 is not negative and
    // stays 0.
    if (line.error.empty() && !line.screenshotPath.empty() && line.frames < 0) line.frames = kScreenshotFrames;
    return line;
}

// The defaults are written out here as text (405x720, 60 frames, 20 seconds, mode 0), so a change
// to the matching field in CommandLine has to be repeated here.
std::string CommandLine::usage()
{
    return "usage: reefa [options]\n"
           "  --headless        run without a window (nothing is drawn, unless --screenshot)\n"
           "  --window WxH      window size in pixels (default: as the last run left it, else\n"
           "                    405x720)\n"
           "  --fullscreen      open fullscreen (F11 or Alt+Enter turns it on and off)\n"
           "  --screenshot PNG  save the last frame as PNG; with --headless it is drawn offscreen\n"
           "                    (stops after 60 frames unless --frames says otherwise)\n"
           "  --frames N        stop after N frames\n"
           "  --fixed-dt        step every frame by exactly 1/60 s, as fast as possible\n"
           "  --data-dir DIR    keep settings and caches in DIR instead of ~/.local/share/reefa/\n"
           "  --config-url URL  ask the configuration service at URL (scheme, host and port)\n"
           "  --gate HOST:PORT  connect to this gate instead of the build's\n"
           "  --socketio G      the servers' Socket.IO generation instead of the build's: auto\n"
           "                    (found from their answers), 0.9, 2 or 4\n"
           "  --trace FILE      write every observable event to FILE, one JSON object a line\n"
           "  --script FILE     play the steps in FILE (a JSON list: taps, typing, the back key,\n"
           "                    waits for trace events); exit 0 when done, 1 when a step fails\n"
           "  --autoplay[=S]    log in as a guest, enter a room, stay S seconds (default 20), leave\n"
           "                    and exit 0, printing a line per step; exit 1 naming a failed step\n"
           "  --mode M          the room --autoplay enters: 0 quick play (default), 1 challenge,\n"
           "                    2 free play\n"
           "  --tour DIR        visit every lobby panel, dialog and room screen as a guest, save\n"
           "                    each as DIR/NN-name.png and exit 0 printing tour: screens=N; exit\n"
           "                    1 naming the screens it could not reach\n"
           "  --picture FILE    the image picker answers with FILE at once instead of asking\n"
           "  --showcase        show one of every node and widget the engine draws, not the game\n"
           "  --stats           show frames per second and draw calls in a corner; with --trace,\n"
           "                    also trace them once a second\n"
           "  --offline         behave as a device without any network\n"
           "  --version         print the version and exit\n"
           "  --help            print this help and exit\n";
}
