#include "audio/AudioManager.h"

#include "state/Config.h"
#include "trace/Trace.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/ThreadPool.h"
#include "engine/platform/FileUtils.h"

#include <chrono>
#include <future>

namespace {

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

// Milliseconds of a clock that never goes back, so a change of the system time cannot silence
// an effect.
std::int64_t steadyMilliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

void traceStart(const char* event, const std::string& path, bool loop)
{
    rapidjson::Document fields(rapidjson::kObjectType);
    auto& allocator = fields.GetAllocator();
    fields.AddMember("path", rapidjson::Value(path.c_str(), allocator), allocator);
    fields.AddMember("loop", loop, allocator);
    Trace::write(event, fields);
}

} // namespace

AudioManager* AudioManager::getInstance()
{
    // Destroyed at exit before the file utility (the constructor makes sure that one is older),
    // so the worker finishes the effects it was asked for (the destructor joins it) while the
    // paths it resolves still exist.
    static AudioManager instance;
    return &instance;
}

AudioManager::AudioManager() : _worker(std::make_unique<engine::ThreadPool>(1)), _clock(steadyMilliseconds)
{
    engine::FileUtils::getInstance();
}

AudioManager::~AudioManager() = default;

void AudioManager::playSound(const SoundName& effect, bool loop)
{
    if (!_soundOn) return;
    const std::int64_t now = _clock();
    auto [last, inserted] = _lastStart.try_emplace(effect.getId(), 0);
    if (!inserted && now - last->second < kReplayGapMs) return;
    last->second = now;

    traceStart("sound", effect.getPath(), loop);
    // The volume is read here rather than on the worker: Config belongs to the main thread.
    const float volume = Config::SOUND_VOLUM;
    _worker->enqueue([path = effect.getPath(), loop, volume] {
        audio()->setEffectsVolume(volume);
        audio()->playEffect(path, loop, 1.0f, 0.0f, 1.0f);
    });
}

void AudioManager::playMusic(MusicName track, bool loop)
{
    if (!_musicOn) return;
    if (audio()->isBackgroundMusicPlaying()) audio()->stopBackgroundMusic(false);
    audio()->setBackgroundMusicVolume(Config::MUSIC_VOLUM);
    traceStart("music", track.getPath(), loop);
    audio()->playBackgroundMusic(track.getPath(), loop);
}

void AudioManager::stopMusic()
{
    audio()->stopBackgroundMusic();
    audio()->stopAllEffects();
}

void AudioManager::pauseMusic(bool pause)
{
    if (pause) audio()->pauseBackgroundMusic();
    else audio()->resumeBackgroundMusic();
}

void AudioManager::setVolumSound(float volume) { audio()->setEffectsVolume(volume); }
void AudioManager::setVolumMusic(float volume) { audio()->setBackgroundMusicVolume(volume); }

void AudioManager::switchSound() { _soundOn = !_soundOn; }
void AudioManager::switchMusic() { _musicOn = !_musicOn; }

void AudioManager::preloadMusic()
{
    for (const MusicName* track : MusicName::bagMusic) audio()->preloadBackgroundMusic(track->getPath());
}

void AudioManager::preloadSound()
{
    for (const SoundName* effect : SoundName::bagSound) audio()->preloadEffect(effect->getPath());
}

void AudioManager::waitForSounds()
{
    std::promise<void> done;
    _worker->enqueue([&done] { done.set_value(); });
    done.get_future().wait();
}

void AudioManager::setClock(std::function<std::int64_t()> clock) { _clock = std::move(clock); }
