#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace engine::testing {

// The loopback HTTP server of tests/support/http_peer.py for as long as the test runs: one
// picture for downloads, the counts of its requests, and an avatar upload service's answers.
class HttpPeer {
public:
    HttpPeer()
    {
        const std::string picture = std::string(REEFA_SOURCE_ROOT) + "/res/hd/border_white_32x32.png";
        const std::string command =
            "python3 " + std::string(REEFA_SOURCE_ROOT) + "/tests/support/http_peer.py '" + picture + "'";
        _pipe = popen(command.c_str(), "r");
        if (!_pipe || std::fscanf(_pipe, "%d %d", &_port, &_pid) != 2) ADD_FAILURE() << "the HTTP peer did not start";
    }
    ~HttpPeer()
    {
        if (_pid > 0) ::kill(_pid, SIGTERM);
        if (_pipe) pclose(_pipe);
    }
    HttpPeer(const HttpPeer&) = delete;
    HttpPeer& operator=(const HttpPeer&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    FILE* _pipe = nullptr;
    int _port = 0;
    int _pid = 0;
};

} // namespace engine::testing
