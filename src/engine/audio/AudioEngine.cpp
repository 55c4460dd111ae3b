/*
 * Plays music and overlapping effects through SDL_mixer, opening the device on the first preload
 * or play. Public calls take one mutex before they touch the shared caches, channel table and
 * volumes; the private helpers rely on it being held. A name passes through resolve() and load()
 * into a cache of loaded sounds. playEffect() ties its sound to a channel and an id, and later
 * calls with that id look it up in the channel table. close() empties all this, after which the
 * device can be opened afresh.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// Samples per mixing pass: about 23 ms at 44.1 kHz, short enough that a shot sounds on time.
constexpr int kChunkSize = 1024;

// Also maps NaN to silence.
float clampUnit(float value) { return !(value > 0.0f) ? 0.0f : value > 1.0f ? 1.0f : value; }

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
int mixerVolume(float unit) { return static_cast<int>(std::lround(clampUnit(unit) * MIX_MAX_VOLUME)); }

std::string mixerError() { return Mix_GetError(); }

// SDL keeps per-thread data (its error text) for threads it did not start and frees it only
// when the thread asks; every thread that calls SDL through this engine asks on its way out.
struct SdlThreadData {
    ~SdlThreadData() { SDL_TLSCleanup(); }
};

} // namespace

AudioEngine* AudioEngine::getInstance()
{
    // Never destroyed: threads may still reach it while the process exits. end() frees the
    // sounds and the device.
    static AudioEngine* const instance = new AudioEngine();
    return instance;
}

void AudioEngine::end()
{
    AudioEngine* engine = getInstance();
    const auto lock = engine->lockForSdl();
    engine->close();
}

// The caller owns the returned lock and must keep it in a named variable until it is done. The
// mutex is not recursive, so a method holding it must not call another public method.
std::unique_lock<std::mutex> AudioEngine::lockForSdl() const
{
    thread_local SdlThreadData sdlThreadData;
    (void)sdlThreadData;
    return std::unique_lock<std::mutex>(_mutex);
}

bool AudioEngine::ensureOpen()
{
    if (_device != DeviceState::Closed) return _device == DeviceState::Open;
    // Set before the attempts, so each early return below leaves the engine marked unavailable and
    // later calls fail at once without trying or logging again. Only close() clears the mark.
    _device = DeviceState::Unavailable;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logError(std::string("audio: no device (") + SDL_GetError() + "), sound is off");
        return false;
    }
    // A missing MP3 decoder is only a warning, since sounds in other formats can still play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) logWarning("audio: no MP3 decoder (" + mixerError() + ")");
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) != 0) {
        logError("audio: cannot open the device (" + mixerError() + "), sound is off");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannelCount);
    // Volumes may have been set while the device was closed; they were only stored then and reach
    // the mixer here.
    Mix_VolumeMusic(mixerVolume(_musicVolume));
    for (int channel = 0; channel < kChannelCount; ++channel) applyEffectVolume(channel);
    _device = DeviceState::Open;
    return true;
}

void AudioEngine::close()
{
    if (_device == DeviceState::Open) {
        // Playback stops before the sounds are freed, and the sounds are freed before the mixer
        // that owns their format closes.
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        for (auto& [name, music] : _musics) Mix_FreeMusic(music);
        for (auto& [name, chunk] : _effects) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Also clears Unavailable, so the next preload or play tries the device again.
    _device = DeviceState::Closed;
    _musics.clear();
    _effects.clear();
    _currentMusic.clear();
    // Ids go on counting, so an id from before end() never names a later effect.
    _channels = {};
    _musicVolume = 1.0f;
    _effectsVolume = 1.0f;
    _reported.clear();
}

// The set is keyed by name alone, so only the first problem with a name is logged, even if a
// different one follows.
void AudioEngine::reportOnce(const std::string& name, const std::string& problem)
{
    if (_reported.insert(name).second) logError("audio: \"" + name + "\" " + problem);
}

std::string AudioEngine::resolve(const std::string& name)
{
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) reportOnce(name, "not found");
    return path;
}

// Failures are not cached: a later call looks for the file again, though its problem is not logged
// twice. A cached sound is returned without resolving its name.
template <typename Sound>
Sound* AudioEngine::load(std::map<std::string, Sound*>& cache, const std::string& name, Sound* (*decode)(const char*))
{
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string path = resolve(name);
    if (path.empty()) return nullptr;
    Sound* sound = decode(path.c_str());
    if (!sound) {
        reportOnce(name, "cannot be decoded (" + mixerError() + ")");
        return nullptr;
    }
    cache[name] = sound;
    return sound;
}

// ---- music ----

bool AudioEngine::preloadBackgroundMusic(const std::string& name)
{
    const auto lock = lockForSdl();
    return ensureOpen() && load(_musics, name, Mix_LoadMUS);
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop)
{
    const auto lock = lockForSdl();
    if (!ensureOpen()) return;
    // Loaded before the halt, so a name that cannot be loaded leaves the current track playing.
    Mix_Music* music = load(_musics, name, Mix_LoadMUS);
    if (!music) return;
    Mix_HaltMusic();
    // Cleared before the new start, so a failed start leaves no track recorded as current.
    _currentMusic.clear();
    Mix_VolumeMusic(mixerVolume(_musicVolume));
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        reportOnce(name, "cannot be played (" + mixerError() + ")");
        return;
    }
    _currentMusic = name;
}

void AudioEngine::stopBackgroundMusic(bool releaseData)
{
    const auto lock = lockForSdl();
    if (_device != DeviceState::Open) return;
    Mix_HaltMusic();
    if (releaseData) {
        // The name stays set when a track ends by itself, so its data can still be freed here. The
        // entry is erased with it, or load() would hand out a freed pointer.
        if (auto it = _musics.find(_currentMusic); it != _musics.end()) {
            Mix_FreeMusic(it->second);
            _musics.erase(it);
        }
    }
    _currentMusic.clear();
}

void AudioEngine::pauseBackgroundMusic()
{
    const auto lock = lockForSdl();
    if (_device == DeviceState::Open) Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic()
{
    const auto lock = lockForSdl();
    if (_device == DeviceState::Open) Mix_ResumeMusic();
}

void AudioEngine::rewindBackgroundMusic()
{
    const auto lock = lockForSdl();
    // Mix_PlayingMusic() is also true for a paused track, so that one is rewound too.
    if (_device == DeviceState::Open && Mix_PlayingMusic()) Mix_RewindMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    const auto lock = lockForSdl();
    // A paused track still counts as playing to the mixer, hence the separate test for the pause.
    return _device == DeviceState::Open && Mix_PlayingMusic() && !Mix_PausedMusic();
}

// ---- effects ----

bool AudioEngine::preloadEffect(const std::string& name)
{
    const auto lock = lockForSdl();
    return ensureOpen() && load(_effects, name, Mix_LoadWAV);
}

AudioEngine::EffectId AudioEngine::playEffect(const std::string& name, bool loop, float /*pitch*/, float pan,
                                              float gain)
{
    const auto lock = lockForSdl();
    if (!ensureOpen()) return kInvalidEffectId;
    Mix_Chunk* chunk = load(_effects, name, Mix_LoadWAV);
    if (!chunk) return kInvalidEffectId;

    // Choose the channel first so its volume and balance are right from the first sample.
    int channel = 0;
    while (channel < kChannelCount && Mix_Playing(channel)) ++channel;
    // Reaching kChannelCount means the search found no idle channel. The halt must come before the
    // panning is set, because SDL_mixer drops a channel's panning when its sound ends.
    if (channel == kChannelCount) {
        channel = oldestChannel();
        Mix_HaltChannel(channel);
    }
    // Stored first, because applyEffectVolume() reads the gain from the channel table.
    _channels[channel].gain = clampUnit(gain);
    applyEffectVolume(channel);
    // A simple balance: the far side fades out, the near side stays at full level.
    const float balance = std::fmax(-1.0f, std::fmin(1.0f, std::isnan(pan) ? 0.0f : pan));
    // A pan of 0.5 gives left 255 × 0.5, rounded to 128, and right 255, as 1.5 is capped at 1.
    const auto left = static_cast<Uint8>(std::lround(255 * std::fmin(1.0f, 1.0f - balance)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::fmin(1.0f, 1.0f + balance)));
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        reportOnce(name, "cannot be played (" + mixerError() + ")");
        return kInvalidEffectId;
    }
    // Assigned only once the sound has started. Counting up before use makes the first id 1,
    // distinct from kInvalidEffectId.
    _channels[channel].id = ++_lastEffectId;
    return _channels[channel].id;
}

// A channel keeps its id after its effect ends, so a match counts only while the channel is busy.
// Paused channels are busy too. Returns -1 when the id names no current effect.
int AudioEngine::channelOf(EffectId id) const
{
    if (id == kInvalidEffectId || _device != DeviceState::Open) return -1;
    for (int channel = 0; channel < kChannelCount; ++channel)
        if (_channels[channel].id == id) return Mix_Playing(channel) ? channel : -1;
    return -1;
}

// Used when every channel is busy. Ids count up, so the lowest one started first: with ids 40, 38
// and 41 the answer is channel 1.
int AudioEngine::oldestChannel() const
{
    int oldest = 0;
    for (int channel = 1; channel < kChannelCount; ++channel)
        if (_channels[channel].id < _channels[oldest].id) oldest = channel;
    return oldest;
}

void AudioEngine::applyEffectVolume(int channel)
{
    // The two factors multiply: gain 0.5 with effects volume 0.5 gives 0.25, a mixer volume of 32.
    Mix_Volume(channel, mixerVolume(_channels[channel].gain * _effectsVolume));
}

void AudioEngine::stopEffect(EffectId id)
{
    const auto lock = lockForSdl();
    if (int channel = channelOf(id); channel >= 0) Mix_HaltChannel(channel);
}

bool AudioEngine::isEffectPlaying(EffectId id) const
{
    const auto lock = lockForSdl();
    return channelOf(id) >= 0;
}

void AudioEngine::pauseAllEffects()
{
    const auto lock = lockForSdl();
    // Paused effects keep their channels, so a new effect takes an idle one, or the oldest
    // effect's when none is idle.
    if (_device == DeviceState::Open) Mix_Pause(-1);
}

void AudioEngine::resumeAllEffects()
{
    const auto lock = lockForSdl();
    if (_device == DeviceState::Open) Mix_Resume(-1);
}

void AudioEngine::stopAllEffects()
{
    const auto lock = lockForSdl();
    // The ids stay in the table; channelOf() ignores them because their channels are now idle.
    if (_device == DeviceState::Open) Mix_HaltChannel(-1);
}

void AudioEngine::unloadEffect(const std::string& name)
{
    const auto lock = lockForSdl();
    // No device check is needed: the cache has entries only while the device is open, since
    // close() empties it.
    auto it = _effects.find(name);
    if (it == _effects.end()) return;
    Mix_FreeChunk(it->second); // also stops every channel that plays it
    _effects.erase(it);
}

// ---- volumes ----

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    const auto lock = lockForSdl();
    // Kept even without a device; ensureOpen() applies it when one opens.
    _musicVolume = clampUnit(volume);
    if (_device == DeviceState::Open) Mix_VolumeMusic(mixerVolume(_musicVolume));
}

float AudioEngine::getBackgroundMusicVolume() const
{
    const auto lock = lockForSdl();
    return _musicVolume;
}

void AudioEngine::setEffectsVolume(float volume)
{
    const auto lock = lockForSdl();
    _effectsVolume = clampUnit(volume);
    // Each channel has its own gain, so the new volume is worked out channel by channel.
    if (_device == DeviceState::Open)
        for (int channel = 0; channel < kChannelCount; ++channel) applyEffectVolume(channel);
}

float AudioEngine::getEffectsVolume() const
{
    const auto lock = lockForSdl();
    return _effectsVolume;
}

} // namespace engine
