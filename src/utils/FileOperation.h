#pragma once

#include <string>

class FileOperation {
public:
    // Creates or replaces the file at `path` (used as given) with `content`; false on failure.
    // The write is atomic: a crash leaves the old file or the new one.
    static bool saveFile(const std::string& path, const std::string& content);
};
