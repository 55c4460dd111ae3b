/*
 * Turns relative resource names into paths by joining the root, a search path and the name, then
 * reads through that lookup; readFile and the writers take their path as given. The string, byte
 * and property-list writers all end in writeBytes, which does the temporary file, sync and rename.
 * One mutex guards the root, the search paths, the writable folder and the data folder name, and
 * file contents are read and written outside it. The mutex is not recursive, so a method holding
 * it must not call another that locks. Folders are stored with their trailing slash, which lets
 * the lookups join by plain concatenation.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"
#include "engine/platform/PropertyList.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Empty stays empty: turning it into "/" would make an unset root or the "" search path point at
// the file system's root.
std::string withSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// Follows symbolic links, so a link to a regular file counts as one. Any stat failure, not just
// absence, gives false.
bool statIs(const std::string& path, mode_t kind)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind;
}

std::string errorText(int code) { return std::strerror(code); }

// "a/b.png" gives "a", "/b.png" gives "/", and a bare "b.png" gives ".", so the result can always
// be opened as a folder.
std::string parentFolder(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// write may take fewer bytes than asked, so this loops over the rest; on false, errno still holds
// the cause for the caller to report.
bool writeAll(int fd, const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            // A signal arrived before anything was written; the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be opened or synced is not an error
// worth failing the write for.
void syncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// An unset or empty HOME falls back to the user database; empty when that has no entry either.
std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    return {};
}

} // namespace

FileUtils* FileUtils::getInstance()
{
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : _searchPaths{"", "res/hd/", "res/cross/"} {}

void FileUtils::setResourceRoot(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _resourceRoot = withSlash(folder);
}

std::string FileUtils::getResourceRoot() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _resourceRoot;
}

// Takes no lock itself, because setResourceRoot locks the mutex.
std::string FileUtils::chooseResourceRoot(const std::vector<std::string>& candidates, const std::string& marker)
{
    for (const std::string& candidate : candidates) {
        if (candidate.empty()) continue;
        std::string folder = withSlash(candidate);
        if (!statIs(folder + marker, S_IFREG)) continue;
        setResourceRoot(folder);
        return folder;
    }
    return {};
}

// Replaces the whole list. An entry of "" stands for the root itself; with an empty list no
// relative name resolves.
void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths.clear();
    for (const std::string& path : paths) _searchPaths.push_back(withSlash(path));
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _searchPaths;
}

// With root "/opt/app/" and the default paths, "a.png" is tried as "/opt/app/a.png",
// "/opt/app/res/hd/a.png", then "/opt/app/res/cross/a.png". Folders match as well as files, so
// callers that care check the kind afterwards. An absolute name comes back even if nothing is
// there.
std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty()) return {};
    if (isAbsolute(name)) return name;
    std::lock_guard<std::mutex> lock(_mutex);
    for (const std::string& searchPath : _searchPaths) {
        std::string candidate = (isAbsolute(searchPath) ? searchPath : _resourceRoot + searchPath) + name;
        if (::access(candidate.c_str(), F_OK) == 0) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const
{
    std::string path = fullPathForFilename(name);
    return !path.empty() && statIs(path, S_IFREG);
}

bool FileUtils::isDirectoryExist(const std::string& name) const
{
    std::string path = fullPathForFilename(name);
    return !path.empty() && statIs(path, S_IFDIR);
}

// An empty result can mean an empty file, a missing one or a folder; readFile tells these apart.
std::string FileUtils::getStringFromFile(const std::string& name) const
{
    std::string path = fullPathForFilename(name);
    if (path.empty() || !statIs(path, S_IFREG)) return {};
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes FileUtils::getDataFromFile(const std::string& name) const
{
    std::string text = getStringFromFile(name);
    return Bytes(text.begin(), text.end());
}

FileUtils::FileContent FileUtils::readFile(const std::string& path) const
{
    FileContent content;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is a plain file, so the file itself cannot
        // exist.
        content.status = errno == ENOENT || errno == ENOTDIR ? FileContent::Status::Missing
                                                             : FileContent::Status::Unreadable;
        content.reason = errorText(errno);
        return content;
    }
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // A folder opens for reading without error and fails here instead, which is how it ends up
        // Unreadable.
        if (got < 0) {
            content.status = FileContent::Status::Unreadable;
            content.reason = errorText(errno);
            // Bytes read before the error are dropped, so a partial file is never handed out.
            content.bytes.clear();
            ::close(fd);
            return content;
        }
        if (got == 0) break;
        content.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    content.status = FileContent::Status::Read;
    return content;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const
{
    std::string path = fullPathForFilename(name);
    if (path.empty() || !statIs(path, S_IFREG)) {
        logWarning("property list \"" + name + "\" not found");
        return {};
    }
    std::string error;
    std::optional<ValueMap> map = parsePropertyList(getStringFromFile(path), &error);
    if (!map) {
        logWarning("property list " + path + " is malformed: " + error);
        return {};
    }
    return std::move(*map);
}

bool FileUtils::writeStringToFile(const std::string& content, const std::string& path, Access access) const
{
    return writeBytes(content.data(), content.size(), path, access);
}

bool FileUtils::writeDataToFile(const Bytes& data, const std::string& path, Access access) const
{
    return writeBytes(data.data(), data.size(), path, access);
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& path, Access access) const
{
    return writeStringToFile(formatPropertyList(map), path, access);
}

bool FileUtils::writeBytes(const void* data, std::size_t size, const std::string& path, Access access) const
{
    static std::atomic<unsigned> s_counter{0};
    std::string folder = parentFolder(path);
    // The process id and counter keep simultaneous writers of one target apart: process 4120's
    // first write to "/d/a.plist" uses "/d/a.plist.tmp-4120-0". Staying in the target's folder
    // keeps the rename within one file system.
    std::string temporary = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++);

    // The mode is fixed at creation, so an owner-only file is never readable by others, not
    // even while it is being written; the rename keeps it.
    const mode_t mode = access == Access::OwnerOnly ? 0600 : 0666;
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        logError("cannot write " + path + ": " + errorText(errno));
        return false;
    }
    // The sync comes before the rename; otherwise a crash could leave the new name on data that
    // never reached the disk.
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
    // Kept because close and unlink below may overwrite errno. The first failure is the one
    // reported.
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        logError("cannot write " + path + ": " + errorText(savedErrno));
        return false;
    }
    syncFolder(folder);
    return true;
}

void FileUtils::setWritablePath(const std::string& folder)
{
    // Made absolute now, so a later change of working directory does not move the player's data.
    // Empty is kept apart because it means the default.
    std::string absolute = folder.empty() ? std::string() : std::filesystem::absolute(folder).string();
    std::lock_guard<std::mutex> lock(_mutex);
    _writablePath = withSlash(absolute);
}

void FileUtils::setDataFolderName(const std::string& name)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _dataFolderName = name;
}

std::string FileUtils::getWritablePath() const
{
    std::string name;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // A folder set explicitly is used as it is, without the application's name added.
        if (!_writablePath.empty()) return _writablePath;
        name = _dataFolderName;
    }
    // Relative values of XDG_DATA_HOME are to be ignored, as the XDG base-directory rules say.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && isAbsolute(dataHome))
        return withSlash(dataHome) + name + "/";
    // With HOME "/home/me" and the name "engine", this gives "/home/me/.local/share/engine/".
    std::string home = homeFolder();
    if (home.empty()) return {};
    return withSlash(home) + ".local/share/" + name + "/";
}

bool FileUtils::checkWritable(std::string* reason) const
{
    auto failWith = [reason](std::string text) {
        if (reason) *reason = std::move(text);
        return false;
    };
    std::string folder = getWritablePath();
    if (folder.empty()) return failWith("no data folder: neither HOME nor XDG_DATA_HOME is set");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return failWith("cannot create the data folder " + folder + ": " + error.message());
    if (::access(folder.c_str(), W_OK) != 0)
        return failWith("the data folder " + folder + " is not writable: " + errorText(errno));

    // Permission bits do not tell the whole story (read-only mounts, root squash): write a file.
    std::string probe = folder + ".write-test";
    // Truncating rather than demanding a new file lets a probe left by an interrupted run be
    // reused.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return failWith("cannot write in the data folder " + folder + ": " + errorText(errno));
    bool written = writeAll(fd, "ok", 2);
    // Saved before close and unlink can replace it.
    int writeErrno = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written) return failWith("cannot write in the data folder " + folder + ": " + errorText(writeErrno));
    return true;
}

bool FileUtils::createDirectory(const std::string& path) const
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        logError("cannot create folder " + path + ": " + error.message());
        return false;
    }
    return statIs(path, S_IFDIR);
}

// unlink does not remove folders, so a folder at this path is logged and gives false.
bool FileUtils::removeFile(const std::string& path) const
{
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    logError("cannot remove " + path + ": " + errorText(errno));
    return false;
}

// Does not sync the folder, unlike writeBytes, so a crash soon afterwards may undo the rename.
bool FileUtils::renameFile(const std::string& from, const std::string& to) const
{
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    logError("cannot rename " + from + " to " + to + ": " + errorText(errno));
    return false;
}

} // namespace engine
