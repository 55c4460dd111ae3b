#pragma once

#include <mutex>
#include <string>
#include <vector>

// Process-wide configuration: build settings, what the remote configuration service says,
// and the flags that steer the message flow. Plain values, main thread only, except
// _queue_manager_ which guards the two message queues.
class Config {
public:
    // --- build and endpoint settings (filled from the build settings at start) ---
    static std::string PARTNER;
    static std::string PLATFORM_NAME;
    static std::string BUILD_CONFIG;
    static std::string PACKAGE_NAME;
    static std::string CONFIG_URL;
    // The server's "secret_key", stored by the lobby; empty until then.
    static std::string CLIENT_KEY;
    // Shared key of 32 hexadecimal characters that signs avatar uploads.
    static std::string SECRET_KEY;
    static std::string UPLOAD_HOST;
    static std::string REGULATION_EXCHANGE_URL;
    static std::string FAN_PAGE;
    static std::string PRIVACY_PAGE;
    static std::string ORBIT_URL;
    static std::string ORBIT_VERSION; // "1"
    static std::string ORBIT_PATH;    // a backslash then "orbit": prefix of the cached orbit file

    // --- message flow ---
    // Names the scene on screen: one of the four scene names below.
    static std::string SCENE_IDLE;
    static constexpr const char* LOADING_SCENE = "loadingscene";
    static constexpr const char* LOGIN_SCENE = "loginscene";
    static constexpr const char* LOBBY_SCENE = "lobbyscene";
    static constexpr const char* GAME_SCENE = "gamescene";
    static bool DISPATCH_ROUTER; // true: pushes reach the response queue
    static bool LOAD_DISCONNECT; // true: a closed connection becomes "connection_lost"
    static bool GET_GATE_INFOR;  // true once the gate has named a connector
    static std::mutex _queue_manager_;

    // --- volumes, 0 to 1 (built in 1.0; the stored values replace them at start) ---
    static float MUSIC_VOLUM;
    static float SOUND_VOLUM;

    // --- from the remote configuration, the login reply and the lobby ---
    static bool VERIFY_APPSTORE;
    static bool PAYMENT_PERMISION_CONFIG;
    static std::vector<int> LIST_MODE_PLAY;
    static bool PAYMENT_PERMISION_LOBBY;
    static bool CASHOUT_PERMISSION;
    static int SHOW_USER_DIAMON;
    static int GAME_TYPE;
    static bool GET_STATISTIC;
    static int new_mails;
    static std::string textAdvertisment;
    static std::vector<std::string> table_fee;
    static std::vector<std::string> cardType;
    static std::vector<int> cardValue;
    static std::vector<std::string> itemInfor;

    // CONFIG_URL for a configuration service at `address` (scheme, host and port, no final "/"):
    // the address, the path and the query naming this build.
    static std::string composeConfigUrl(const std::string& address);
};
