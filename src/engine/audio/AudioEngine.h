#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>

// SDL_mixer's own types, declared here so this header needs no SDL include.
struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// Background music (one track at a time, streamed) and sound effects (decoded whole into
// memory, up to kChannelCount at once).
//
// The device is opened on first use: 44.1 kHz stereo. When it cannot be opened (no audio
// device; headless runs set SDL_AUDIODRIVER=dummy to get one) a single line is logged and
// every call becomes a harmless no-op: preloads return false, playEffect returns
// kInvalidEffectId, the state queries say nothing plays. Volumes are still kept and clamped.
//
// Names are resolved through FileUtils and cached under the name given. A name that cannot
// be found or decoded is logged once and then ignored quietly.
//
// Every call is safe from any thread: one lock serialises them (the game starts its effects
// from a worker thread of its own). The instance lives for the whole process.
class AudioEngine {
public:
    using EffectId = std::uint32_t;
    static constexpr EffectId kInvalidEffectId = 0;
    // Effects that can sound at once. When all are busy the oldest effect is stopped to make
    // room for the new one.
    static constexpr int kChannelCount = 32;

    static AudioEngine* getInstance();
    // Stops everything, frees every loaded sound and closes the device. Volumes return to 1
    // and the names logged as missing are forgotten; the next call opens the device again.
    // Call it at shutdown, while no other thread uses the engine.
    static void end();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Music. Loading a track opens it for streaming; the data stays until stopped with
    // releaseData or end().
    // True when the track is loaded (already or now).
    bool preloadBackgroundMusic(const std::string& name);
    // Replaces whatever plays, from the start; `loop` repeats the track until stopped.
    void playBackgroundMusic(const std::string& name, bool loop = false);
    // `releaseData` also frees the stopped track.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    // Continues a paused track where it stopped; does nothing when no track is paused.
    void resumeBackgroundMusic();
    // Back to the start of the current track, keeping it paused or playing.
    void rewindBackgroundMusic();
    // True while a track sounds: started, not paused, not finished, not stopped.
    bool isBackgroundMusicPlaying() const;

    // Effects. Preloading decodes the whole file, so playing it later costs no decoding.
    // True when the effect is loaded (already or now).
    bool preloadEffect(const std::string& name);
    // Starts an effect (loading it first if needed) and returns its id, or kInvalidEffectId
    // when it cannot be played. `pitch` is accepted and ignored: effects always play at their
    // own pitch. `pan` runs from -1 (left only) through 0 (centre) to 1 (right only). The
    // effect's loudness is gain × the effects volume, both 0..1 (clamped).
    EffectId playEffect(const std::string& name, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    // Ids of finished or replaced effects are ignored.
    void stopEffect(EffectId id);
    // True from playEffect until the effect ends, is stopped or gives way; also while paused.
    bool isEffectPlaying(EffectId id) const;
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // Stops the effect wherever it plays and frees its data.
    void unloadEffect(const std::string& name);

    // Volumes from 0 (silent) to 1 (full, the default); values outside are clamped. The music
    // volume holds for every later track; the effects volume also changes effects already
    // playing.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const;
    void setEffectsVolume(float volume);
    float getEffectsVolume() const;

private:
    // One playing effect per channel: its id (kInvalidEffectId when the channel never played
    // one) and its own gain, so a change of the effects volume can be applied to it.
    struct Channel {
        EffectId id = kInvalidEffectId;
        float gain = 1.0f;
    };

    AudioEngine() = default;

    // Every call takes this lock before it touches SDL.
    std::unique_lock<std::mutex> lockForSdl() const;
    // All of these expect the lock to be held.
    bool ensureOpen();
    void close();
    std::string resolve(const std::string& name);
    void reportOnce(const std::string& name, const std::string& problem);
    // The sound `name` from `cache` (_musics or _effects), decoded by `decode` on first use;
    // nullptr, reported once, when it cannot be found or decoded.
    template <typename Sound>
    Sound* load(std::map<std::string, Sound*>& cache, const std::string& name, Sound* (*decode)(const char*));
    int channelOf(EffectId id) const;
    int oldestChannel() const;
    void applyEffectVolume(int channel);

    enum class DeviceState { Closed, Open, Unavailable };

    mutable std::mutex _mutex;
    DeviceState _device = DeviceState::Closed;
    std::map<std::string, _Mix_Music*> _musics;
    std::map<std::string, Mix_Chunk*> _effects;
    std::string _currentMusic;
    std::array<Channel, kChannelCount> _channels{};
    EffectId _lastEffectId = kInvalidEffectId;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    std::set<std::string> _reported;
};

} // namespace engine
