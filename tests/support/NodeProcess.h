#pragma once

#include <rapidjson/document.h>

#include <csignal>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace engine::testing {

// A Node.js script run for the life of the object. Such scripts print one JSON line when they
// are ready (the ports they listen on); the constructor waits for it, at most 15 seconds.
class NodeProcess {
public:
    NodeProcess(const std::string& script, const std::vector<std::string>& options)
    {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args{"node", script};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawnp(&_pid, "node", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            throw std::runtime_error("cannot start node: " + std::string(std::strerror(spawned)));
        }
        const std::string line = readLine(out[0]);
        close(out[0]);
        _ready.Parse(line.c_str());
        if (_ready.HasParseError() || !_ready.IsObject()) throw std::runtime_error(script + " said: " + line);
    }

    ~NodeProcess() { stop(SIGTERM); }
    NodeProcess(const NodeProcess&) = delete;
    NodeProcess& operator=(const NodeProcess&) = delete;

    // The ready line's member `name`, a port number.
    int port(const char* name) const
    {
        if (!_ready.HasMember(name) || !_ready[name].IsInt()) throw std::runtime_error(std::string("no port ") + name);
        return _ready[name].GetInt();
    }
    const rapidjson::Document& readyLine() const { return _ready; }

    // Sends `signal` and waits for the process to end; later calls do nothing.
    void stop(int signal)
    {
        if (_pid <= 0) return;
        ::kill(_pid, signal);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
    }

private:
    static std::string readLine(int fd)
    {
        std::string line;
        char c;
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 15000) <= 0) throw std::runtime_error("node printed no ready line in time");
            if (read(fd, &c, 1) != 1) throw std::runtime_error("node exited: " + line);
            if (c == '\n') return line;
            line += c;
        }
    }

    pid_t _pid = -1;
    rapidjson::Document _ready;
};

} // namespace engine::testing
