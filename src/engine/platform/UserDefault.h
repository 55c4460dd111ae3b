#pragma once

#include "engine/base/Value.h"
#include "engine/platform/SecretStore.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// The player's stored settings: a typed key/value store kept as one property-list file,
// "UserDefault.xml", in the writable folder, readable by its owner only (mode 0600).
//
// Every change reaches the disk on its own, promptly: a phone ends a program without warning,
// so nothing waits for an exit. The store's writer thread writes the whole file (atomically) at
// the first change and then at most once every kWriteInterval with the newest values, so a
// slider dragged across is a few writes, not a hundred. flush() writes what is still waiting
// at once and returns when it is on the disk (at the background and at exit). Both failures of
// the file are reported once, and neither loses what it held:
// - a file that cannot be read (permissions, an I/O error) is never overwritten: the store
//   serves defaults for the run and flush() refuses;
// - a corrupt file (truncated, damaged) is renamed "UserDefault.xml.corrupt"; the store starts
//   from defaults and the next flush writes a new file.
//
// Secrets (the login password) go through setSecretForKey: they are sealed with the install's
// key (file "UserDefault.key", owner-only) and only the sealed form reaches the disk. A plain
// text left under the same key by an earlier version is still returned by getSecretForKey,
// and is replaced by its sealed form at the next setSecretForKey.
//
// Main thread only.
class UserDefault {
public:
    // The store of the writable folder, opened at the first call: set the writable path first.
    static UserDefault* getInstance();

    // A store in `folder` (with or without the final "/"); tests use their own folder.
    explicit UserDefault(const std::string& folder);
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    // Each returns `defaultValue` when the key is absent or holds an array, dictionary or secret.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // The secret stored under `key`, or `defaultValue` when there is none or it cannot be opened.
    std::string getSecretForKey(const std::string& key, const std::string& defaultValue = "");
    // False (and the previous value kept) when the secret could not be sealed.
    bool setSecretForKey(const std::string& key, const std::string& secret);

    // How long the writer lets changes gather after it has written.
    static constexpr std::chrono::milliseconds kWriteInterval{250};

    // Writes what changed and was not yet written, now, and waits until it is on the disk; false
    // when the file is kept from writing or the last write failed.
    bool flush();

    const std::string& getFilePath() const { return _filePath; }

private:
    const Value* scalarForKey(const std::string& key) const;
    void set(const std::string& key, Value value);
    // Hands a copy of the values to the writer (starting it the first time).
    void changed();
    void runWriter();
    bool write(const ValueMap& values) const;

    std::string _folder;
    std::string _filePath;
    SecretStore _secrets;
    ValueMap _values;
    bool _dirty = false;    // the values differ from what the writer was last handed
    bool _fileKept = false; // the file could not be read or moved aside: never write over it

    // Shared with the writer thread, under _writeMutex.
    std::mutex _writeMutex;
    std::condition_variable _writerWake; // a copy waits, a flush hurries, or the store closes
    std::condition_variable _writeDone;
    std::optional<ValueMap> _waiting; // the newest copy not yet written
    bool _writing = false;
    bool _hurry = false;    // a flush waits: no pause before the next write
    bool _closing = false;
    bool _lastWriteOk = true;
    std::thread _writer;
};

} // namespace engine
