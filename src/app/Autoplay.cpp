#include "app/Autoplay.h"

#include "ui/DialogFactory.h"

#include <string>

namespace {

// Long enough for the loading bar, a slow configuration service and a real server's answers.
constexpr const char* kSceneTimeoutMs = "60000";

std::string waitForScene(const char* note, const char* scene)
{
    return std::string(R"({"note": ")") + note + R"(", "wait_for": {"event": "scene", "name": ")" + scene
         + R"("}, "timeout_ms": )" + kSceneTimeoutMs + "}";
}

std::string tapNode(const char* note, const char* node)
{
    return std::string(R"({"note": ")") + note + R"(", "tap_node": ")" + node + R"(", "timeout_ms": )" + kSceneTimeoutMs + "}";
}

} // namespace

std::vector<ScriptStep> autoplaySteps(int mode, double seconds)
{
    std::string way;
    switch (mode) {
    case 1:
        way = tapNode("the challenge list", "play_challenge") + ",\n" + tapNode("play now", "play_now");
        break;
    case 2:
        way = tapNode("free play", "play_free");
        break;
    default:
        way = tapNode("quick play", "play_quick");
        break;
    }
    const std::string stay = std::to_string(static_cast<long long>(seconds * 1000));
    const std::string text = "[\n" + waitForScene("loading", "loginscene") + ",\n"
                           + tapNode("quick-play login as a guest", "quick_play") + ",\n"
                           + waitForScene("in the lobby", "lobbyscene") + ",\n" + way + ",\n"
                           + waitForScene("in the room", "gamescene") + ",\n"
                           + R"({"note": "stayed )" + std::to_string(static_cast<long long>(seconds)) + R"( s", "wait": )" + stay + "},\n"
                           + R"({"note": "the back key", "back": true})" + ",\n" + tapNode("leaving: yes", DialogFactory::kPositiveButtonName) + ",\n"
                           + waitForScene("back in the lobby", "lobbyscene") + "\n]";
    std::vector<ScriptStep> steps;
    std::string error;
    // The text is ours: a failure here is a fault of this file, caught by its test.
    parseScript(text, steps, error);
    return steps;
}
