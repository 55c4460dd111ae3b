// The settings panel in a headless lobby: a slider dragged by a finger writes its volume to the
// stored settings, the audio engine and Config at once and shows the row's icon off at 0 and on
// above it; a stored volume of 0 builds the row off; the icons only give way; the account
// button asks for the statistics, the information strip trades the panel for the items, and
// logging out goes to login with no network dialog.

#include "unit/scenes/lobby/LobbyTestSupport.h"

#include "scenes/lobby/ItemInfoLayer.h"
#include "scenes/lobby/MenuOptionLayer.h"
#include "scenes/lobby/SettingLayer.h"

#include "net/Connector.h"
#include "state/StoredSettings.h"

#include "engine/audio/AudioEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Slider.h"

namespace engine::testing {
namespace {

SpriteFrame* frameNamed(const std::string& frame) { return SpriteFrameCache::getInstance()->getSpriteFrameByName(frame); }

// Whether all three of the icon's pictures are `frame`.
bool showsEverywhere(const ui::Button* icon, const std::string& frame)
{
    SpriteFrame* wanted = frameNamed(frame);
    return wanted && icon->getRendererNormal()->getSpriteFrame() == wanted
        && icon->getRendererClicked()->getSpriteFrame() == wanted
        && icon->getRendererDisabled()->getSpriteFrame() == wanted;
}

// An icon as a volume above 0 builds it: "on", pressed too, and "off" when disabled.
bool builtOn(const ui::Button* icon, const std::string& on, const std::string& off)
{
    return icon->getRendererNormal()->getSpriteFrame() == frameNamed(on)
        && icon->getRendererClicked()->getSpriteFrame() == frameNamed(on)
        && icon->getRendererDisabled()->getSpriteFrame() == frameNamed(off);
}

class SettingLayerTest : public LobbyTest {
protected:
    void SetUp() override
    {
        LobbyTest::SetUp();
        _sound = Config::SOUND_VOLUM;
        _music = Config::MUSIC_VOLUM;
    }
    void TearDown() override
    {
        Config::SOUND_VOLUM = _sound;
        Config::MUSIC_VOLUM = _music;
        LobbyTest::TearDown();
    }

    // The settings opened from the bottom bar, their animation done.
    SettingLayer* openSettings()
    {
        openLobby();
        tap(lobby->getMenuLayer()->getSettingsButton());
        step(30);
        return lobby->getSettingLayer();
    }

    // A finger drags the slider's ball to `fraction` of the bar (0 left end, 1 right end).
    void drag(ui::Slider* slider, float fraction)
    {
        const Size size = slider->getContentSize();
        const Vec2 from = slider->convertToWorldSpace(Vec2{size.width * slider->getPercent() / 100.0f, size.height / 2});
        const Vec2 to = slider->convertToWorldSpace(Vec2{size.width * fraction, size.height / 2});
        finger.drag(from, to);
        finger.up(to);
        step();
    }

private:
    float _sound = 0, _music = 0;
};

TEST_F(SettingLayerTest, ASliderWritesItsVolumeEverywhereAtOnceAndItsIconIsOffOnlyAtZero)
{
    Config::SOUND_VOLUM = 0.6f;
    Config::MUSIC_VOLUM = 0.5f;
    SettingLayer* settings = openSettings();
    ASSERT_TRUE(settings->isVisible());
    EXPECT_TRUE(lobby->getModalStack().getShield()->isVisible());
    EXPECT_EQ(settings->getSoundSlider()->getPercent(), 60);
    EXPECT_EQ(settings->getMusicSlider()->getPercent(), 50);
    EXPECT_TRUE(builtOn(settings->getSoundIcon(), "button_soundon.png", "button_soundoff.png"));

    struct Row {
        ui::Slider* slider;
        ui::Button* icon;
        const char* on;
        const char* off;
        float (*stored)();
        float* config;
        float (AudioEngine::*engine)() const;
    };
    const Row rows[] = {
        {settings->getSoundSlider(), settings->getSoundIcon(), "button_soundon.png", "button_soundoff.png",
         &StoredSettings::soundVolume, &Config::SOUND_VOLUM, &AudioEngine::getEffectsVolume},
        {settings->getMusicSlider(), settings->getMusicIcon(), "button_musicon.png", "button_musicoff.png",
         &StoredSettings::musicVolume, &Config::MUSIC_VOLUM, &AudioEngine::getBackgroundMusicVolume},
    };
    for (const Row& row : rows) {
        drag(row.slider, -0.2f); // past the left end: 0
        EXPECT_EQ(row.slider->getPercent(), 0) << row.off;
        EXPECT_FLOAT_EQ(row.stored(), 0) << row.off;
        EXPECT_FLOAT_EQ(*row.config, 0) << row.off;
        EXPECT_FLOAT_EQ((AudioEngine::getInstance()->*row.engine)(), 0) << row.off;
        EXPECT_TRUE(showsEverywhere(row.icon, row.off));

        drag(row.slider, 0.25f);
        const int percent = row.slider->getPercent();
        EXPECT_GT(percent, 0) << row.on;
        const float volume = static_cast<float>(percent) / 100;
        EXPECT_FLOAT_EQ(row.stored(), volume) << row.on;
        EXPECT_FLOAT_EQ(*row.config, volume) << row.on;
        EXPECT_FLOAT_EQ((AudioEngine::getInstance()->*row.engine)(), volume) << row.on;
        EXPECT_TRUE(showsEverywhere(row.icon, row.on));
    }
}

TEST_F(SettingLayerTest, AStoredVolumeOfZeroBuildsItsRowOffAndTheIconOnlyGivesWay)
{
    Config::SOUND_VOLUM = 0.8f;
    Config::MUSIC_VOLUM = 0;
    SettingLayer* settings = openSettings();
    EXPECT_EQ(settings->getMusicSlider()->getPercent(), 0);
    EXPECT_TRUE(showsEverywhere(settings->getMusicIcon(), "button_musicoff.png"));
    EXPECT_TRUE(builtOn(settings->getSoundIcon(), "button_soundon.png", "button_soundoff.png"));

    ui::Button* icon = settings->getSoundIcon();
    const Vec2 centre = icon->convertToWorldSpace(Vec2{icon->getContentSize().width / 2, icon->getContentSize().height / 2});
    finger.down(centre);
    step(10);
    EXPECT_FLOAT_EQ(icon->getScale(), 0.9f);
    finger.up(centre);
    step(10);
    EXPECT_FLOAT_EQ(icon->getScale(), 1);
    EXPECT_FLOAT_EQ(Config::SOUND_VOLUM, 0.8f) << "the icon does not mute";
    EXPECT_TRUE(builtOn(icon, "button_soundon.png", "button_soundoff.png"));
}

TEST_F(SettingLayerTest, AccountAsksForTheStatisticsAndInformationTradesThePanelForTheItems)
{
    Info::USER_NAME = "minh88";
    SettingLayer* settings = openSettings();
    tap(settings->getAccountButton());
    const auto asked = sentTo("room.lobbyHandler.get_user_statistic");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_STREQ(asked[0]["name"].GetString(), "minh88");

    tap(settings->getInfoButton());
    step(30);
    EXPECT_FALSE(settings->isVisible());
    EXPECT_TRUE(lobby->getItemInfoLayer()->isVisible());
    EXPECT_TRUE(lobby->getModalStack().getShield()->isVisible());
}

TEST_F(SettingLayerTest, LoggingOutGoesToLoginWithoutTheNetworkDialogAndEndsAFacebookSession)
{
    Info::LOGIN_TYPE = 1;
    SettingLayer* settings = openSettings();
    clearTrace();
    tap(settings->getLogOutButton());
    step(40);
    const auto scenes = traced("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_STREQ(scenes[0]["name"].GetString(), "loginscene");
    EXPECT_EQ(Info::LOGIN_TYPE, 0);
    EXPECT_TRUE(Config::LOAD_DISCONNECT) << "on again for the next connection";
    EXPECT_TRUE(traced("dialog").empty());
    EXPECT_FALSE(GameTransition::getInstance()->getResponseController()->hasNext())
        << "the quiet close queued no connection_lost";
}

} // namespace
} // namespace engine::testing
