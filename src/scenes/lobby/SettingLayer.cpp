/*
 * Fills a lobby panel with the settings and carries each slider movement through to the stored,
 * audible and in-memory volume. The frame is built first, because the buttons, the volume box and
 * their positions all depend on it. Each volume row is a member struct that its slider's listener
 * refers back to, so sound and music share the same building and updating code and differ only in
 * the row's data. Logging out uses no panel state and works through the global configuration, the
 * scene transition and the connection.
 */
#include "scenes/lobby/SettingLayer.h"

#include "scenes/lobby/LobbyRequests.h"
#include "scenes/lobby/PanelFrame.h"

#include "audio/AudioManager.h"
#include "flow/GameTransition.h"
#include "net/Connector.h"
#include "platform/FacebookBridge.h"
#include "state/Config.h"
#include "state/Info.h"
#include "state/StoredSettings.h"
#include "texts/ConstString.h"

#include "engine/action/ScaleActions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"

#include <cmath>

namespace {

using engine::ui::TextureResType;
using TouchType = engine::ui::Widget::TouchEventType;

constexpr const char* kFont = PanelFrame::kFont;
constexpr float kButtonFontSize = 30;
constexpr int kButtonOutlineWidth = 2;
const engine::Color4B kGreenOutline{38, 96, 12, 255};
const engine::Color4B kRedOutline{128, 24, 24, 255};
// The account and log-out buttons stand this far either side of the middle, this high.
constexpr float kButtonSpread = 132;
constexpr float kButtonY = 85;
// The volume box sits this far above the frame's middle; its rows this far above and below
// the box's middle, each icon this far from the box's left edge and its slider this far right
// of the icon.
constexpr float kBoxRise = 20;
constexpr float kRowSpread = 51;
constexpr float kIconX = 61.5f;
constexpr float kSliderOffset = 240;
constexpr float kIconPressedScale = 0.9f;
constexpr float kIconSeconds = 0.1f;
// The information strip's right edge is this far left of the frame's right edge.
constexpr float kInfoStripInset = 10;
constexpr int kLoginTypeFacebook = 1;

std::string text(const std::string& key) { return ConstString::getInstance()->getString(key); }

} // namespace

// Both arguments go on to init, which does the actual building.
SettingLayer* SettingLayer::create(LobbyHost& host, std::function<void()> showItemInfo)
{
    return engine::createAutoreleased<SettingLayer>(host, std::move(showItemInfo));
}

// Nothing is built when the base panel fails to initialise. The order below matters: addButton and
// buildVolumes both use `_frame`, which is null until the panel frame has been built.
bool SettingLayer::init(LobbyHost& host, std::function<void()> showItemInfo)
{
    if (!LobbyPanel::init(host)) return false;
    ConstString* texts = ConstString::getInstance();
    PanelFrame::Look look;
    look.picture = "frame_caidat.png";
    look.fitsHeight = false;
    look.drop = 0;
    look.heading = text(texts->LobbyCaidat);
    look.lights = PanelFrame::Lights::kCentred;
    look.backName = "settings_back";
    const PanelFrame panel = PanelFrame::build(host, this, look, [this] { back(); });
    _frame = panel.frame;
    const engine::Size frame = _frame->getContentSize();

    LobbyHolder::Look info;
    info.picture = "button2_info.png";
    info.name = "settings_info";
    // Takes its height from the back strip, so the two strips stay level if the frame's layout
    // changes. The anchor {1, 0} makes x the strip's right edge: in a frame 700 wide it ends at
    // 690.
    info.place = {frame.width - kInfoStripInset, panel.backStrip->getPositionY()};
    info.anchor = {1, 0};
    // The callback is moved into the strip's action and called there without a check, so the
    // caller must pass a function that is not empty. This panel goes back first, then the item
    // information opens.
    _info = panel.addStrip(host, info, [this, showItemInfo = std::move(showItemInfo)] {
                    back();
                    showItemInfo();
                }).button;

    _account = addButton("button3_normal.png", "button3_click.png", texts->Account, frame.width / 2 + kButtonSpread,
                         "account");
    _account->getTitleLabel()->enableOutline(kGreenOutline, kButtonOutlineWidth);
    LobbyHost::ButtonTouch account;
    // The user name is read when the button is released, not when the panel is built, so the
    // request uses the name held at that moment.
    account.action = [] { LobbyRequests::userStatistic(Info::USER_NAME); };
    account.ripples = false;
    host.addButtonTouch(_account, std::move(account));

    _logOut = addButton("button4_normal.png", "button4_click.png", texts->LogOut, frame.width / 2 - kButtonSpread,
                        "log_out");
    _logOut->getTitleLabel()->enableOutline(kRedOutline, kButtonOutlineWidth);
    LobbyHost::ButtonTouch logOut;
    logOut.action = [] { SettingLayer::logOut(); };
    logOut.ripples = false;
    host.addButtonTouch(_logOut, std::move(logOut));

    buildVolumes();
    return true;
}

// `titleKey` is a key for the text table, not the title itself. The pressed picture also serves as
// the disabled one. Positions count from the frame's bottom-left corner, so `_frame` must exist
// before the call.
engine::ui::Button* SettingLayer::addButton(const char* normal, const char* pressed, const std::string& titleKey,
                                            float x, const char* name)
{
    engine::ui::Button* button = engine::ui::Button::create(normal, pressed, pressed, TextureResType::PLIST);
    button->setTitleFontName(kFont);
    button->setTitleFontSize(kButtonFontSize);
    button->setTitleText(text(titleKey));
    button->setName(name);
    button->setPosition(x, kButtonY);
    _frame->addChild(button);
    return button;
}

// Each row's pictures must be set before buildRow, which creates the icon from them. The sound row
// keeps the default `music = false`, which later sends its changes to the sound volume.
void SettingLayer::buildVolumes()
{
    const engine::Size frame = _frame->getContentSize();
    engine::Sprite* box = engine::Sprite::createWithSpriteFrameName("khung1.png");
    box->setCascadeOpacityEnabled(true);
    box->setPosition(frame.width / 2, frame.height / 2 + kBoxRise);
    _frame->addChild(box);
    const float middle = box->getContentSize().height / 2;

    _sound.on = "button_soundon.png";
    _sound.off = "button_soundoff.png";
    buildRow(_sound, box, middle + kRowSpread, Config::SOUND_VOLUM, "sound");
    _music.music = true;
    _music.on = "button_musicon.png";
    _music.off = "button_musicoff.png";
    buildRow(_music, box, middle - kRowSpread, Config::MUSIC_VOLUM, "music");
}

void SettingLayer::buildRow(VolumeRow& row, engine::Node* box, float y, float volume, const char* name)
{
    // Rounds to the nearest whole percent where a plain cast would cut off: 0.456 gives 46, not
    // 45. A volume below half a percent, such as 0.004, becomes 0 and so shows the off picture.
    const int percent = static_cast<int>(std::lround(volume * 100));
    row.icon = engine::ui::Button::create(row.on, row.on, row.off, TextureResType::PLIST);
    row.icon->setName(std::string(name) + "_icon");
    row.icon->setPosition(kIconX, y);
    // The icon was created with the on picture, so only a volume of 0 needs a change here.
    if (percent == 0) showVolumeIcon(row, percent);
    box->addChild(row.icon);
    // The icon only answers a finger by giving way a little: the slider alone sets the volume.
    row.icon->addTouchEventListener([icon = row.icon](engine::Ref*, TouchType type) {
        // Moves are skipped because they would otherwise fall into the branch that restores full
        // size while the finger is still down. Both a release and a cancelled touch bring the icon
        // back to 1.
        if (type == TouchType::MOVED) return;
        // Ends a shrink that is still running, as after a tap shorter than 0.1 seconds, so that
        // two scalings do not work against each other.
        icon->stopAllActions();
        icon->runAction(engine::ScaleTo::create(kIconSeconds, type == TouchType::BEGAN ? kIconPressedScale : 1));
    });

    row.slider = engine::ui::Slider::create();
    row.slider->setName(std::string(name) + "_slider");
    row.slider->loadBarTexture("bar_1.png", TextureResType::PLIST);
    row.slider->loadProgressBarTexture("bar_2.png", TextureResType::PLIST);
    row.slider->loadSlidBallTextures("button_control.png", "button_control.png", "button_control.png",
                                     TextureResType::PLIST);
    row.slider->setAnchorPoint({0.5f, 0.5f});
    // Must be off for the fixed size set next to hold; otherwise the widget keeps to the size of
    // its picture.
    row.slider->ignoreContentAdaptWithSize(false);
    row.slider->setContentSize({kSliderWidth, kSliderHeight});
    // The slider is centred on 61.5 + 240 = 301.5, so at 354 wide it reaches from 124.5 to 478.5
    // in the box.
    row.slider->setPosition(kIconX + kSliderOffset, y);
    row.slider->setTouchEnabled(true);
    row.slider->setPercent(percent);
    // Holds a reference to the row, so the row must live as long as the slider and stay where it
    // is; `_sound` and `_music` do, as members of this layer. The listener is added after the
    // starting percent is set, so that first value is not written back to the settings.
    row.slider->addEventListener([this, &row](engine::Ref*, engine::ui::Slider::EventType) { onVolumeChanged(row); });
    box->addChild(row.slider);
}

// Runs for every slider event, whatever its type, and writes the same value to the stored
// settings, the audio manager and Config. Config must follow too, because buildVolumes reads it
// when the panel is next created.
void SettingLayer::onVolumeChanged(VolumeRow& row)
{
    const int percent = row.slider->getPercent();
    // The cast comes before the division: 37 gives 0.37, while dividing whole numbers would give
    // 0.
    const float volume = static_cast<float>(percent) / 100;
    if (row.music) {
        StoredSettings::setMusicVolume(volume);
        AudioManager::getInstance()->setVolumMusic(volume);
        Config::MUSIC_VOLUM = volume;
    } else {
        StoredSettings::setSoundVolume(volume);
        AudioManager::getInstance()->setVolumSound(volume);
        Config::SOUND_VOLUM = volume;
    }
    showVolumeIcon(row, percent);
}

// Replaces all three pictures, so the icon looks the same pressed or not. Only exactly 0 percent
// counts as off; 1 percent already shows the on picture.
void SettingLayer::showVolumeIcon(const VolumeRow& row, int percent)
{
    const char* picture = percent == 0 ? row.off : row.on;
    row.icon->loadTextures(picture, picture, picture, TextureResType::PLIST);
}

void SettingLayer::logOut()
{
    // Has to be false before disconnect() is called and is set back to true as the last step; left
    // false, it would also apply to later connections.
    Config::LOAD_DISCONNECT = false;
    GameTransition::getInstance()->goToLoginScene();
    Connector::getInstance()->disconnect();
    // Only a Facebook login is reset here; other login types keep their value. The type is cleared
    // before the Facebook call, so a second log-out does not repeat it.
    if (Info::LOGIN_TYPE == kLoginTypeFacebook) {
        Info::LOGIN_TYPE = 0;
        FacebookBridge::logoutFacebook();
    }
    Config::LOAD_DISCONNECT = true;
}
