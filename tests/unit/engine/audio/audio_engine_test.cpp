// The audio engine against SDL's dummy device, which mixes in real time without sound hardware.

#include "engine/audio/AudioEngine.h"

#include "unit/engine/platform/PlatformTestSupport.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <thread>
#include <vector>

namespace engine::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* kMenuTheme = "res/theme/menu.mp3";

// A 440 Hz mono tone as a 16-bit PCM WAV file, which SDL_mixer reads both as music and as an
// effect: lets a test choose how long a sound lasts.
void writeTone(const std::string& path, int milliseconds)
{
    constexpr std::uint32_t rate = 44100;
    // Multiplying before dividing keeps the result exact for short tones: 150 ms gives 6615
    // samples. The product has to fit in 32 bits, which limits a tone to about 97 seconds.
    const std::uint32_t samples = rate * milliseconds / 1000;
    std::string wav;
    // Appends the lowest byte first, the order a RIFF file uses for its numbers.
    auto put = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    wav += "RIFF";
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
    // data header, then two bytes a sample. For 6615 samples that is 36 + 13230 = 13266.
    put(36 + samples * 2, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(rate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample; they have to agree with
    // 16-bit mono, so 88200, 2 and 16.
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(samples * 2, 4);
    // The value goes through a signed 16-bit type first, because converting a negative
    // floating-point number straight to unsigned is undefined. -8000 becomes 57536, its two's
    // complement pattern.
    for (std::uint32_t i = 0; i < samples; ++i)
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate))), 2);
    writeFile(path, wav);
}

// Polls instead of sleeping for a fixed time, so a test goes on as soon as the sound ends. The
// condition is tested before the deadline, so it gets a last look after the final sleep.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // CTest sets this already; it also lets the binary run on its own.
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Drops what an earlier user of the engine left behind, such as changed volumes. The
        // driver variable is set first so that SDL finds it when the audio device is opened.
        AudioEngine::end();
        audio = AudioEngine::getInstance();
        // Five seconds outlast the checks made on a playing sound, while 150 ms is short enough to
        // wait for.
        writeTone(temp / "long.wav", 5000);
        writeTone(temp / "blip.wav", 150);
    }
    // GoogleTest runs this before the fixture's members are destroyed, so the engine is shut down
    // while the temporary folder object still exists.
    void TearDown() override { AudioEngine::end(); }

    TempFolder temp;
    AudioEngine* audio = nullptr;
};

TEST_F(AudioEngineTest, MusicStateFollowsPlayPauseResumeAndStop)
{
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic(kMenuTheme, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->rewindBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "rewinding must not unpause";
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // Passing false stops the track without releasing its data; the later call with true releases
    // it as well.
    audio->stopBackgroundMusic(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "resume after stop must not restart the track";

    // Released data is loaded again on the next play.
    audio->playBackgroundMusic(kMenuTheme, true);
    audio->stopBackgroundMusic(true);
    audio->playBackgroundMusic(kMenuTheme, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // A new track replaces the current one.
    audio->playBackgroundMusic(temp / "long.wav", false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, TrackEndsUnlessLooped)
{
    const std::string blip = temp / "blip.wav";
    audio->playBackgroundMusic(blip, false);
    // The wait is twenty times the track's length, to allow for a slow machine.
    EXPECT_TRUE(waitUntil([&] { return !audio->isBackgroundMusicPlaying(); }, 3s)) << "a single play never ended";

    audio->playBackgroundMusic(blip, true);
    std::this_thread::sleep_for(600ms); // four lengths of the track
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, EffectsHaveDistinctIdsAndStopOneOrAll)
{
    const std::string tone = temp / "long.wav";
    const auto first = audio->playEffect(tone, true);
    const auto second = audio->playEffect(tone, false, 1.0f, -1.0f, 0.5f);
    const auto third = audio->playEffect("res/effect/click.mp3", false, 2.0f, 1.0f);
    ASSERT_NE(first, AudioEngine::kInvalidEffectId);
    ASSERT_NE(second, AudioEngine::kInvalidEffectId);
    ASSERT_NE(third, AudioEngine::kInvalidEffectId);
    EXPECT_EQ((std::set{first, second, third}.size()), 3u);

    // The second tone is not looped but lasts five seconds, so its end here comes from
    // stopEffect() and not from running out.
    audio->stopEffect(second);
    EXPECT_TRUE(audio->isEffectPlaying(first));
    EXPECT_FALSE(audio->isEffectPlaying(second));
    EXPECT_TRUE(audio->isEffectPlaying(third));

    // Effects differ from music here: a paused track reports that it is not playing, a paused
    // effect still reports that it is.
    audio->pauseAllEffects();
    EXPECT_TRUE(audio->isEffectPlaying(first)) << "a paused effect is still there to resume";
    audio->resumeAllEffects();
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(first));
    EXPECT_FALSE(audio->isEffectPlaying(third));

    // A stale id must not stop the effect that took over its channel.
    const auto fourth = audio->playEffect(tone);
    audio->stopEffect(first);
    EXPECT_TRUE(audio->isEffectPlaying(fourth));
}

TEST_F(AudioEngineTest, ShortEffectEndsOnItsOwn)
{
    const auto id = audio->playEffect(temp / "blip.wav");
    ASSERT_NE(id, AudioEngine::kInvalidEffectId);
    EXPECT_TRUE(waitUntil([&] { return !audio->isEffectPlaying(id); }, 3s));
}

TEST_F(AudioEngineTest, OldestEffectGivesWayWhenEveryChannelIsBusy)
{
    const std::string tone = temp / "long.wav";
    std::vector<AudioEngine::EffectId> ids;
    // Looped tones do not free their channels by ending, so the extra play below finds all of them
    // taken and has to push one out.
    for (int i = 0; i < AudioEngine::kChannelCount; ++i) ids.push_back(audio->playEffect(tone, true));
    const auto newest = audio->playEffect(tone, true);

    ASSERT_NE(newest, AudioEngine::kInvalidEffectId);
    EXPECT_TRUE(audio->isEffectPlaying(newest));
    EXPECT_FALSE(audio->isEffectPlaying(ids[0]));
    // Starts at 1 because the effect at index 0 is the one that gave way; the others must have
    // been left alone.
    for (std::size_t i = 1; i < ids.size(); ++i) EXPECT_TRUE(audio->isEffectPlaying(ids[i])) << "effect " << i;
}

TEST_F(AudioEngineTest, UnloadingAnEffectStopsItAndItLoadsAgain)
{
    const std::string tone = temp / "long.wav";
    const auto id = audio->playEffect(tone, true);
    // Unloading goes by path, not by id, and has to stop the looped play before its sound data
    // goes away.
    audio->unloadEffect(tone);
    EXPECT_FALSE(audio->isEffectPlaying(id));
    EXPECT_TRUE(audio->isEffectPlaying(audio->playEffect(tone)));
}

TEST_F(AudioEngineTest, VolumesAreClampedAndHoldAcrossPlays)
{
    struct Case {
        float given, kept;
    };
    // NaN needs its own case: comparisons with it are false, so a plain clamp between 0 and 1
    // would let it through. It is expected to be kept as 0.
    const Case cases[] = {{0.25f, 0.25f}, {-0.5f, 0.0f}, {1.7f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases) {
        audio->setBackgroundMusicVolume(c.given);
        audio->setEffectsVolume(c.given);
        EXPECT_EQ(audio->getBackgroundMusicVolume(), c.kept) << c.given;
        EXPECT_EQ(audio->getEffectsVolume(), c.kept) << c.given;
    }

    audio->setBackgroundMusicVolume(0.4f);
    audio->setEffectsVolume(0.6f);
    audio->playBackgroundMusic(kMenuTheme, true);
    audio->playBackgroundMusic(temp / "long.wav", true);
    // This play passes settings of its own, which must not alter the shared effects volume.
    audio->playEffect(temp / "blip.wav", false, 1.0f, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.6f);

    // end() puts both volumes back to full. The checks go through the pointer taken before the
    // call, so the object has to stay usable after it.
    AudioEngine::end();
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio->getEffectsVolume(), 1.0f);
}

TEST_F(AudioEngineTest, MissingOrBrokenFileLogsOnceAndPlaysNothing)
{
    // This file exists but holds no audio, so it fails on decoding, while the missing one fails on
    // being found.
    writeFile(temp / "broken.mp3", "not a sound at all");
    const std::string broken = temp / "broken.mp3";
    const std::string missing = "res/effect/no_such_sound.mp3";
    LogCapture log;

    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(audio->preloadEffect(missing));
        EXPECT_EQ(audio->playEffect(missing), AudioEngine::kInvalidEffectId);
        EXPECT_EQ(audio->playEffect(broken), AudioEngine::kInvalidEffectId);
        audio->playBackgroundMusic("res/theme/no_such_theme.mp3", true);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    }
    // Six attempts, three preloads and three plays, share one log line, so the failure has to be
    // remembered across both calls.
    EXPECT_EQ(LogCapture::countContaining(missing), 1u);
    EXPECT_EQ(LogCapture::countContaining(broken), 1u);
    EXPECT_EQ(LogCapture::countContaining("no_such_theme.mp3"), 1u);
}

TEST_F(AudioEngineTest, WithoutADeviceEveryCallIsAHarmlessNoOp)
{
    // SetUp() has made sure the variable exists, so getenv() does not return null. The text is
    // copied because the setenv() call that follows may invalidate the pointer.
    std::string driver = std::getenv("SDL_AUDIODRIVER");
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Shuts down the audio opened with the dummy driver, so that the next call has to try the
    // driver that does not exist.
    AudioEngine::end();
    {
        LogCapture log;
        EXPECT_FALSE(audio->preloadBackgroundMusic(kMenuTheme));
        audio->playBackgroundMusic(kMenuTheme, true);
        audio->pauseBackgroundMusic();
        audio->resumeBackgroundMusic();
        audio->rewindBackgroundMusic();
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        EXPECT_FALSE(audio->preloadEffect("res/effect/click.mp3"));
        const auto id = audio->playEffect("res/effect/click.mp3");
        EXPECT_EQ(id, AudioEngine::kInvalidEffectId);
        EXPECT_FALSE(audio->isEffectPlaying(id));
        audio->pauseAllEffects();
        audio->resumeAllEffects();
        audio->stopEffect(id);
        audio->stopAllEffects();
        audio->unloadEffect("res/effect/click.mp3");
        audio->stopBackgroundMusic(true);
        // Settings still work without a device, clamping included.
        audio->setEffectsVolume(2.0f);
        EXPECT_EQ(audio->getEffectsVolume(), 1.0f);
        // Counts all captured lines, so the calls above may not add messages of their own.
        EXPECT_EQ(LogCapture::lines().size(), 1u) << "the missing device is reported once";
    }
    ::setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
}

TEST_F(AudioEngineTest, EffectsStartSafelyFromSeveralThreads)
{
    const std::string blip = temp / "blip.wav";
    constexpr int kThreads = 4;
    constexpr int kPlaysEach = 40;
    // Sized before the threads start, so each thread appends to its own inner vector and the outer
    // one does not move. That lets the ids be collected without a lock.
    std::vector<std::vector<AudioEngine::EffectId>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while earlier threads are running.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPlaysEach; ++i) {
                audio->setEffectsVolume(0.5f + 0.1f * t);
                audio->preloadEffect(blip);
                ids[t].push_back(audio->playEffect(blip, false, 1.0f, 0.0f, 1.0f));
            }
        });
    }
    // Stops effects from the main thread while the others start them. The ids may be read only
    // after the joins below.
    for (int i = 0; i < kPlaysEach; ++i) audio->stopAllEffects();
    for (auto& thread : threads) thread.join();

    std::set<AudioEngine::EffectId> distinct;
    for (const auto& perThread : ids) distinct.insert(perThread.begin(), perThread.end());
    // 160 plays far outrun what is left sounding at once, yet none may be refused and no id may be
    // handed out twice, even to different threads.
    EXPECT_EQ(distinct.count(AudioEngine::kInvalidEffectId), 0u);
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads * kPlaysEach));
}

TEST_F(AudioEngineTest, EveryShippedSoundDecodes)
{
    for (const char* folder : {"res/theme", "res/effect"}) {
        const auto root = std::filesystem::path(REEFA_SOURCE_ROOT) / folder;
        // Iterating over a folder that is not there would throw, so this ends the test with the
        // path in the message instead.
        ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
        for (const auto& entry : std::filesystem::directory_iterator(root)) {
            const std::string name = std::string(folder) + "/" + entry.path().filename().string();
            // Loading as an effect decodes the whole file, not only its first frames.
            EXPECT_TRUE(audio->preloadEffect(name)) << name;
            EXPECT_TRUE(audio->preloadBackgroundMusic(name)) << name;
            // Releases the decoded sound before the next file, so the whole set is not held in
            // memory together.
            audio->unloadEffect(name);
        }
    }
}

} // namespace
} // namespace engine::testing
