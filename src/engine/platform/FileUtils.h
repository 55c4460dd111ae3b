#pragma once

#include "engine/base/Value.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// Finding resources, reading them, and writing the player's data.
//
// Resources are looked up under a root folder through ordered search paths, so a name like
// "res/hd/canon.plist" and a bare "particle_sys_blister.plist" both resolve. Player data lives
// in the writable folder. Every write is atomic: the bytes go to a temporary file in the same
// folder, are synced, then renamed over the target, so a crash leaves the old file or the new
// one, never half of one.
//
// Safe to call from any thread (the image cache writes from a worker).
class FileUtils {
public:
    static FileUtils* getInstance();

    // The folder that relative resource names are resolved in. The application names it; until
    // then names are resolved in the working directory.
    void setResourceRoot(const std::string& folder);
    std::string getResourceRoot() const;
    // Makes the first of `candidates` (folders, in order of preference) that holds the file
    // `marker` (a name relative to the folder, such as a settings file every copy ships) the
    // resource root, and returns it ending in "/". When none holds it, returns the empty text
    // and leaves the root as it was. Empty candidates are skipped.
    std::string chooseResourceRoot(const std::vector<std::string>& candidates, const std::string& marker);
    // Folders tried in order, relative to the resource root unless absolute.
    // Default: "", "res/hd/", "res/cross/".
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> getSearchPaths() const;

    // An absolute name is returned unchanged; a relative one becomes the first existing
    // root + search path + name, or the empty text when no search path has it.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& name) const;

    // Whole contents of a resource or file; empty when it cannot be read.
    std::string getStringFromFile(const std::string& name) const;
    Bytes getDataFromFile(const std::string& name) const;
    // The whole file at `path` (used as given, not searched), telling an absent file from one
    // that exists but cannot be read (permissions, a folder in its place, an I/O error).
    struct FileContent {
        enum class Status { Read, Missing, Unreadable };
        Status status = Status::Missing;
        std::string bytes;  // when Read
        std::string reason; // when Missing or Unreadable: the system's words
    };
    FileContent readFile(const std::string& path) const;
    // The dictionary of a property-list file. A missing or malformed file gives an empty map
    // and one log line naming the file.
    ValueMap getValueMapFromFile(const std::string& name) const;

    // Who may read a written file: whoever the umask lets (pictures, caches), or its owner
    // only, mode 0600 (the player's settings and sealed secrets).
    enum class Access { Shared, OwnerOnly };
    // Atomic writes to `path` (used as given, not searched); false, with a log line, on failure.
    bool writeStringToFile(const std::string& content, const std::string& path, Access access = Access::Shared) const;
    bool writeDataToFile(const Bytes& data, const std::string& path, Access access = Access::Shared) const;
    bool writeValueMapToFile(const ValueMap& map, const std::string& path, Access access = Access::Shared) const;

    // The folder for the player's data, ending in "/": the folder given to setWritablePath
    // (the --data-dir flag), else $XDG_DATA_HOME/<name>/, else ~/.local/share/<name>/, where
    // <name> is the application's (setDataFolderName; "engine" until it is set).
    // An empty text given to setWritablePath returns to the default.
    void setWritablePath(const std::string& folder);
    void setDataFolderName(const std::string& name);
    std::string getWritablePath() const;
    // Creates the writable folder if needed and proves a file can be written there. On failure
    // returns false and, when `reason` is given, a sentence naming the folder and the cause.
    bool checkWritable(std::string* reason = nullptr) const;

    // Creates the folder and its missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    // True when the file is gone afterwards (also when it never existed).
    bool removeFile(const std::string& path) const;
    // Renames within one file system, replacing `to`; false, with a log line, on failure.
    bool renameFile(const std::string& from, const std::string& to) const;

private:
    FileUtils();
    bool writeBytes(const void* data, std::size_t size, const std::string& path, Access access) const;

    mutable std::mutex _mutex;
    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    std::string _dataFolderName = "engine";
};

} // namespace engine
