#pragma once

#include <rapidjson/document.h>

#include <arpa/inet.h>
#include <csignal>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace engine::testing {

// The development game server (server/main.js) on free loopback ports for the life of the
// object, with its admin calls (push a message to a player, drop a player's connection).
class DevServer {
public:
    explicit DevServer(const std::vector<std::string>& options = {})
    {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args{"node", std::string(REEFA_SOURCE_ROOT) + "/server/main.js",
                                      "--gate-port", "0", "--connector-port", "0", "--http-port", "0",
                                      "--upload-port", "0", "--seed", "7", "--log", "error"};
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
        rapidjson::Document ready;
        ready.Parse(line.c_str());
        if (ready.HasParseError() || !ready.IsObject() || !ready.HasMember("ready")) {
            throw std::runtime_error("the server said: " + line);
        }
        gatePort = ready["gate"].GetInt();
        connectorPort = ready["connector"].GetInt();
        httpPort = ready["http"].GetInt();
    }

    ~DevServer() { stop(SIGTERM); }
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Ends the server at once, as a crash would.
    void kill() { stop(SIGKILL); }

    // POST /admin/<action> with a JSON body; returns the HTTP status.
    int admin(const std::string& action, const std::string& json) const
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(httpPort));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(fd);
            throw std::runtime_error("cannot reach the admin port");
        }
        const std::string request = "POST /admin/" + action + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
            "Content-Type: application/json\r\nConnection: close\r\nContent-Length: " + std::to_string(json.size())
            + "\r\n\r\n" + json;
        if (write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
            close(fd);
            throw std::runtime_error("admin request not sent");
        }
        std::string answer;
        char buffer[1024];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<size_t>(n));
        close(fd);
        // "HTTP/1.1 200 OK"
        return answer.size() > 12 ? std::stoi(answer.substr(9, 3)) : 0;
    }

    int gatePort = 0;
    int connectorPort = 0;
    int httpPort = 0;

private:
    void stop(int signal)
    {
        if (_pid <= 0) return;
        ::kill(_pid, signal);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
    }

    static std::string readLine(int fd)
    {
        std::string line;
        char c;
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 15000) <= 0) throw std::runtime_error("the server printed no ports in time");
            if (read(fd, &c, 1) != 1) throw std::runtime_error("the server exited: " + line);
            if (c == '\n') return line;
            line += c;
        }
    }

    pid_t _pid = -1;
};

} // namespace engine::testing
