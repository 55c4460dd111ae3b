// The client's web toolkit against the development server's HTTP and upload services: the
// configuration and fish paths, an avatar upload signed with the build's shared key, the
// picture fetched back into the image cache, refused uploads and a server that is not there.

#include "NetworkTestSupport.h"
#include "NodePeer.h"

#include "app/BuildSettings.h"
#include "utils/Utility.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/scene/Node.h"
#include "support/DevServer.h"
#include "support/TempFolder.h"
#include "trace/Trace.h"
#include "web/CrossPromotion.h"
#include "web/HttpTrace.h"

#include <rapidjson/document.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {
namespace {

// Every test follows one path: a request is given a callback that fills a Reply, the test steps
// frames until that Reply is marked arrived, and then it checks the result, its text and the
// thread it came on. The fixture gives each test its own server and its own temporary folder as
// the writable path, so a test may kill the server or list exactly which files were written. The
// small helpers build what the requests need: signed form fields, picture bytes, parsed answers
// and a fresh account.
const char* const kAvatarFolder = "reefa_ava/";

// What a result callback was given.
struct Reply {
    // Stays false until the callback runs, so a request that never answers can be told from one
    // that answered with a failure.
    bool arrived = false;
    bool success = false;
    std::string text;
    bool onMainThread = false;
};

// A file that cannot be opened gives an empty string, not an error, so it shows up later as a
// failed comparison or parse.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string sharedKey()
{
    BuildSettings settings;
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT can only return from a void function; after a
    // failed parse the key is returned as it stands and the test goes on, already marked failed.
    EXPECT_TRUE(BuildSettings::parse(readFile(std::string(REEFA_SOURCE_ROOT) + "/" + BuildSettings::kFile), settings, error))
        << error;
    return settings.secretKey;
}

// The three form fields the player panel sends with its avatar, signed with `key`.
crosspromotion::UploadParts avatarFields(const std::string& username, const std::string& key)
{
    auto part = [](const std::string& name, const std::string& value) {
        return std::make_shared<crosspromotion::upload_file_part>(crosspromotion::upload_file_part{name, value});
    };
    // The hash covers the key and then the other two fields in this order: for the user "bob" it
    // is md5 of key + "game=reefa&username=bob". Changing a field here without changing the hashed
    // text makes the signature disagree with the form.
    return {part("game", "reefa"), part("username", username),
            part("access_key", ::md5(key + "game=reefa&username=" + username))};
}

// A picture as the engine writes PNG files. The image loader decodes what it downloads and
// saves it again, so only a picture the engine encoded itself comes back byte for byte.
std::string enginePng(const TempFolder& scratch)
{
    const int width = 6;
    const int height = 4;
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) {
        // All four channels vary, so swapped or lost channels would change the picture. Only the
        // first wraps: for the last pixel, i = 23, 40 * 23 = 920 is stored as 152, while the
        // others are 48, 200 and 140.
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(40 * i), static_cast<std::uint8_t>(255 - 9 * i),
                                 static_cast<std::uint8_t>(i % 3 * 100), static_cast<std::uint8_t>(255 - 5 * i)});
    }
    Image image;
    EXPECT_TRUE(image.initWithRawData(rgba.data(), width, height));
    EXPECT_TRUE(image.saveToFile(scratch / "picked.png"));
    return readFile(scratch / "picked.png");
}

// The length is passed so that a zero byte inside the text does not end it early. Text that does
// not parse leaves a null document, which is why callers check IsObject or IsArray before reading
// members.
rapidjson::Document json(const std::string& text)
{
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    return document;
}

// The text member `key`, or "(none)": a missing member fails the check, not the whole run.
std::string textOf(const rapidjson::Value& object, const char* key)
{
    const auto member = object.FindMember(key);
    return member != object.MemberEnd() && member->value.IsString() ? member->value.GetString() : "(none)";
}

// The members are built anew for each test and before SetUp, so the server and the folder already
// exist when SetUp points the engine at them.
class WebDevServerTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        _previousWritablePath = FileUtils::getInstance()->getWritablePath();
        FileUtils::getInstance()->setWritablePath(_folder.path());
    }

    void TearDown() override
    {
        // The HTTP client goes first, while the temporary folder is still the writable path and
        // the engine is still up; the remaining steps undo SetUp in reverse.
        HttpClient::destroyInstance();
        FileUtils::getInstance()->setWritablePath(_previousWritablePath);
        EngineTest::TearDown();
    }

    crosspromotion::ResultCallback into(Reply& reply) const
    {
        // The Reply is held by reference and must outlive the request, so tests wait for it before
        // leaving its scope. The main thread's id is copied, and the comparison is made on
        // whichever thread runs the callback.
        return [&reply, mainThread = _mainThread](bool success, const std::string& text) {
            reply = {true, success, text, std::this_thread::get_id() == mainThread};
        };
    }

    bool arrived(const std::vector<Reply*>& replies)
    {
        // The replies may come in any order, as the condition holds only once all have arrived.
        // False means the wait ran out.
        return stepUntil(director, [&] {
            for (const Reply* r : replies)
                if (!r->arrived) return false;
            return true;
        });
    }

    std::string httpUrl(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(server.httpPort) + path; }
    std::string uploadUrl() const
    {
        return "http://127.0.0.1:" + std::to_string(server.uploadPort) + "/FileUpload/ProfilePicture";
    }

    // A new quick-play account on the server; its login name.
    std::string newAccount() const
    {
        // The peer lives only for this call, but the account it made must remain on the server,
        // since uploads for an unknown user are refused.
        NodePeer guest("dev_server_guest.js", {std::to_string(server.gatePort)});
        return textOf(guest.readyLine(), "name");
    }

    DevServer server;
    TempFolder _folder;

private:
    std::thread::id _mainThread = std::this_thread::get_id();
    std::string _previousWritablePath;
};

TEST_F(WebDevServerTest, ConfigurationFishPathsAndRulesArriveOnTheMainThread)
{
    Reply config, orbit, rules;
    crosspromotion::get(httpUrl("/client_config/get?build_id=reefaandroid-android-com.reefa.zadezo-5&platform=android"),
                        into(config), true, crosspromotion::kMaxConfigurationBytes);
    // The configuration has to be complete before anything else is asked, because the address of
    // the fish paths is read out of it.
    ASSERT_TRUE(arrived({&config}));
    ASSERT_TRUE(config.success) << config.text;
    EXPECT_TRUE(config.onMainThread);
    const rapidjson::Document settings = json(config.text);
    ASSERT_TRUE(settings.IsObject()) << config.text;
    EXPECT_EQ(textOf(settings, "server_primary_host"), "127.0.0.1");
    // RapidJSON asserts on a missing member or a wrong type, so both are checked before GetInt is
    // called.
    ASSERT_TRUE(settings.HasMember("server_primary_port") && settings["server_primary_port"].IsInt());
    EXPECT_EQ(settings["server_primary_port"].GetInt(), server.gatePort);
    EXPECT_EQ(textOf(settings, "upload_avatar"), uploadUrl());

    // The fish paths are fetched from the address the configuration names, through the queue.
    crosspromotion::get(textOf(settings, "orbit_url"), into(orbit), false, crosspromotion::kMaxFishPathsBytes);
    crosspromotion::get(httpUrl("/config/rule_doithuong.txt"), into(rules), true, crosspromotion::kMaxRulesBytes);
    ASSERT_TRUE(arrived({&orbit, &rules}));
    for (const Reply* r : {&orbit, &rules}) {
        EXPECT_TRUE(r->success) << r->text;
        EXPECT_TRUE(r->onMainThread);
    }
    const rapidjson::Document paths = json(orbit.text);
    ASSERT_TRUE(paths.IsArray() && !paths.Empty()) << orbit.text.substr(0, 200);
    for (const auto& path : paths.GetArray())
        EXPECT_TRUE(path.IsObject() && path.HasMember("points") && path["points"].IsArray());
    EXPECT_NE(rules.text.find("ĐỔI THƯỞNG"), std::string::npos) << "the rules text arrives as UTF-8";
}

TEST_F(WebDevServerTest, AnUploadedAvatarComesBackByteForByteAndThenFromTheCache)
{
    const std::string username = newAccount();
    TempFolder scratch;
    const std::string picture = enginePng(scratch);

    Reply uploaded;
    crosspromotion::postAvatarPicture(uploadUrl(), username + "_avatar_9_30_15_1_0_125.jpg", picture,
                                      avatarFields(username, sharedKey()), into(uploaded));
    ASSERT_TRUE(arrived({&uploaded}));
    ASSERT_TRUE(uploaded.success) << uploaded.text;
    EXPECT_TRUE(uploaded.onMainThread);
    const rapidjson::Document answer = json(uploaded.text);
    ASSERT_TRUE(answer.IsObject()) << uploaded.text;
    EXPECT_EQ(textOf(answer, "result"), "1");
    const std::string url = textOf(answer, "url");
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // address begins with the server's avatar path.
    EXPECT_EQ(url.rfind(httpUrl("/avatars/"), 0), 0u) << url;

    RefPtr<Node> sprite = Node::create();
    Reply fetched;
    crosspromotion::loadImage(url, into(fetched), true, kAvatarFolder, true, sprite);
    ASSERT_TRUE(arrived({&fetched}));
    ASSERT_TRUE(fetched.success);
    EXPECT_TRUE(fetched.onMainThread);
    // For a loaded image the callback's text is the path of the local file, not the downloaded
    // bytes.
    EXPECT_EQ(fetched.text, crosspromotion::getLocalUrl(kAvatarFolder, url));
    EXPECT_EQ(readFile(fetched.text), picture);

    // With the server gone, only the cache can answer.
    server.kill();
    Reply cached;
    crosspromotion::loadImage(url, into(cached), true, kAvatarFolder, true, nullptr);
    ASSERT_TRUE(arrived({&cached}));
    EXPECT_TRUE(cached.success);
    EXPECT_EQ(cached.text, fetched.text);
    // Exactly one file shows that the second load reused the cached picture and that nothing else
    // was left in the writable folder.
    EXPECT_EQ(_folder.files(), std::vector<std::string>{kAvatarFolder + crosspromotion::convertUrl(url) + ".png"});
}

// The service stores a JPEG sent as the avatar change sends it; what is not a picture within
// the caps never leaves.
TEST_F(WebDevServerTest, AnAvatarGoesOutAsAPictureWithItsTypeOrNotAtAll)
{
    const std::string username = newAccount();
    std::vector<std::uint8_t> rgba(64 * 48 * 4, 200);
    Image image;
    ASSERT_TRUE(image.initWithRawData(rgba.data(), 64, 48));
    const Bytes jpeg = image.encode(Image::Format::Jpeg);
    std::string oversized(jpeg.begin(), jpeg.end());
    // The padding keeps the JPEG's opening bytes and makes the file one byte too long, so its size
    // is the only reason to hold it back.
    oversized.resize(crosspromotion::kMaxPictureBytes + 1);
    const struct {
        const char* what;
        std::string file;
        bool uploaded;
    } cases[] = {
        {"a JPEG", std::string(jpeg.begin(), jpeg.end()), true},
        {"a text file", readFile("/etc/passwd"), false},
        {"a picture over the cap", oversized, false},
    };
    ASSERT_TRUE(Trace::open(_folder / "trace.jsonl"));
    HttpTrace::start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reply reply;
        crosspromotion::postAvatarPicture(uploadUrl(), username + "_avatar_9_30_15_1_0_125.jpg", c.file,
                                          avatarFields(username, sharedKey()), into(reply));
        ASSERT_TRUE(arrived({&reply}));
        EXPECT_TRUE(reply.onMainThread);
        EXPECT_EQ(reply.success, c.uploaded) << reply.text;
        if (!c.uploaded) {
            // The empty text tells a picture stopped in the client from one the server refused,
            // which would bring a JSON answer with a message.
            EXPECT_EQ(reply.text, "");
            continue;
        }
        const std::string url = textOf(json(reply.text), "url");
        Reply fetched;
        // Fetched with a plain get because the image loader would save the picture again as PNG
        // and hide the type the service stored.
        crosspromotion::get(url, into(fetched), true, crosspromotion::kMaxPictureBytes);
        ASSERT_TRUE(arrived({&fetched}));
        EXPECT_EQ(Image::detectFormat(reinterpret_cast<const std::uint8_t*>(fetched.text.data()), fetched.text.size()),
                  Image::Format::Jpeg);
    }
    Trace::close();
    std::size_t posts = 0;
    std::ifstream trace(_folder / "trace.jsonl");
    // Each line that holds a POST adds one. Three uploads were attempted, and the get above is not
    // counted, so a total of 1 means the two bad files caused no request.
    for (std::string line; std::getline(trace, line);) posts += line.find(R"("method":"POST")") != std::string::npos;
    EXPECT_EQ(posts, 1u) << "only the picture was sent";
    FileUtils::getInstance()->removeFile(_folder / "trace.jsonl");
}

// Each case spoils one thing only: a real account signed with the wrong key, then a properly
// signed form for an account that does not exist. The message checked below shows which of the two
// the server objected to.
TEST_F(WebDevServerTest, RefusedUploadsReachTheCallbackAsFailures)
{
    const std::string username = newAccount();
    const std::string key = sharedKey();
    TempFolder scratch;
    const std::string picture = enginePng(scratch);
    const struct {
        const char* name;
        std::string username;
        std::string key;
        const char* message;
    } cases[] = {
        {"wrong access_key", username, "00000000000000000000000000000000", "bad access_key"},
        {"unknown account", "nobody_here_1", key, "no picture or unknown user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reply refused;
        crosspromotion::postFile(uploadUrl(), c.username + "_avatar_9_30_15_1_0_125.jpg", picture, "image/png",
                                 avatarFields(c.username, c.key), into(refused));
        ASSERT_TRUE(arrived({&refused}));
        // A refusal is a failure that still carries the server's answer, so both the flag and the
        // JSON text are checked.
        EXPECT_FALSE(refused.success);
        EXPECT_TRUE(refused.onMainThread);
        const rapidjson::Document answer = json(refused.text);
        ASSERT_TRUE(answer.IsObject()) << refused.text;
        EXPECT_EQ(textOf(answer, "result"), "0");
        EXPECT_EQ(textOf(answer, "message"), c.message);
        EXPECT_FALSE(answer.HasMember("url"));
    }
    EXPECT_TRUE(_folder.files().empty());
}

TEST_F(WebDevServerTest, ADeadServerEndsInTheFailureCallbackWithinTheTimeOut)
{
    // Bound but not listening: the port stays ours and every connection is refused.
    const int reserved = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port is left at zero, so the system picks a free one at bind; getsockname below is what
    // tells us which.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(reserved, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(reserved, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string dead = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    Reply got, posted, loaded;
    const auto start = std::chrono::steady_clock::now();
    crosspromotion::get(dead + "/client_config/get", into(got), true, crosspromotion::kMaxConfigurationBytes);
    crosspromotion::postFile(dead + "/FileUpload/ProfilePicture", "a.jpg", "x", "image/jpeg",
                             avatarFields("someone", sharedKey()), into(posted));
    crosspromotion::loadImage(dead + "/avatars/1_a.jpg", into(loaded), true, kAvatarFolder, true, nullptr);
    // The outcome is kept rather than asserted here, so the socket is closed even when a reply is
    // missing. It must not be closed sooner, or another process could take the port while requests
    // are still under way.
    const bool allArrived = arrived({&got, &posted, &loaded});
    const auto elapsed = std::chrono::steady_clock::now() - start;
    close(reserved);

    ASSERT_TRUE(allArrived);
    // Finishing under the connect time-out shows that the refusals were reported as they came, not
    // waited out.
    EXPECT_LT(elapsed, HttpClient::getInstance()->getConnectTimeout());
    for (const Reply* r : {&got, &posted, &loaded}) {
        EXPECT_FALSE(r->success);
        EXPECT_TRUE(r->onMainThread);
    }
    EXPECT_EQ(loaded.text, "");
    EXPECT_TRUE(_folder.files().empty()) << "no picture is kept for a failed download";
}

} // namespace
} // namespace engine::testing
