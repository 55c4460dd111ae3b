#pragma once

#include "support/ClientProcess.h"
#include "support/DevServer.h"
#include "support/TempFolder.h"

#include "texts/ConstString.h"
#include "ui/DialogFactory.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace engine::testing {

// --- the steps of a client script (README, "Scripted runs"), as JSON text ---

// `text` as a JSON string, quotes included.
inline std::string quoted(const std::string& text)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
    return buffer.GetString();
}

// The shown text of a key of the text table.
inline std::string text(const std::string& key) { return ConstString::getInstance()->getString(key); }

inline std::string waitFor(const std::string& pattern, int timeoutMs = 20000)
{
    return R"({"wait_for": )" + pattern + R"(, "timeout_ms": )" + std::to_string(timeoutMs) + "}";
}
inline std::string waitScene(const char* name)
{
    return waitFor(R"({"event": "scene", "name": ")" + std::string(name) + "\"}");
}
inline std::string waitToast(const std::string& shown)
{
    return waitFor(R"({"event": "toast", "text": )" + quoted(shown) + "}");
}
inline std::string waitDialog(const std::string& content)
{
    return waitFor(R"({"event": "dialog", "content": )" + quoted(content) + "}");
}
inline std::string tapNode(const char* name)
{
    return R"({"tap_node": ")" + std::string(name) + R"(", "timeout_ms": 20000})";
}
inline std::string typeText(const std::string& typed) { return R"({"type": )" + quoted(typed) + "}"; }
inline std::string into(const char* box, const std::string& typed) { return tapNode(box) + ",\n" + typeText(typed); }
// A dialog's buttons move while it opens (0.3 s): a finger put down on one then would be lifted
// off it, which is no tap.
inline std::string tapDialogClose() { return R"({"wait": 500},)" "\n" + tapNode(DialogFactory::kPositiveButtonName); }

inline std::string script(std::initializer_list<std::string> steps)
{
    std::string json = "[\n";
    for (const std::string& step : steps) json += (json.size() > 2 ? ",\n" : "") + step;
    return json + "\n]\n";
}

inline std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A text member of a trace line or body; "" when it is missing or not a text.
inline std::string member(const rapidjson::Value& line, const char* name)
{
    return line.HasMember(name) && line[name].IsString() ? line[name].GetString() : "";
}

// The real client against a development server of the test's own: each run plays a script,
// with one data folder kept between the runs of a test, and leaves its trace to look at.
class ScriptedClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ConstString::getInstance()->loadConfig(); }

    void SetUp() override { server = std::make_unique<DevServer>(); }

    // Starts a run of the client playing `steps` against the server (or the configuration
    // service at `configUrl`), and returns without waiting for it.
    std::unique_ptr<ClientProcess> start(const std::string& steps, const std::vector<std::string>& extra = {},
                                         std::string configUrl = "")
    {
        ++_runs;
        const std::string scriptPath = work / ("script-" + std::to_string(_runs) + ".json");
        std::ofstream(scriptPath) << steps;
        if (configUrl.empty()) configUrl = "http://127.0.0.1:" + std::to_string(server->httpPort);
        std::vector<std::string> args{"--data-dir", data.path(),
                                      "--gate",     "127.0.0.1:" + std::to_string(server->gatePort),
                                      "--config-url", configUrl,
                                      "--script",   scriptPath};
        args.insert(args.end(), extra.begin(), extra.end());
        return std::make_unique<ClientProcess>(args, work / ("trace-" + std::to_string(_runs) + ".jsonl"), logPath());
    }

    // Waits for a run started by start() to end; its trace is then in `trace`. Returns the exit
    // code, and fails the test with what the client printed unless it is 0.
    int finish(ClientProcess& run, std::chrono::seconds timeout = std::chrono::seconds(90))
    {
        const int code = run.wait(timeout);
        trace = run.trace();
        if (code != 0) ADD_FAILURE() << "the client said:\n" << readAll(logPath());
        return code;
    }

    // A whole run: start(), then finish().
    int play(const std::string& steps, const std::vector<std::string>& extra = {}, const std::string& configUrl = "")
    {
        client = start(steps, extra, configUrl);
        return finish(*client);
    }

    // The trace's events of one kind, in order.
    std::vector<const rapidjson::Document*> events(const char* kind) const
    {
        std::vector<const rapidjson::Document*> found;
        for (const auto& line : trace) {
            if (member(line, "event") == kind) found.push_back(&line);
        }
        return found;
    }
    std::vector<std::string> toasts() const
    {
        std::vector<std::string> shown;
        for (const auto* line : events("toast")) shown.push_back(member(*line, "text"));
        return shown;
    }
    // The bodies the client sent on `route`.
    std::vector<const rapidjson::Value*> sent(const std::string& route) const
    {
        std::vector<const rapidjson::Value*> bodies;
        for (const auto* line : events("send")) {
            if (member(*line, "route") == route) bodies.push_back(&(*line)["body"]);
        }
        return bodies;
    }
    // The names of the scenes switched to, in order.
    std::vector<std::string> scenes() const
    {
        std::vector<std::string> names;
        for (const auto* scene : events("scene")) names.push_back(member(*scene, "name"));
        return names;
    }

    // What the latest run printed.
    std::string logPath() const { return work / ("client-" + std::to_string(_runs) + ".log"); }

    std::unique_ptr<DevServer> server;
    std::unique_ptr<ClientProcess> client;
    std::vector<rapidjson::Document> trace;
    TempFolder data;
    TempFolder work;

private:
    int _runs = 0;
};

} // namespace engine::testing
