/*
 * Reads the build's settings from a JSON resource and publishes them in the static fields of
 * Config and ConnectorConstant. Loading finds the file and hands its text to the parser, which
 * runs one small reader per member, and applying is a separate step that copies the result out.
 * Reading and applying are kept apart, so a faulty file changes neither the caller's object nor
 * the static fields.
 */
#include "app/BuildSettings.h"

#include "net/ConnectorConstant.h"
#include "state/Config.h"

#include "engine/platform/FileUtils.h"

#include <rapidjson/document.h>

namespace {

// Looks the member up with FindMember, so an absent key becomes an error message. An empty text
// passes: only absence or another JSON type is refused.
bool readText(const rapidjson::Value& root, const char* key, std::string& out, std::string& error)
{
    auto member = root.FindMember(key);
    if (member == root.MemberEnd() || !member->value.IsString()) {
        error = std::string("\"") + key + "\" is missing or not a text";
        return false;
    }
    // The length is passed along because a JSON text may hold a zero character, at which a plain C
    // string would end.
    out.assign(member->value.GetString(), member->value.GetStringLength());
    return true;
}

// Accepts a JSON integer from 1 to 65535 and leaves `out` alone otherwise: 8080 passes, while 0,
// 65536 and the quoted "8080" are refused.
bool readPort(const rapidjson::Value& root, const char* key, int& out, std::string& error)
{
    auto member = root.FindMember(key);
    if (member == root.MemberEnd() || !member->value.IsInt() || member->value.GetInt() <= 0
        || member->value.GetInt() > 65535) {
        error = std::string("\"") + key + "\" is missing or not a port number";
        return false;
    }
    out = member->value.GetInt();
    return true;
}

// Absent: "auto".
bool readGeneration(const rapidjson::Value& root, const char* key, engine::SocketIOGeneration& out, std::string& error)
{
    // An absent member leaves `out` untouched, so the default comes from the field's initialiser.
    auto member = root.FindMember(key);
    if (member == root.MemberEnd()) return true;
    // A value that is not a text, such as a bare 2, becomes nullopt here and is refused together
    // with unknown texts.
    const auto generation = member->value.IsString()
        ? engine::parseSocketIOGeneration(std::string_view(member->value.GetString(), member->value.GetStringLength()))
        : std::nullopt;
    if (!generation) {
        error = std::string("\"") + key + "\" is not one of \"auto\", \"0.9\", \"2\" and \"4\"";
        return false;
    }
    out = *generation;
    return true;
}

} // namespace

bool BuildSettings::parse(const std::string& json, BuildSettings& out, std::string& error)
{
    rapidjson::Document root;
    root.Parse(json.data(), json.size());
    // The readers below call FindMember on the root, which rapidjson allows on objects only.
    if (root.HasParseError() || !root.IsObject()) {
        error = "not a JSON object";
        return false;
    }
    BuildSettings settings;
    // The chain stops at the first reader that fails, so `error` describes the first bad member in
    // this order and later ones go unreported.
    const bool complete = readText(root, "partner", settings.partner, error)
        && readText(root, "platform", settings.platform, error)
        && readText(root, "build", settings.build, error)
        && readText(root, "package_name", settings.packageName, error)
        && readText(root, "config_service", settings.configService, error)
        && readText(root, "gate_host", settings.gateHost, error)
        && readPort(root, "gate_port", settings.gatePort, error)
        && readText(root, "upload_host", settings.uploadHost, error)
        && readText(root, "regulation_exchange_url", settings.regulationExchangeUrl, error)
        && readText(root, "orbit_url", settings.orbitUrl, error)
        && readText(root, "fan_page", settings.fanPage, error)
        && readText(root, "privacy_page", settings.privacyPage, error)
        && readText(root, "secret_key", settings.secretKey, error)
        && readGeneration(root, "socketio", settings.socketio, error);
    if (!complete) return false;
    out = std::move(settings);
    return true;
}

bool BuildSettings::load(const std::string& name, BuildSettings& out, std::string& error)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(name);
    if (path.empty()) {
        error = name + ": not found";
        return false;
    }
    // The parser knows nothing of files, so the file name is put in front of its message here.
    if (!parse(files->getStringFromFile(path), out, error)) {
        error = name + ": " + error;
        return false;
    }
    return true;
}

void BuildSettings::apply() const
{
    Config::PARTNER = partner;
    Config::PLATFORM_NAME = platform;
    Config::BUILD_CONFIG = build;
    Config::PACKAGE_NAME = packageName;
    Config::SECRET_KEY = secretKey;
    Config::UPLOAD_HOST = uploadHost;
    Config::REGULATION_EXCHANGE_URL = regulationExchangeUrl;
    Config::FAN_PAGE = fanPage;
    Config::PRIVACY_PAGE = privacyPage;
    Config::ORBIT_URL = orbitUrl;
    ConnectorConstant::GATE_HOST = gateHost;
    ConnectorConstant::GATE_PORT = gatePort;
    ConnectorConstant::SOCKETIO_GENERATION = socketio;
    // The service address itself is not stored in Config; only the composed URL is.
    Config::CONFIG_URL = Config::composeConfigUrl(configService);
}
