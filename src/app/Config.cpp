/*
 * Defines the process-wide settings and player values as static members with starting values, then
 * fills part of them in two stages. applyBuildSettings() copies in what the build carries and
 * composes the address of the configuration service from it. applyRemoteConfig() lays that
 * service's JSON answer over the same members, and a key it lacks leaves the earlier value
 * standing. The order matters: running the build stage second would overwrite the gate host,
 * upload host and other values the service had replaced.
 */
#include "app/Config.h"

#include "app/BuildSettings.h"
#include "net/ConnectorConstant.h"

#include <rapidjson/document.h>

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
bool Config::choiceGun = false;
int Config::new_mails = 0;
std::string Config::textAdvertisment;
std::vector<std::string> Config::table_fee;
std::vector<std::string> Config::cardType;
std::vector<int> Config::cardValue;
std::vector<std::string> Config::itemInfor;

std::string Info::USER_NAME;
std::string Info::NAME_DISPLAY;
std::string Info::URL_AVATAR;
std::string Info::INVITE_CODE;
bool Info::CCIC = false;
int Info::MONEY = 0;
int Info::GOLD = 0;
int Info::LOGIN_TYPE = 0;
std::string Info::ROOM_NAME;
int Info::ROOM_TITLE = 0;
int Info::ROOM_FEE = 0;
int Info::AMOUNT_BULLET = 500;

int Settings::language = 2;

namespace {

// A text key counts only when it holds a non-empty text.
bool readText(const rapidjson::Value& answer, const char* key, std::string& out)
{
    // On false `out` is untouched, so whatever the caller's variable held before serves as the
    // default.
    auto member = answer.FindMember(key);
    if (member == answer.MemberEnd() || !member->value.IsString() || member->value.GetStringLength() == 0) {
        return false;
    }
    // The explicit length keeps a text whole even if it contains a NUL character.
    out.assign(member->value.GetString(), member->value.GetStringLength());
    return true;
}

// A flag key present with any value other than the literal true reads as false.
void readFlag(const rapidjson::Value& answer, const char* key, bool& out)
{
    auto member = answer.FindMember(key);
    // A missing key, unlike a wrong value, leaves the flag as it was.
    if (member != answer.MemberEnd()) out = member->value.IsTrue();
}

} // namespace

void Config::applyBuildSettings(const BuildSettings& settings)
{
    PARTNER = settings.partner;
    PLATFORM_NAME = settings.platform;
    BUILD_CONFIG = settings.build;
    PACKAGE_NAME = settings.packageName;
    SECRET_KEY = settings.secretKey;
    UPLOAD_HOST = settings.uploadHost;
    REGULATION_EXCHANGE_URL = settings.regulationExchangeUrl;
    FAN_PAGE = settings.fanPage;
    PRIVACY_PAGE = settings.privacyPage;
    ORBIT_URL = settings.orbitUrl;
    ConnectorConstant::GATE_HOST = settings.gateHost;
    ConnectorConstant::GATE_PORT = settings.gatePort;
    // Must come after the assignments above: composeConfigUrl() reads PARTNER, PLATFORM_NAME,
    // PACKAGE_NAME and BUILD_CONFIG from the statics, not from `settings`.
    CONFIG_URL = composeConfigUrl(settings.configService);
}

// With partner "p", platform "x", package "a.b" and build "r" the query starts build_id=p-x-a.b-r.
// `address` should end without a slash, since the path brings its own, and the values are inserted
// unescaped, so they have to be fit for a query already.
std::string Config::composeConfigUrl(const std::string& address)
{
    return address + "/client_config/get?build_id=" + PARTNER + "-" + PLATFORM_NAME + "-" + PACKAGE_NAME + "-"
        + BUILD_CONFIG + "&platform=" + PLATFORM_NAME + "&partner=" + PARTNER + "&package_name=" + PACKAGE_NAME;
}

bool Config::applyRemoteConfig(const std::string& body, const std::function<void(const std::string&)>& onOrbitUrl)
{
    rapidjson::Document answer;
    answer.Parse(body.data(), body.size());
    // Rejected before the first member is written, so a false result means the settings are
    // unchanged.
    if (answer.HasParseError() || !answer.IsObject()) return false;

    readFlag(answer, "payment_permission", PAYMENT_PERMISION_CONFIG);
    readFlag(answer, "verify_appstore", VERIFY_APPSTORE);
    // The host alone is replaced here; GATE_PORT keeps the value it had.
    readText(answer, "server_primary_host", ConnectorConstant::GATE_HOST);
    readText(answer, "upload_avatar", UPLOAD_HOST);
    readText(answer, "orbit_version", ORBIT_VERSION);
    // The callback runs only when the answer brings a non-empty address. ORBIT_VERSION is read
    // first so that the callback already sees the new version.
    if (readText(answer, "orbit_url", ORBIT_URL) && onOrbitUrl) onOrbitUrl(ORBIT_URL);
    readText(answer, "fan_page", FAN_PAGE);
    return true;
}
