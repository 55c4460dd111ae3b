#pragma once

#include "audio/MusicName.h"
#include "audio/SoundName.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace engine {
class ThreadPool;
}

// All music and sound effects of the game, over the engine's audio engine. Effects start on a
// worker thread of the manager's own, in the order they were asked for, and one effect is not
// started again within kReplayGapMs of its last start (a burst of shots sounds once per gap);
// different effects never hold each other back. Music plays at Config::MUSIC_VOLUM and effects
// at Config::SOUND_VOLUM. Each sound or track started is written to the trace ("sound",
// "music"). Created on first use; at exit it waits for the effects it was asked for to start.
// Main thread only.
class AudioManager {
public:
    static constexpr std::int64_t kReplayGapMs = 750;

    static AudioManager* getInstance();

    // Starts the effect unless sound is switched off or it started less than kReplayGapMs ago.
    void playSound(const SoundName& effect, bool loop = false);
    // Replaces the track that plays (its data stays loaded), unless music is switched off.
    void playMusic(MusicName track, bool loop);
    // Stops the music and every effect.
    void stopMusic();
    // true pauses the music, false resumes it where it stopped.
    void pauseMusic(bool pause);
    // Volumes 0..1 of the engine's effects and music, from now on.
    void setVolumSound(float volume);
    void setVolumMusic(float volume);
    // Toggle whether effects and music may start; what already plays goes on.
    void switchSound();
    void switchMusic();
    bool isSoundOn() const { return _soundOn; }
    bool isMusicOn() const { return _musicOn; }
    // Load every track, and decode every effect, of the tables in table order.
    void preloadMusic();
    void preloadSound();

    // Returns once every effect asked for so far has been started: at exit, before the
    // engine closes its device, and in tests.
    void waitForSounds();
    // The throttle's clock in milliseconds; the default is a steady clock. Tests give their own.
    void setClock(std::function<std::int64_t()> clock);

private:
    AudioManager();
    ~AudioManager();

    bool _soundOn = true;
    bool _musicOn = true;
    std::unique_ptr<engine::ThreadPool> _worker;
    // Effect id -> the clock's time of its last start.
    std::map<int, std::int64_t> _lastStart;
    std::function<std::int64_t()> _clock;
};
