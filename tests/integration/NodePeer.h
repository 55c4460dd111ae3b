#pragma once

#include <rapidjson/document.h>

#include <cerrno>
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

// Runs one of the Node scripts in tests/integration/peers for the life of the object and reads
// the ports it listens on from the JSON line it prints first.
class NodePeer {
public:
    NodePeer(const std::string& script, const std::vector<std::string>& options = {})
    {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string path = std::string(REEFA_SOURCE_ROOT) + "/tests/integration/peers/" + script;
        std::vector<std::string> args{"node", path};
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
        _ports.Parse(line.c_str());
        if (_ports.HasParseError() || !_ports.IsObject()) throw std::runtime_error("peer said: " + line);
    }

    ~NodePeer()
    {
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
    }

    NodePeer(const NodePeer&) = delete;
    NodePeer& operator=(const NodePeer&) = delete;

    int port(const char* name) const { return _ports[name].GetInt(); }

private:
    static std::string readLine(int fd)
    {
        std::string line;
        char c;
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 15000) <= 0) throw std::runtime_error("the peer printed no ports in time");
            if (read(fd, &c, 1) != 1) throw std::runtime_error("the peer exited: " + line);
            if (c == '\n') return line;
            line += c;
        }
    }

    pid_t _pid = -1;
    rapidjson::Document _ports;
};

} // namespace engine::testing
