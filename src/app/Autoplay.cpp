#include "app/Autoplay.h"

#include "ui/DialogFactory.h"

#include <string>

namespace {

// Long enough for the loading bar, a slow configuration service and a real server's answers.
constexpr const char* kSceneTimeoutMs = "60000";
// A panel or a dialog takes a finger once it has opened (and the one before it has closed).
constexpr const char* kPanelOpens = R"({"note": "the panel opens", "wait": 800})";
constexpr const char* kDialogOpens = R"({"note": "the dialog opens", "wait": 800})";
// The player may stay longer than asked: for a challenge match to end, and for its last answers.
constexpr double kLongestStayExtraSeconds = 420;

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
        way = tapNode("the challenge list", "play_challenge") + ",\n" + kPanelOpens + ",\n" + tapNode("play now", "play_now");
        break;
    case 2:
        way = tapNode("free play", "play_free");
        break;
    default:
        way = tapNode("quick play", "play_quick");
        break;
    }
    // The stay is the player's (AutoplayPlayer): it says when it is done, a challenge match that
    // runs at the end of the stay played to its results.
    const std::string stay = std::string(R"({"note": "played )") + std::to_string(static_cast<long long>(seconds))
                           + R"( s", "wait_for": {"event": "autoplay", "state": "done"}, "timeout_ms": )"
                           + std::to_string(static_cast<long long>((seconds + kLongestStayExtraSeconds) * 1000)) + "}";
    // Quick and free play answer the leaving with the stay's summary, whose back strip leaves;
    // a challenge room leaves at once.
    std::string summary;
    if (mode != 1) {
        summary = std::string(R"({"note": "the stay's summary", "wait_for": {"event": "recv", "route": ")")
                + (mode == 2 ? "fl_total_result" : "ql_total_result") + R"("}, "timeout_ms": )" + kSceneTimeoutMs
                + "},\n" + kDialogOpens + ",\n"
                + tapNode("leaving the summary", DialogFactory::kPositiveButtonName) + ",\n";
    }
    const std::string text = "[\n" + waitForScene("loading", "loginscene") + ",\n"
                           + tapNode("quick-play login as a guest", "quick_play") + ",\n"
                           + waitForScene("in the lobby", "lobbyscene") + ",\n" + way + ",\n"
                           + waitForScene("in the room", "gamescene") + ",\n" + stay + ",\n"
                           + R"({"note": "the back key", "back": true})" + ",\n" + kDialogOpens + ",\n"
                           + tapNode("leaving: yes", DialogFactory::kPositiveButtonName) + ",\n"
                           + summary + waitForScene("back in the lobby", "lobbyscene") + "\n]";
    std::vector<ScriptStep> steps;
    std::string error;
    // The text is ours: a failure here is a fault of this file, caught by its test.
    parseScript(text, steps, error);
    return steps;
}
