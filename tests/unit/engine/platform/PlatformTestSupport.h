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
