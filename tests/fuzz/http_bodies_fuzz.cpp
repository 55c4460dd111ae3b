// The bodies of the client's HTTP answers, as a broken or hostile service may send them: each
// input is read as the remote configuration, as the fish-path document (the downloaded array
// wrapped as the download wraps it, and as a whole cached file) and as the avatar upload's
// answer. No text may crash, hang or leak any of them, however deep it nests.

#include "FuzzSupport.h"

#include "objects/Form.h"
#include "scenes/loading/LoadingScreen.h"
#include "scenes/loading/RemoteConfig.h"
#include "scenes/lobby/AvatarUpload.h"
#include "state/Config.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);

    // The version names a file in the data folder: whatever the answer, it stays a plain name.
    RemoteConfig::apply(body);
    FUZZ_CHECK(RemoteConfig::isOrbitVersion(Config::ORBIT_VERSION));

    const int downloaded = LoadingScreen::readFileFromConfig("{\"CONTENT\": " + body + "}");
    const int cached = LoadingScreen::readFileFromConfig(body);
    FUZZ_CHECK(static_cast<std::size_t>(downloaded) + static_cast<std::size_t>(cached) == Form::_forms.size());
    Form::_forms.clear();

    const AvatarUpload::Answer answer = AvatarUpload::readAnswer(true, body);
    FUZZ_CHECK(answer.outcome != AvatarUpload::Outcome::UPLOADED || !answer.url.empty());
    return 0;
}
