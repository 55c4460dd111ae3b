#include "scenes/lobby/AvatarUpload.h"

#include "net/JsonText.h"
#include "state/Config.h"
#include "state/Info.h"
#include "web/AvatarPicture.h"

#include <rapidjson/document.h>

#include <cstdio>
#include <memory>

namespace {

constexpr const char* kUploaded = "1";

std::shared_ptr<crosspromotion::upload_file_part> part(const std::string& name, const std::string& value)
{
    return std::make_shared<crosspromotion::upload_file_part>(crosspromotion::upload_file_part{name, value});
}

} // namespace

std::string AvatarUpload::fileName(const std::string& userName, const std::tm& local)
{
    char moment[96];
    // Numbers are not padded: 09:07:03 on 5 March 2024 gives "_avatar_9_7_3_5_2_124.jpg". Six ints
    // of at most 11 characters plus 17 fixed ones and the terminator need 84 bytes, so 96 is
    // enough.
    std::snprintf(moment, sizeof moment, "_avatar_%d_%d_%d_%d_%d_%d.jpg", local.tm_hour, local.tm_min, local.tm_sec,
                  local.tm_mday, local.tm_mon, local.tm_year);
    return userName + moment;
}

crosspromotion::UploadParts AvatarUpload::formFields(const std::string& userName)
{
    // The key is hashed in front of this exact text, so changing the order or the spelling here
    // changes access_key.
    const std::string signedText = "game=" + std::string(kGame) + "&username=" + userName;
    return {
        part("game", kGame),
        part("username", userName),
        part("access_key", crosspromotion::md5(Config::SECRET_KEY + signedText)),
    };
}

AvatarUpload::Answer AvatarUpload::readAnswer(bool delivered, const std::string& body)
{
    Answer answer;
    if (!delivered) return answer;
    rapidjson::Document document;
    if (!JsonText::parse(document, body)) {
        answer.outcome = Outcome::NOT_JSON;
        return answer;
    }
    const auto member = [&document](const char* name) -> std::string {
        if (!document.IsObject()) return "";
        const auto found = document.FindMember(name);
        return found != document.MemberEnd() && found->value.IsString() ? found->value.GetString() : "";
    };
    if (member("result") != kUploaded) return answer;
    answer.url = member("url");
    if (!answer.url.empty() && !crosspromotion::isWebAddress(answer.url)) return Answer{}; // a file: or any other kind
    answer.outcome = answer.url.empty() ? Outcome::NO_ADDRESS : Outcome::UPLOADED;
    return answer;
}

void AvatarUpload::send(const std::string& picture, std::function<void(const Answer&)> done)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    crosspromotion::postAvatarPicture(Config::UPLOAD_HOST, fileName(Info::USER_NAME, local), picture,
                                      formFields(Info::USER_NAME),
                                      [done = std::move(done)](bool delivered, const std::string& body) {
                                          done(readAnswer(delivered, body));
                                      });
}
