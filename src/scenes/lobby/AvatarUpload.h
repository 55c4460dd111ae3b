#pragma once

#include "web/CrossPromotion.h"

#include <ctime>
#include <functional>
#include <string>

// The player's new avatar picture on its way to the upload service (Config::UPLOAD_HOST): a
// multipart form with the picture under a name of the player's and the moment's, the fields
// "game", "username" and "access_key" (the MD5 of the build's shared key followed by
// "game=...&username=..."), and the service's JSON answer read into what the lobby does next.
class AvatarUpload {
public:
    static constexpr const char* kGame = "reefa";
    // Toasts for answers that cannot be used, as the service's own texts have them.
    static constexpr const char* kNotJson = "Pair loi!";
    static constexpr const char* kNoAddress = "Có lỗi khi upload ảnh!";

    enum class Outcome {
        UPLOADED,  // "result" "1" with the picture's new address
        NO_ADDRESS, // "result" "1" without one
        NOT_JSON,
        REFUSED,   // any other answer, or no answer at all: nothing to say
    };
    struct Answer {
        Outcome outcome = Outcome::REFUSED;
        std::string url;
    };

    // "<user>_avatar_<hour>_<minute>_<second>_<day>_<month 0-11>_<years since 1900>.jpg".
    static std::string fileName(const std::string& userName, const std::tm& local);
    // The form's fields for `userName`, in the order they are sent.
    static crosspromotion::UploadParts formFields(const std::string& userName);
    // Reads the service's answer; `delivered` is the HTTP client's success flag.
    static Answer readAnswer(bool delivered, const std::string& body);

    // Sends `picture` (its bytes) for Info::USER_NAME; `done` gets the answer on the main thread.
    static void send(const std::string& picture, std::function<void(const Answer&)> done);
};
