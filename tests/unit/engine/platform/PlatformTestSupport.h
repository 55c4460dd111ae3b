#pragma once

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "reefa-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        _path = pattern + "/";
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Ends in "/".
    const std::string& path() const { return _path; }
    std::string operator/(const std::string& name) const { return _path + name; }

    // Names of every regular file under the folder, relative to it, sorted.
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(_path))
            if (entry.is_regular_file()) names.push_back(std::filesystem::relative(entry.path(), _path).string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string _path;
};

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
