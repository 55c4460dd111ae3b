#include "scenes/loading/RemoteConfig.h"

#include "net/ConnectorConstant.h"
#include "state/Config.h"

#include <rapidjson/document.h>

namespace {

// A text key counts only when it holds a non-empty text.
bool readText(const rapidjson::Value& answer, const char* key, std::string& out)
{
    auto member = answer.FindMember(key);
    if (member == answer.MemberEnd() || !member->value.IsString() || member->value.GetStringLength() == 0) {
        return false;
    }
    out.assign(member->value.GetString(), member->value.GetStringLength());
    return true;
}

// A flag key present with any value other than the literal true reads as false.
void readFlag(const rapidjson::Value& answer, const char* key, bool& out)
{
    auto member = answer.FindMember(key);
    if (member != answer.MemberEnd()) out = member->value.IsTrue();
}

} // namespace

bool RemoteConfig::apply(const std::string& body, const std::function<void(const std::string&)>& onOrbitUrl)
{
    rapidjson::Document answer;
    answer.Parse(body.data(), body.size());
    if (answer.HasParseError() || !answer.IsObject()) return false;

    readFlag(answer, "payment_permission", Config::PAYMENT_PERMISION_CONFIG);
    readFlag(answer, "verify_appstore", Config::VERIFY_APPSTORE);
    readText(answer, "server_primary_host", ConnectorConstant::GATE_HOST);
    readText(answer, "upload_avatar", Config::UPLOAD_HOST);
    readText(answer, "orbit_version", Config::ORBIT_VERSION);
    if (readText(answer, "orbit_url", Config::ORBIT_URL) && onOrbitUrl) onOrbitUrl(Config::ORBIT_URL);
    readText(answer, "fan_page", Config::FAN_PAGE);
    return true;
}
