// The player's statistics card and the changes made on it, in a headless lobby: the header's
// avatar asks for the statistics and the answer opens the card; a "+" inside the name or the
// avatar's address no longer splits the statistics string; the change-name layer refuses 3
// bytes and sends 4, counting bytes, not letters; update_info applies its field whatever
// "success" says; a Facebook player cannot change either; and the avatar upload's names, form
// and answers, read alone and as the card shows them from a service on loopback.

#include "unit/scenes/lobby/LobbyTestSupport.h"

#include "support/HttpPeer.h"

#include "scenes/lobby/AvatarUpload.h"
#include "scenes/lobby/UserInfoLayer.h"
#include "scenes/lobby/UserStatisticNode.h"

#include "ui/FieldList.h"
#include "ui/PlayerCard.h"
#include "utils/Utils.h"

#include "engine/platform/FileChooser.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"

#include <chrono>
#include <thread>

namespace engine::testing {
namespace {

// Both the title and the address hold a "+", the very character that separates the fields. The
// numbers all differ, so a field that slipped out of place would show, and the money is larger
// than a signed 32-bit integer can hold.
constexpr const char* kStatistic = R"({"id": 42, "title": "Cá+Mập", "avatar": "http://127.0.0.1:1/a+b.png",
    "money": 5000000000, "level": 7, "challenge_win": 3, "challenge_lost": 2, "quickplay_money_win": 10,
    "quickplay_money_lost": 11, "challenge_money_win": 12, "challenge_money_lost": 13, "fish_dead": 99})";

class UserStatisticNodeTest : public LobbyTest {
protected:
    // The dialog is static state of FileChooser and would outlive the test, so a replacement set
    // by one test is taken away here before the next can meet it.
    void TearDown() override
    {
        FileChooser::setDialog({});
        LobbyTest::TearDown();
    }

    // The card opened as the header's avatar opens it, for a player without a picture.
    UserStatisticNode* openCard(const std::string& title = "Minh")
    {
        // Set before the avatar is tapped, because the request for the statistics carries this
        // login name. The title in the answer is a separate value, the one the card shows.
        Info::USER_NAME = "minh88";
        openLobby();
        tap(lobby->getUserInfoLayer()->getAvatarBorder());
        // The answer has no "avatar" member, and the many fields left out must not keep the card
        // from opening.
        deliver("get_user_statistic", R"({"id": 42, "title": ")" + title + R"(", "money": 100, "level": 2})");
        step(30);
        return lobby->getStatisticNode();
    }

    // The change-name layer has to be open already, since its OK button is really tapped. The text
    // is put into the box directly, without going through the keyboard.
    void typeName(UserStatisticNode* card, const std::string& name)
    {
        card->getNameBox()->setText(name);
        tap(card->getNameOk());
    }
};

TEST_F(UserStatisticNodeTest, TheHeadersAvatarAsksForTheStatisticsAndTheAnswerOpensTheCard)
{
    UserStatisticNode* card = openCard();
    const auto asked = sentTo("room.lobbyHandler.get_user_statistic");
    // Fatal on a wrong count, because the next line indexes the first request.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_STREQ(asked[0]["name"].GetString(), "minh88");
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->getCard().nameLabel->getString(), "Minh");
    EXPECT_TRUE(card->getNameMarker()->isVisible());
    EXPECT_TRUE(card->getAvatarMarker()->isVisible());

    tap(card->getCard().namePlate);
    step(30);
    EXPECT_TRUE(card->getChangeNameLayer()->isVisible());
    // The backdrop is lifted above the card while the change-name layer is up, and goes back to
    // order 0 once that layer closes.
    EXPECT_EQ(card->getBackdrop()->getLocalZOrder(), UserStatisticNode::kBackdropOverCardZ);
}

TEST_F(UserStatisticNodeTest, APlusInsideTheNameOrTheAvatarAddressKeepsEveryFieldInItsPlace)
{
    rapidjson::Document body;
    body.Parse(kStatistic);
    ParamObject* statistic = ParamObject::create();
    statistic->setDocumentNew(body);
    const std::string joined = PlayerCard::statisticsText(*statistic);
    // The two pluses are replaced differently: the title's becomes a space, the address's becomes
    // %2B, so that the address can still be used as one.
    EXPECT_EQ(joined, "42+Cá Mập+http://127.0.0.1:1/a%2Bb.png+5000000000+7+3+2+10+11+12+13+99");
    const FieldList fields(joined, '+');
    // Left as they were, the two pluses would make fourteen pieces, and index 11 would hold "12",
    // the challenge money won, instead of the fish count.
    EXPECT_EQ(fields.text(11), "99") << "twelve fields, the last where it belongs";
}

TEST_F(UserStatisticNodeTest, ANewNameNeedsFourToTwentyBytes)
{
    UserStatisticNode* card = openCard();
    tap(card->getCard().namePlate);
    step(30);
    // Bytes are counted, not letters: "Lan" is three of each, "Bảo" three letters in five bytes,
    // and sixteen letters and spaces with their marks take twenty-four.
    struct Case {
        const char* name;
        bool sent;
    };
    // The cases sit close to both limits: "Lan" has 3 bytes and "Minh" exactly 4, while "Nguyễn
    // Thị Ánh" has 14 letters and spaces in 19 bytes and still passes. An empty name is refused
    // with the same toast as one that is too short or too long.
    const Case cases[] = {{"Lan", false}, {"Bảo", true}, {"Minh", true}, {"Nguyễn Thị Ánh", true},
                          {"Đặng Thị Thắm Ơi", false}, {"", false}};
    int sentCount = 0;
    for (const Case& c : cases) {
        // Requests and toasts pile up in the trace, so it is emptied for each name; the counts
        // below then belong to this case alone.
        clearTrace();
        // A name that was sent closes the layer and a refused one leaves it open, so the plate is
        // tapped again only when needed.
        if (!card->getChangeNameLayer()->isVisible()) {
            tap(card->getCard().namePlate);
            step(30);
        }
        typeName(card, c.name);
        const auto sent = sentTo("room.lobbyHandler.update_info");
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.name << " (" << std::string(c.name).size() << " bytes)";
        if (c.sent) {
            ++sentCount;
            EXPECT_STREQ(sent[0]["array"]["title"].GetString(), c.name);
            // The "array" object carries just the changed field, so a new name cannot overwrite
            // the picture.
            EXPECT_EQ(sent[0]["array"].MemberCount(), 1u);
            step(30);
            // No answer from the server is delivered in this loop: the layer closes on sending,
            // not on success.
            EXPECT_FALSE(card->getChangeNameLayer()->isVisible()) << c.name;
            EXPECT_EQ(card->getBackdrop()->getLocalZOrder(), 0);
        } else {
            EXPECT_EQ(toasts(), (std::vector<std::string>{text(texts()->ChangeNicknameTitle)})) << c.name;
        }
    }
    EXPECT_EQ(sentCount, 3);
}

TEST_F(UserStatisticNodeTest, UpdateInfoAppliesItsFieldWhateverSuccessSays)
{
    // With the card open, one answer has to reach three places: Info, the header's label and the
    // card's own label.
    openCard();
    Info::MONEY = 100;
    // The key "messsage" is written with three s's on purpose of the match: the toasts checked at
    // the end come from it, so spelling it otherwise here would lose them.
    deliver("update_info", R"({"success": true, "messsage": "Đổi tên thành công", "field": "title",
                              "value": "Một cái tên thật là dài"})");
    EXPECT_EQ(Info::NAME_DISPLAY, "Một cái tên thật là dài");
    // Info keeps the whole name. The header shortens it through stringFirst with 7, the card by
    // its own measure, so the two labels may differ.
    EXPECT_EQ(lobby->getUserInfoLayer()->getNameLabel()->getString(), Utils::stringFirst(Info::NAME_DISPLAY, 7));
    const std::string cardName = lobby->getStatisticNode()->getCard().nameLabel->getString();
    EXPECT_LT(cardName.size(), Info::NAME_DISPLAY.size()) << "cut to the card's width";

    // A refusal still shows its message and still sets the address.
    deliver("update_info", R"({"success": false, "messsage": "Ảnh không hợp lệ", "field": "avatar", "value": "x"})");
    EXPECT_EQ(Info::URL_AVATAR, "x");
    // A field that is neither "title" nor "avatar" changes neither value, yet its message is
    // shown.
    deliver("update_info", R"({"success": true, "messsage": "Đã lưu", "field": "phone", "value": "0900"})");
    // Here the field is a number, and value and message are absent: the answer must be passed over
    // without a toast, which is why four answers leave three toasts.
    deliver("update_info", R"({"field": 5})");
    EXPECT_EQ(Info::NAME_DISPLAY, "Một cái tên thật là dài");
    EXPECT_EQ(Info::URL_AVATAR, "x");
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Đổi tên thành công", "Ảnh không hợp lệ", "Đã lưu"}));
}

TEST_F(UserStatisticNodeTest, AFacebookPlayerCannotChangeNameOrPicture)
{
    // Set before the card opens, so that the markers are already hidden when it is first looked
    // at.
    Info::LOGIN_TYPE = 1;
    UserStatisticNode* card = openCard();
    EXPECT_FALSE(card->getNameMarker()->isVisible());
    EXPECT_FALSE(card->getAvatarMarker()->isVisible());
    tap(card->getCard().namePlate);
    step(30);
    EXPECT_FALSE(card->getChangeNameLayer()->isVisible());
}

TEST_F(UserStatisticNodeTest, ACancelledPictureChoiceSendsNothing)
{
    // An empty path is how the dialog reports that nothing was chosen.
    FileChooser::setDialog([] { return std::string(); });
    UserStatisticNode* card = openCard();
    clearTrace();
    tap(card->getCard().avatarBorder);
    // The choice is made on another thread, so real time has to pass as well as frames: up to 30
    // rounds of 10 ms. A request that does appear ends the wait early and fails the check below.
    for (int i = 0; i < 30 && traced("http").empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        step();
    }
    EXPECT_TRUE(traced("http").empty());
    EXPECT_TRUE(sentTo("room.lobbyHandler.update_info").empty());
    EXPECT_TRUE(toasts().empty());
}

TEST_F(UserStatisticNodeTest, TheUploadServicesAnswerIsToastedOrMadeTheAvatar)
{
    HttpPeer service;
    const std::string picture = std::string(REEFA_SOURCE_ROOT) + "/res/hd/border_white_32x32.png";
    FileChooser::setDialog([picture] { return picture; });
    struct Case {
        const char* outcome;
        std::vector<std::string> toasts;
        bool avatarSent;
    };
    const Case cases[] = {
        {"not-json", {AvatarUpload::kNotJson}, false},
        {"no-url", {AvatarUpload::kNoAddress}, false},
        {"refused", {}, false},
        {"uploaded", {}, true},
    };
    UserStatisticNode* card = openCard();
    for (const Case& c : cases) {
        // The last part of the address picks the service's answer, and it is set before the tap
        // that starts the upload.
        Config::UPLOAD_HOST = service.url(std::string("/upload/") + c.outcome);
        clearTrace();
        tap(card->getCard().avatarBorder);
        // The picker's thread, the upload and, for a new address, its download.
        const auto posted = [this] {
            // The trace holds downloads too, so the upload is recognised by its method.
            for (const auto& event : traced("http"))
                if (event["method"] == "POST") return true;
            return false;
        };
        // Waits at most 500 times 5 ms, about two and a half seconds, with a frame each time so
        // that finished work is taken up.
        for (int i = 0; i < 500 && !posted(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            step();
        }
        ASSERT_TRUE(posted()) << c.outcome;
        step();
        // A plain refusal is silent: no toast and no change of avatar.
        EXPECT_EQ(toasts(), c.toasts) << c.outcome;
        const auto changes = sentTo("room.lobbyHandler.update_info");
        ASSERT_EQ(changes.size(), c.avatarSent ? 1u : 0u) << c.outcome;
        if (c.avatarSent) {
            EXPECT_EQ(changes[0]["array"]["avatar"].GetString(), service.url("/avatars/new.png"));
        }
    }
    // The card's new picture is downloaded before the card goes.
    for (int i = 0; i < 500 && traced("http").size() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        step();
    }
    // "uploaded" has to stay the last case: its trace is not cleared, so the upload and the
    // picture's download make the two entries waited for.
    EXPECT_EQ(traced("http").back()["url"].GetString(), service.url("/avatars/new.png"));
    // Another 200 ms with frames in between, while the card and the service still exist.
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        step();
    }
}

TEST(AvatarUploadTest, TheFileIsNamedAfterThePlayerAndTheMomentAndTheFormIsSigned)
{
    std::tm moment{};
    moment.tm_hour = 9;
    moment.tm_min = 5;
    moment.tm_sec = 7;
    moment.tm_mday = 25;
    moment.tm_mon = 11;
    moment.tm_year = 126;
    // The numbers go in as std::tm holds them, without leading zeros: the month counts from 0 and
    // the year from 1900, hence 11 and 126.
    EXPECT_EQ(AvatarUpload::fileName("minh88", moment), "minh88_avatar_9_5_7_25_11_126.jpg");

    const std::string key = Config::SECRET_KEY;
    Config::SECRET_KEY = "k3y";
    const crosspromotion::UploadParts parts = AvatarUpload::formFields("minh88");
    // The key is shared by the whole program and is put back before the first check, since a
    // failed ASSERT leaves the test at once.
    Config::SECRET_KEY = key;
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0]->name, "game");
    EXPECT_EQ(parts[0]->value, "reefa");
    EXPECT_EQ(parts[1]->value, "minh88");
    EXPECT_EQ(parts[2]->name, "access_key");
    // The signature is the MD5 of the key followed directly by the other two fields, written as a
    // query string in the order they are sent.
    EXPECT_EQ(parts[2]->value, crosspromotion::md5("k3ygame=reefa&username=minh88"));
}

TEST(AvatarUploadTest, TheServicesAnswerDecidesWhatFollows)
{
    using Outcome = AvatarUpload::Outcome;
    struct Case {
        // False means the request itself failed; then even a perfect body is refused.
        bool delivered;
        const char* body;
        // "result" must be the string "1": the number 1 is refused, and so is a body that is JSON
        // but no object. Accepted without a usable address, the answer is NO_ADDRESS.
        Outcome outcome;
        const char* url;
    };
    const Case cases[] = {
        {true, R"({"result": "1", "url": "http://127.0.0.1/a.jpg"})", Outcome::UPLOADED, "http://127.0.0.1/a.jpg"},
        {true, R"({"result": "1", "url": ""})", Outcome::NO_ADDRESS, ""},
        {true, R"({"result": "1"})", Outcome::NO_ADDRESS, ""},
        {true, "<html>502</html>", Outcome::NOT_JSON, ""},
        {true, "", Outcome::NOT_JSON, ""},
        {true, R"({"result": "0", "url": "http://x/a.jpg"})", Outcome::REFUSED, ""},
        {true, R"({"result": 1, "url": "http://x/a.jpg"})", Outcome::REFUSED, ""},
        {true, R"(["1"])", Outcome::REFUSED, ""},
        {false, R"({"result": "1", "url": "http://x/a.jpg"})", Outcome::REFUSED, ""},
        // Every player loads the address: a web address or nothing.
        {true, R"({"result": "1", "url": "file:///etc/passwd"})", Outcome::REFUSED, ""},
        {true, R"({"result": "1", "url": "data:image/png;base64,AAAA"})", Outcome::REFUSED, ""},
    };
    for (const Case& c : cases) {
        const AvatarUpload::Answer answer = AvatarUpload::readAnswer(c.delivered, c.body);
        EXPECT_EQ(answer.outcome, c.outcome) << c.body;
        // The address is handed over for UPLOADED alone; the refused bodies contain one too, and
        // it must come back empty.
        EXPECT_EQ(answer.url, c.url) << c.body;
    }
    // A parser that calls itself for each bracket could run out of stack on 200000 of them; the
    // answer must come back as unreadable instead.
    EXPECT_EQ(AvatarUpload::readAnswer(true, std::string(200000, '[')).outcome, Outcome::NOT_JSON) << "too deep";
}

} // namespace
} // namespace engine::testing
