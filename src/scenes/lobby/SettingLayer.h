#pragma once

#include "scenes/lobby/LobbyPanel.h"

#include <functional>

namespace engine {
class Sprite;
namespace ui {
class Button;
class Slider;
} // namespace ui
} // namespace engine

// The settings: a frame with the heading "LobbyCaidat", a back strip and an information strip
// (which closes this panel for the item information), the sound and music rows (an icon that
// shows whether the volume is 0, and a slider that sets it, into the stored settings and the
// audio engine at every change), the player's account (statistics) and logging out.
class SettingLayer : public LobbyPanel {
public:
    static constexpr float kSliderWidth = 354;
    static constexpr float kSliderHeight = 36;

    // `showItemInfo` opens the item information, after the information strip has closed this.
    static SettingLayer* create(LobbyHost& host, std::function<void()> showItemInfo);
    bool init(LobbyHost& host, std::function<void()> showItemInfo);

    // Back to the login scene. The connection is closed quietly, so no network dialog comes; a
    // Facebook player is logged out of Facebook too.
    static void logOut();

    engine::Sprite* getFrame() const { return _frame; }
    engine::ui::Slider* getSoundSlider() const { return _sound.slider; }
    engine::ui::Slider* getMusicSlider() const { return _music.slider; }
    engine::ui::Button* getSoundIcon() const { return _sound.icon; }
    engine::ui::Button* getMusicIcon() const { return _music.icon; }
    engine::ui::Button* getAccountButton() const { return _account; }
    engine::ui::Button* getLogOutButton() const { return _logOut; }
    engine::ui::Button* getInfoButton() const { return _info; }

private:
    // One volume's row: which volume it sets, its icon's pictures and the slider.
    struct VolumeRow {
        bool music = false;
        const char* on = nullptr;
        const char* off = nullptr;
        engine::ui::Button* icon = nullptr;
        engine::ui::Slider* slider = nullptr;
    };

    void buildVolumes();
    void buildRow(VolumeRow& row, engine::Node* box, float y, float volume, const char* name);
    void onVolumeChanged(VolumeRow& row);
    static void showVolumeIcon(const VolumeRow& row, int percent);
    engine::ui::Button* addButton(const char* normal, const char* pressed, const std::string& titleKey, float x,
                                  const char* name);

    engine::Sprite* _frame = nullptr;
    VolumeRow _sound, _music;
    engine::ui::Button* _account = nullptr;
    engine::ui::Button* _logOut = nullptr;
    engine::ui::Button* _info = nullptr;
};
