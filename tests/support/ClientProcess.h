#pragma once

#include <rapidjson/document.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace engine::testing {

// The real client (the program REEFA_CLIENT names), run as a player would start it, headless
// and quiet, with its trace in `tracePath` and what it prints in `logPath`. Killed if still
// running when the object goes. Its frames keep real time, not --fixed-dt: stepped as fast as
// the machine goes, the game's own time-outs (a login gives up after 60 s) would run out in a
// few milliseconds, long before a real server has answered.
class ClientProcess {
public:
    ClientProcess(const std::vector<std::string>& arguments, std::string tracePath, const std::string& logPath)
        : _tracePath(std::move(tracePath))
    {
        std::vector<std::string> args{REEFA_CLIENT, "--headless", "--trace", _tracePath};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env{"SDL_AUDIODRIVER=dummy"};
        for (char** e = environ; *e; ++e) {
            if (std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0) env.emplace_back(*e);
        }
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        const int spawned = posix_spawn(&_pid, REEFA_CLIENT, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) throw std::runtime_error("cannot start the client: " + std::string(std::strerror(spawned)));
    }
    ~ClientProcess()
    {
        if (_pid <= 0) return;
        ::kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    // The exit code, or -1 when the client has not ended within `timeout` (it is then killed).
    int wait(std::chrono::seconds timeout = std::chrono::seconds(60))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

    // Every trace line written so far, parsed.
    std::vector<rapidjson::Document> trace() const
    {
        std::vector<rapidjson::Document> lines;
        std::ifstream file(_tracePath);
        for (std::string line; std::getline(file, line);) {
            rapidjson::Document document;
            document.Parse(line.c_str());
            if (!document.HasParseError() && document.IsObject()) lines.push_back(std::move(document));
        }
        return lines;
    }

    // Waits, at most `timeout`, until the trace holds a line that `matches`.
    bool waitForTrace(const std::function<bool(const rapidjson::Document&)>& matches,
                      std::chrono::seconds timeout = std::chrono::seconds(30)) const
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            for (const auto& line : trace()) {
                if (matches(line)) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

private:
    std::string _tracePath;
    pid_t _pid = -1;
};

} // namespace engine::testing
