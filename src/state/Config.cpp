/*
 * Gives Config's static members their storage and starting values, and joins the build settings
 * into the address of the remote configuration. Strings with no initialiser start empty, so the
 * build settings have to be filled in before composeConfigUrl is called.
 */
#include "state/Config.h"

std::string Config::PARTNER;
std::string Config::PLATFORM_NAME;
std::string Config::BUILD_CONFIG;
std::string Config::PACKAGE_NAME;
std::string Config::CONFIG_URL;
std::string Config::CLIENT_KEY;
std::string Config::SECRET_KEY;
std::string Config::UPLOAD_HOST;
std::string Config::REGULATION_EXCHANGE_URL;
std::string Config::FAN_PAGE;
std::string Config::PRIVACY_PAGE;
std::string Config::ORBIT_URL;
std::string Config::ORBIT_VERSION = "1";
std::string Config::ORBIT_PATH = "\\orbit";

// LOADING_SCENE is a compile-time constant, so this does not depend on the order in which statics
// are initialised.
std::string Config::SCENE_IDLE = Config::LOADING_SCENE;
bool Config::DISPATCH_ROUTER = true;
bool Config::LOAD_DISCONNECT = true;
bool Config::GET_GATE_INFOR = false;
std::mutex Config::_queue_manager_;

float Config::MUSIC_VOLUM = 1.0f;
float Config::SOUND_VOLUM = 1.0f;

bool Config::VERIFY_APPSTORE = false;
bool Config::PAYMENT_PERMISION_CONFIG = false;
std::vector<int> Config::LIST_MODE_PLAY;
bool Config::PAYMENT_PERMISION_LOBBY = false;
bool Config::CASHOUT_PERMISSION = false;
int Config::SHOW_USER_DIAMON = 0;
int Config::GAME_TYPE = 0;
bool Config::GET_STATISTIC = false;
int Config::new_mails = 0;
std::string Config::textAdvertisment;
std::vector<std::string> Config::table_fee;
std::vector<std::string> Config::cardType;
std::vector<int> Config::cardValue;
std::vector<std::string> Config::itemInfor;

// PARTNER "p", PLATFORM_NAME "x", PACKAGE_NAME "g" and BUILD_CONFIG "r" give build_id=p-x-g-r. The
// values go in as they stand, so each must already be fit for a query.
std::string Config::composeConfigUrl(const std::string& address)
{
    return address + "/client_config/get?build_id=" + PARTNER + "-" + PLATFORM_NAME + "-" + PACKAGE_NAME + "-"
        + BUILD_CONFIG + "&platform=" + PLATFORM_NAME + "&partner=" + PARTNER + "&package_name=" + PACKAGE_NAME;
}
