#pragma once

#include "engine/platform/GLWindow.h"

#include <string>

// The keys the client keeps in the engine's stored settings across runs, with their defaults
// when absent. The password goes through the store's sealed secrets, never as plain text.
// Setters change memory; the store writes its file when flushed or at exit. Main thread only.
class StoredSettings {
public:
    static constexpr const char* MUSIC_VOLUME = "music_volume";
    static constexpr const char* SOUND_VOLUME = "sound_volume";
    static constexpr const char* ORBIT_VERSION = "orbit_version";
    static constexpr const char* USER_NAME_QUICK_PLAY = "user_name_quick_play";
    static constexpr const char* SAVE_PASS = "save_pass";
    static constexpr const char* USERNAME = "username";
    static constexpr const char* PASS = "pass";
    // Where the desktop window was when the last run ended, in screen coordinates.
    static constexpr const char* WINDOW_WIDTH = "window_width";
    static constexpr const char* WINDOW_HEIGHT = "window_height";
    static constexpr const char* WINDOW_X = "window_x";
    static constexpr const char* WINDOW_Y = "window_y";
    static constexpr const char* WINDOW_FULLSCREEN = "window_fullscreen";

    static float musicVolume();  // 0.5 when absent
    static float soundVolume();  // 1.0 when absent
    static std::string orbitVersion(); // "1" when absent
    static std::string userNameQuickPlay();
    static bool savePass();
    static std::string username();
    static std::string pass();
    // `defaults` for what was never stored, or a size no window can have (below 100 points a
    // side, or above 16384); a place only when both of its coordinates were stored.
    static engine::WindowPlacement windowPlacement(const engine::WindowPlacement& defaults);

    static void setMusicVolume(float volume);
    static void setSoundVolume(float volume);
    static void setOrbitVersion(const std::string& version);
    static void setUserNameQuickPlay(const std::string& name);
    static void setSavePass(bool save);
    static void setUsername(const std::string& name);
    static void setPass(const std::string& password);
    static void setWindowPlacement(const engine::WindowPlacement& placement);
};
