#pragma once

#include "support/NodeProcess.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstring>
#include <netinet/in.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace engine::testing {

// The development game server (server/main.js) on free loopback ports for the life of the
// object, with its admin calls (push a message to a player, drop a player's connection).
class DevServer {
public:
    explicit DevServer(const std::vector<std::string>& options = {})
        : _process(std::string(REEFA_SOURCE_ROOT) + "/server/main.js", withFreePorts(options))
    {
        if (!_process.readyLine().HasMember("ready")) throw std::runtime_error("the server is not ready");
        gatePort = _process.port("gate");
        connectorPort = _process.port("connector");
        httpPort = _process.port("http");
        uploadPort = _process.port("upload");
    }

    // Ends the server at once, as a crash would.
    void kill() { _process.stop(SIGKILL); }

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
    int uploadPort = 0;

private:
    static std::vector<std::string> withFreePorts(const std::vector<std::string>& options)
    {
        std::vector<std::string> args{"--gate-port", "0", "--connector-port", "0", "--http-port", "0",
                                      "--upload-port", "0", "--seed", "7", "--log", "error"};
        args.insert(args.end(), options.begin(), options.end());
        return args;
    }

    NodeProcess _process;
};

} // namespace engine::testing
