// The audio manager over the real audio engine on SDL's dummy device: the tables, the replay
// throttle (on a clock of the test's own), the worker that starts the effects, volumes, the
// on/off switches, preloading and pausing.

#include "audio/AudioManager.h"

#include "state/Config.h"
#include "trace/Trace.h"

#include "support/TempFolder.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Only ever goes forward, so what one test leaves in the throttle never holds back the next.
std::int64_t s_now = 0;
// Stands outside the test so that the log sink, a lambda without captures, can reach it.
std::vector<std::string> s_logged;

// The manager and the engine are singletons that outlive a test, so whatever a test switches or
// sets carries over unless it is put back. The fixture resets the clock's starting point and the
// configured volumes; the tests that flip the music or sound switch flip it back themselves.
class AudioManagerTest : public ::testing::Test {
protected:
    // The driver variable is set without overwriting, so a driver already chosen in the
    // environment stays in force.
    void SetUp() override
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        // A jump of 1000000 ms is far beyond the 750 ms throttle, so an effect played by the test
        // before can start again at once.
        s_now += 1000000;
        start = s_now;
        manager->setClock([] { return s_now; });
        ASSERT_TRUE(Trace::open(folder / "trace.jsonl"));
    }

    void TearDown() override
    {
        // The worker is drained first, so that no effect of this test is still starting while the
        // trace closes and the volumes return to 1.
        manager->waitForSounds();
        manager->stopMusic();
        Trace::close();
        Config::MUSIC_VOLUM = 1.0f;
        Config::SOUND_VOLUM = 1.0f;
    }

    // The paths of the trace's lines of that event, in order.
    std::vector<std::string> traced(const std::string& event)
    {
        // The trace is closed before reading so that what was written is in the file.
        Trace::close();
        std::vector<std::string> paths;
        std::ifstream in(folder / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            if (line.find("\"event\":\"" + event + "\"") == std::string::npos) continue;
            // The 8 is the length of "path":" with its quotes and colon, so start is the first
            // character of the path and the next quote ends it. A matching line is expected to
            // have a path without quotes in it.
            const std::size_t start = line.find("\"path\":\"") + 8;
            paths.push_back(line.substr(start, line.find('"', start) - start));
        }
        // Opened again so that TearDown finds the trace open, as SetUp left it.
        Trace::open(folder / "trace.jsonl");
        return paths;
    }

    // Times are milliseconds from the start of the test, not from the previous call, and must not
    // run backwards within a test.
    void playAt(std::int64_t ms, const SoundName& effect)
    {
        s_now = start + ms;
        manager->playSound(effect);
    }

    engine::testing::TempFolder folder;
    AudioManager* manager = AudioManager::getInstance();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    std::int64_t start = 0;
};

TEST_F(AudioManagerTest, TheTablesHoldEveryTrackAndEffectInOrder)
{
    // The sizes are asserted first, since front() and the checks by position need filled tables.
    // An id is the position in its table, which is why WIN, the last of 33 effects, has id 32.
    ASSERT_EQ(MusicName::bagMusic.size(), 6u);
    ASSERT_EQ(SoundName::bagSound.size(), 33u);
    for (std::size_t i = 0; i < MusicName::bagMusic.size(); ++i) EXPECT_EQ(MusicName::bagMusic[i]->getId(), int(i));
    for (std::size_t i = 0; i < SoundName::bagSound.size(); ++i) EXPECT_EQ(SoundName::bagSound[i]->getId(), int(i));
    EXPECT_EQ(MusicName::bagMusic.front(), &MusicName::THEME_MENU);
    EXPECT_EQ(MusicName::THEME_4.getPath(), "res/theme/theme_4.mp3");
    EXPECT_EQ(SoundName::bagSound.front(), &SoundName::ANDIEM);
    EXPECT_EQ(SoundName::CLICK.getId(), 11);
    EXPECT_EQ(SoundName::CLICK.getPath(), "res/effect/click.mp3");
    EXPECT_EQ(SoundName::GUN_0.getId(), 23);
    EXPECT_EQ(SoundName::WIN.getId(), 32);

    // A copy, as playMusic takes its track, is the same track and joins no list.
    const MusicName copy = MusicName::THEME_2;
    EXPECT_EQ(copy.getId(), MusicName::THEME_2.getId());
    EXPECT_EQ(copy.getPath(), MusicName::THEME_2.getPath());
    EXPECT_EQ(MusicName::bagMusic.size(), 6u);
}

TEST_F(AudioManagerTest, PreloadingFindsAndDecodesEveryFile)
{
    for (const MusicName* track : MusicName::bagMusic)
        EXPECT_FALSE(engine::FileUtils::getInstance()->fullPathForFilename(track->getPath()).empty()) << track->getPath();
    for (const SoundName* effect : SoundName::bagSound)
        EXPECT_FALSE(engine::FileUtils::getInstance()->fullPathForFilename(effect->getPath()).empty()) << effect->getPath();
    s_logged.clear();
    // The sink collects the lines logged while the files load; a file that cannot be found or
    // decoded is expected to show up as such a line. The previous sink goes back before the check,
    // so later tests log as before.
    const engine::LogSink previous = engine::setLogSink([](engine::LogLevel, const std::string& line) { s_logged.push_back(line); });
    manager->preloadMusic();
    manager->preloadSound();
    engine::setLogSink(previous);
    // The message after << is evaluated only on failure, so front() is never called on an empty
    // list.
    EXPECT_TRUE(s_logged.empty()) << s_logged.front();
}

TEST_F(AudioManagerTest, AnEffectStartsAtMostOncePer750Milliseconds)
{
    playAt(0, SoundName::CLICK);
    playAt(500, SoundName::CLICK);   // too soon
    playAt(501, SoundName::COIN);    // another effect is never held back
    // The wait counts from the start at 0, not from the refused call at 500. Were a refusal to
    // restart the wait, this call would come after 300 ms and be refused too.
    playAt(800, SoundName::CLICK);
    playAt(1549, SoundName::CLICK);  // 749 ms after the last start
    // Exactly 750 ms after the start at 800 is enough, so the limit itself is allowed.
    playAt(1550, SoundName::CLICK);
    playAt(1551, SoundName::COIN);
    // Of the seven calls five start: those at 0, 501, 800, 1550 and 1551.
    EXPECT_EQ(traced("sound"), (std::vector<std::string>{SoundName::CLICK.getPath(), SoundName::COIN.getPath(),
                                                         SoundName::CLICK.getPath(), SoundName::CLICK.getPath(),
                                                         SoundName::COIN.getPath()}));
}

TEST_F(AudioManagerTest, EffectsStartOnTheWorkerAtTheSoundVolume)
{
    // The engine starts from a different volume, so reading 0.25 below proves that playing the
    // effect applied the configured one.
    audio->setEffectsVolume(1.0f);
    Config::SOUND_VOLUM = 0.25f;
    manager->playSound(SoundName::TICK);
    // The volume is applied on the worker's thread, so reading it without waiting could still give
    // 1.
    manager->waitForSounds();
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.25f);
}

TEST_F(AudioManagerTest, SwitchingSoundOffSilencesEffectsButNotMusic)
{
    // The switch is a toggle without an argument; the second call below turns sound on again, for
    // this test and for those that follow.
    manager->switchSound();
    EXPECT_FALSE(manager->isSoundOn());
    manager->playSound(SoundName::GOLD);
    manager->playMusic(MusicName::THEME_MENU, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    manager->switchSound();
    s_now += 1; // a moment later: an effect that never started is not held back
    manager->playSound(SoundName::GOLD);
    // GOLD was asked for twice but is traced once: the call made while sound was off leaves no
    // line.
    EXPECT_EQ(traced("sound"), std::vector<std::string>{SoundName::GOLD.getPath()});
}

TEST_F(AudioManagerTest, WithMusicOffTheCurrentTrackPlaysOn)
{
    manager->playMusic(MusicName::THEME_0, true);
    manager->switchMusic();
    EXPECT_FALSE(manager->isMusicOn());
    // With music off this request is dropped whole: it neither stops THEME_0 nor leaves a line in
    // the trace.
    manager->playMusic(MusicName::THEME_1, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "not stopped";
    manager->switchMusic();
    EXPECT_EQ(traced("music"), std::vector<std::string>{MusicName::THEME_0.getPath()}) << "not replaced";
}

TEST_F(AudioManagerTest, MusicPlaysAtTheMusicVolumePausesResumesAndStops)
{
    Config::MUSIC_VOLUM = 0.5f;
    manager->playMusic(MusicName::THEME_MENU, true);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.5f);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    manager->pauseMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    manager->pauseMusic(false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    manager->playMusic(MusicName::THEME_3, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "one track replaces the other";
    manager->stopMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    // The setters reach the engine at once, without a track or an effect having to be played.
    manager->setVolumMusic(0.3f);
    manager->setVolumSound(0.6f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.6f);
}

TEST(AudioManagerExitTest, TheProgramMayEndWhileEffectsWaitToStart)
{
    // The worker starts what is left on its queue before the files it reads are gone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the statement in a freshly started process, which matters because
    // earlier tests may have left a worker thread in this one and a plain fork would not copy it.
    // The child queues all the effects and exits without waitForSounds, so a crash during shutdown
    // shows as an exit code other than 0.
    EXPECT_EXIT(
        {
            ::setenv("SDL_AUDIODRIVER", "dummy", 0);
            for (const SoundName* effect : SoundName::bagSound) AudioManager::getInstance()->playSound(*effect);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
