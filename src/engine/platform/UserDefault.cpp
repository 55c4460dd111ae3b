/*
 * Keeps the settings in a map that the calling thread reads and changes without a lock, and saves
 * them through a writer thread that sees only copies. The constructor loads the map; a change
 * marks it dirty and calls changed(), which leaves a whole copy in _waiting; runWriter() takes
 * that copy and writes the file. The two threads meet only in _waiting and the flags beside it,
 * under _writeMutex. The destructor flushes before it stops the thread.
 */
#include "engine/platform/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"

namespace engine {

namespace {

// An empty folder stays empty, so the file is relative to the working directory; an added slash
// would point at the root.
std::string withSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// A sealed secret is stored as a one-entry dictionary, so it can never be mistaken for the
// plain text an earlier version kept under the same key.
const std::string kSealedKey = "sealed";

} // namespace

UserDefault* UserDefault::getInstance()
{
    static UserDefault instance(FileUtils::getInstance()->getWritablePath());
    return &instance;
}

// _folder is declared before _filePath and _secrets, so it is ready when they are built from it:
// "save" gives "save/UserDefault.xml" and "save/UserDefault.key".
UserDefault::UserDefault(const std::string& folder)
    : _folder(withSlash(folder)), _filePath(_folder + "UserDefault.xml"), _secrets(_folder + "UserDefault.key")
{
    FileUtils* files = FileUtils::getInstance();
    const FileUtils::FileContent stored = files->readFile(_filePath);
    if (stored.status == FileUtils::FileContent::Status::Missing) return;
    if (stored.status == FileUtils::FileContent::Status::Unreadable) {
        logError("settings file " + _filePath + " cannot be read (" + stored.reason +
                 "); using defaults for this run and leaving the file as it is");
        // Makes changed() return before it hands anything over, so the writer thread never starts
        // and setters change memory only.
        _fileKept = true;
        return;
    }
    std::string error;
    std::optional<ValueMap> values = parsePropertyList(stored.bytes, &error);
    if (values) {
        _values = std::move(*values);
        return;
    }
    const std::string aside = _filePath + ".corrupt";
    if (!files->renameFile(_filePath, aside)) {
        logError("settings file " + _filePath + " is corrupt (" + error +
                 ") and cannot be moved aside; using defaults for this run and leaving it as it is");
        _fileKept = true;
        return;
    }
    logWarning("settings file " + _filePath + " is corrupt (" + error + "); kept as " + aside +
               ", starting from defaults");
    // Nothing is handed over yet: the first change or flush(), even with no setting changed,
    // writes the new file.
    _dirty = true;
}

UserDefault::~UserDefault()
{
    flush();
    {
        // Set under the lock, so the writer cannot test its condition, miss the wake and sleep on
        // while join() waits for it.
        std::lock_guard<std::mutex> lock(_writeMutex);
        _closing = true;
    }
    _writerWake.notify_all();
    if (_writer.joinable()) _writer.join();
}

// The pointer looks into _values, so the getters convert it at once and do not keep it. A sealed
// secret is a Map and therefore reads as absent here.
const Value* UserDefault::scalarForKey(const std::string& key) const
{
    auto found = _values.find(key);
    if (found == _values.end()) return nullptr;
    switch (found->second.getType()) {
    case Value::Type::None:
    case Value::Type::Vector:
    case Value::Type::Map: return nullptr;
    default: return &found->second;
    }
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const
{
    const Value* value = scalarForKey(key);
    return value ? value->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const
{
    const Value* value = scalarForKey(key);
    return value ? value->asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const
{
    const Value* value = scalarForKey(key);
    return value ? value->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const
{
    const Value* value = scalarForKey(key);
    return value ? value->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const
{
    const Value* value = scalarForKey(key);
    return value ? value->asString() : defaultValue;
}

void UserDefault::set(const std::string& key, Value value)
{
    Value& slot = _values[key];
    if (slot == value) return;
    slot = std::move(value);
    _dirty = true;
    changed();
}

void UserDefault::changed()
{
    if (_fileKept || !_dirty) return;
    {
        std::lock_guard<std::mutex> lock(_writeMutex);
        // Replaces a copy the writer has not taken yet: 1, 2 and 3 set during its pause lead to
        // one write, with 3.
        _waiting = _values;
    }
    _dirty = false;
    if (!_writer.joinable()) _writer = std::thread([this] { runWriter(); });
    _writerWake.notify_all();
}

void UserDefault::runWriter()
{
    std::unique_lock<std::mutex> lock(_writeMutex);
    for (;;) {
        _writerWake.wait(lock, [this] { return _waiting || _closing; });
        if (!_waiting) return; // closing, and everything is written
        const ValueMap values = std::move(*_waiting);
        _waiting.reset();
        // _waiting is empty from here on though the file is still old; _writing keeps flush()
        // waiting until the write ends.
        _writing = true;
        lock.unlock();
        const bool ok = write(values);
        lock.lock();
        _writing = false;
        _lastWriteOk = ok;
        _writeDone.notify_all();
        // Changes that come meanwhile gather into one write.
        _writerWake.wait_for(lock, kWriteInterval, [this] { return _hurry || _closing; });
    }
}

// Runs on the writer thread without the lock, so it uses only the copy it is given and the two
// paths, which do not change after construction.
bool UserDefault::write(const ValueMap& values) const
{
    FileUtils* files = FileUtils::getInstance();
    return files->createDirectory(_folder) && files->writeValueMapToFile(values, _filePath, FileUtils::Access::OwnerOnly);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, Value(value)); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, Value(value)); }
void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, Value(value)); }
void UserDefault::setDoubleForKey(const std::string& key, double value) { set(key, Value(value)); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, Value(value)); }

std::string UserDefault::getSecretForKey(const std::string& key, const std::string& defaultValue)
{
    auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    const Value& stored = found->second;
    if (stored.getType() == Value::Type::String) return stored.asString(); // kept in the clear by an earlier version
    if (stored.getType() != Value::Type::Map) return defaultValue;

    auto sealed = stored.asValueMap().find(kSealedKey);
    if (sealed == stored.asValueMap().end()) return defaultValue;
    std::optional<std::string> secret = _secrets.open(sealed->second.asString());
    if (!secret) {
        logWarning("stored secret \"" + key + "\" cannot be opened with this install's key");
        return defaultValue;
    }
    return std::move(*secret);
}

bool UserDefault::setSecretForKey(const std::string& key, const std::string& secret)
{
    // The folder must exist before seal(), which may have to create the key file in it.
    if (!FileUtils::getInstance()->createDirectory(_folder)) return false;
    std::optional<std::string> sealed = _secrets.seal(secret);
    if (!sealed) return false;
    // Bypasses set(): each sealing gives a different text, so comparing with the stored one would
    // spare no write.
    _values[key] = Value(ValueMap{{kSealedKey, Value(std::move(*sealed))}});
    _dirty = true;
    changed();
    return true;
}

bool UserDefault::flush()
{
    if (_fileKept) return false;
    changed();
    std::unique_lock<std::mutex> lock(_writeMutex);
    _hurry = true;
    _writerWake.notify_all();
    // Passes at once when the writer has nothing to do; the result is then that of the last write,
    // or true if there was none.
    _writeDone.wait(lock, [this] { return !_waiting && !_writing; });
    _hurry = false;
    return _lastWriteOk;
}

} // namespace engine
