/*
 * Turns each event into one line of masked JSON and hands it to the observers and the open file.
 * write builds and masks the line on the calling thread without the lock, then takes s_mutex to
 * deliver it, so lines from different threads do not mix. The same mutex guards the file handle
 * and the observer table. It is not recursive, which is why an observer must not call back into
 * Trace.
 */
#include "trace/Trace.h"

#include "engine/Director.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <map>
#include <string_view>

namespace {

// The steady clock keeps "ms" from jumping when the system time is changed.
const auto kProgramStart = std::chrono::steady_clock::now();

// "device_id" is the guest account's only credential.
constexpr std::array<std::string_view, 6> kSecretKeys = {"password", "pass", "secret_key", "access_key", "card_pin",
                                                         "device_id"};

// Guards the four variables below.
std::mutex s_mutex;
std::FILE* s_file = nullptr;
// A map walks its keys in ascending order and the numbers only grow, so observers are called in
// the order they were added.
std::map<int, Trace::Observer> s_observers; // by the number addObserver gave
// Incremented before use, so the first number is 1 and 0 can mean "no observer".
int s_lastObserver = 0;
int s_setObserver = 0; // the one setObserver put in, 0 for none

bool isSecretKey(std::string_view name)
{
    for (std::string_view key : kSecretKeys) {
        if (name == key) return true;
    }
    return false;
}

// The text with the value of every secret key of its query ("?k=v&k=v", up to a "#") as "***";
// the same text when it has none.
std::string maskedQuery(std::string_view text)
{
    const std::size_t query = text.find('?');
    if (query == std::string_view::npos) return std::string(text);
    // With no "#", find gives npos and the minimum falls back to the text's length.
    const std::size_t end = std::min(text.find('#', query), text.size());
    std::string out(text.substr(0, query + 1));
    std::size_t at = query + 1;
    // "a?pass=x&b=1#f" has its query from 2 to 12: "pass=x" becomes "pass=***", "b=1" is copied,
    // and "#f" is appended after the loop. Equality is allowed so that an empty last pair, as
    // after a final "&", is still visited.
    while (at <= end) {
        const std::size_t next = std::min(text.find('&', at), end);
        const std::string_view pair = text.substr(at, next - at);
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos && isSecretKey(pair.substr(0, equals))) {
            out.append(pair.substr(0, equals + 1)).append("***");
        } else {
            out.append(pair);
        }
        if (next < end) out += '&';
        at = next + 1;
    }
    out.append(text.substr(end));
    return out;
}

// Walks the value recursively and changes it in place. A member with a secret name is replaced
// whole, whatever its kind, so an object or array under such a name disappears too.
void maskSecrets(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator)
{
    if (value.IsString()) {
        const std::string_view text(value.GetString(), value.GetStringLength());
        if (text.find('?') == std::string_view::npos) return;
        const std::string masked = maskedQuery(text);
        // The allocator form copies the characters, which is needed because `masked` ends with
        // this block.
        if (masked != text) value.SetString(masked.c_str(), static_cast<rapidjson::SizeType>(masked.size()), allocator);
    } else if (value.IsObject()) {
        for (auto& member : value.GetObject()) {
            const std::string_view name(member.name.GetString(), member.name.GetStringLength());
            if (isSecretKey(name)) {
                member.value.SetString("***", allocator);
            } else {
                maskSecrets(member.value, allocator);
            }
        }
    } else if (value.IsArray()) {
        for (auto& element : value.GetArray()) maskSecrets(element, allocator);
    }
}

} // namespace

bool Trace::open(const std::string& path)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    // The old file is closed before the new one is tried, so a failed open leaves no file at all.
    if (s_file) std::fclose(s_file);
    s_file = std::fopen(path.c_str(), "w");
    return s_file != nullptr;
}

void Trace::close()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    if (s_file) std::fclose(s_file);
    s_file = nullptr;
}

int Trace::addObserver(Observer observer)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_observers.emplace(++s_lastObserver, std::move(observer));
    return s_lastObserver;
}

void Trace::removeObserver(int id)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_observers.erase(id);
}

void Trace::setObserver(Observer observer)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    // Erasing number 0 does nothing, so the first call needs no special case.
    s_observers.erase(s_setObserver);
    s_setObserver = 0;
    if (!observer) return;
    s_observers.emplace(++s_lastObserver, std::move(observer));
    s_setObserver = s_lastObserver;
}

bool Trace::isOpen()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return s_file != nullptr || !s_observers.empty();
}

void Trace::write(const std::string& event, const rapidjson::Value& fields)
{
    // isOpen takes and releases the lock itself, so it has to be called before this function
    // locks. Listeners may change in between, so both are looked at again under the lock below.
    if (!isOpen()) return;

    rapidjson::Document line(rapidjson::kObjectType);
    auto& allocator = line.GetAllocator();
    engine::Director* director = engine::Director::getInstanceIfAlive();
    // Events written while no director is alive carry frame 0.
    const auto frame = static_cast<uint64_t>(director ? director->getTotalFrames() : 0);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - kProgramStart);
    line.AddMember("frame", frame, allocator);
    line.AddMember("ms", static_cast<int64_t>(ms.count()), allocator);
    line.AddMember("event", rapidjson::Value(event.c_str(), allocator), allocator);
    if (fields.IsObject()) {
        for (const auto& member : fields.GetObject()) {
            // Names and values are copied into this document's allocator, so masking changes the
            // copy and leaves the caller's `fields` as they were.
            line.AddMember(rapidjson::Value(member.name, allocator), rapidjson::Value(member.value, allocator), allocator);
        }
    }
    // Masking comes before the text is made, so observers and file get the same masked line.
    maskSecrets(line, allocator);

    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    line.Accept(writer);

    std::lock_guard<std::mutex> lock(s_mutex);
    if (!s_observers.empty()) {
        const std::string copy(text.GetString(), text.GetSize());
        for (const auto& [id, observer] : s_observers) observer(copy);
    }
    if (!s_file) return;
    std::fwrite(text.GetString(), 1, text.GetSize(), s_file);
    std::fputc('\n', s_file);
    std::fflush(s_file);
}
