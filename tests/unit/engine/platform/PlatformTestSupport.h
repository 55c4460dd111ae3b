#pragma once

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace engine::testing {

inline void writeFile(const std::string& path, const std::string& content)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Collects log lines for the life of the object instead of printing them.
class LogCapture {
public:
    LogCapture() { _previous = setLogSink(&LogCapture::collect); lines().clear(); }
    ~LogCapture() { setLogSink(_previous); }

    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> captured;
        return captured;
    }
    static std::size_t countContaining(const std::string& text)
    {
        return std::count_if(lines().begin(), lines().end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

private:
    static void collect(LogLevel, const std::string& line) { lines().push_back(line); }
    LogSink _previous = nullptr;
};

// For its life, the calling thread is held to file permissions even when it runs as root (as CI
// does): a mode-0000 file is unreadable to it as to anyone. Linux keeps capabilities per thread,
// so other threads are not affected.
class WithoutFileAccessOverride {
public:
    WithoutFileAccessOverride()
    {
        ::syscall(SYS_capget, &_header, _saved);
        __user_cap_data_struct reduced[2] = {_saved[0], _saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        ::syscall(SYS_capset, &_header, reduced);
    }
    ~WithoutFileAccessOverride() { ::syscall(SYS_capset, &_header, _saved); }
    WithoutFileAccessOverride(const WithoutFileAccessOverride&) = delete;
    WithoutFileAccessOverride& operator=(const WithoutFileAccessOverride&) = delete;

private:
    __user_cap_header_struct _header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct _saved[2]{};
};

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name)
    {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

// Puts FileUtils' resource root, search paths and writable folder back as they were.
class FileUtilsSettingsGuard {
public:
    FileUtilsSettingsGuard()
        : _root(FileUtils::getInstance()->getResourceRoot()), _searchPaths(FileUtils::getInstance()->getSearchPaths())
    {
    }
    ~FileUtilsSettingsGuard()
    {
        FileUtils* files = FileUtils::getInstance();
        files->setResourceRoot(_root);
        files->setSearchPaths(_searchPaths);
        files->setWritablePath("");
    }

private:
    std::string _root;
    std::vector<std::string> _searchPaths;
};

} // namespace engine::testing
