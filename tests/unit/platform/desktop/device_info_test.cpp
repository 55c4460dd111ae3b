/*
 * Checks what the device reports about itself and how a chosen picture reaches the data folder,
 * using real temporary folders and files. The id tests compare what getDeviceID returns with the
 * device_id file under the writable path. The picture tests need a running director because the
 * answer comes on a later frame: setDialog stands in for the user, chooseImageAndWait steps frames
 * until the callback, and the target file is then read back. The writable path, the config
 * strings, the offline switch and the dialog are shared by the whole process, so a value left
 * changed would reach later tests.
 */
#include "platform/DeviceInfo.h"

#include "state/Config.h"
#include "net/ConnectorConstant.h"
#include "platform/desktop/DesktopPlatform.h"
#include "web/CrossPromotion.h"

#include "engine/platform/FileChooser.h"
#include "support/EngineTest.h"
#include "unit/engine/platform/PlatformTestSupport.h"
#include "unit/platform/ChooseImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using engine::testing::EngineTest;
using engine::testing::FileUtilsSettingsGuard;
using engine::testing::LogCapture;
using engine::testing::readFile;
using engine::testing::TempFolder;
using engine::testing::writeFile;

namespace {

void useDataFolder(const TempFolder& folder) { engine::FileUtils::getInstance()->setWritablePath(folder.path()); }

} // namespace

TEST(DeviceInfoTest, TheDeviceIdIsMadeOnceAndKeptInTheDataFolder)
{
    // Declared before the folders, so it is destroyed after them: locals go in reverse order.
    FileUtilsSettingsGuard guard;
    TempFolder first, second;
    useDataFolder(first);
    const std::string id = DeviceInfo::getDeviceID();
    // Together with the next check this means lower-case hex throughout: npos comes back only when
    // no character falls outside the set.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(readFile(first / "device_id"), id + "\n");
    EXPECT_EQ(DeviceInfo::getDeviceID(), id) << "the next run reads the same";

    useDataFolder(second);
    const std::string other = DeviceInfo::getDeviceID();
    EXPECT_NE(other, id) << "each data folder is an install of its own";
    useDataFolder(first);
    // An id remembered in memory without regard to the folder would fail either here or in the
    // comparison above; the file in the current folder has to decide.
    EXPECT_EQ(DeviceInfo::getDeviceID(), id);
}

// The id is the guest account's credential: whoever reads it plays as that guest.
TEST(DeviceInfoTest, TheDeviceIdFileIsItsOwnersAlone)
{
    namespace fs = std::filesystem;
    FileUtilsSettingsGuard guard;
    TempFolder folder;
    useDataFolder(folder);
    const std::string id = DeviceInfo::getDeviceID();
    // An exact comparison (mode 0600), so one extra group or others bit fails it.
    EXPECT_EQ(fs::status(folder / "device_id").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // An earlier version's file, readable by everyone, keeps its id and loses the others' bits.
    fs::permissions(folder / "device_id", fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    // The file is 0644 at this point. The call has to return the stored id and also narrow the
    // mode, which the next line checks.
    EXPECT_EQ(DeviceInfo::getDeviceID(), id);
    EXPECT_EQ(fs::status(folder / "device_id").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(DeviceInfoTest, AFileThatHoldsNoDeviceIdIsReplaced)
{
    FileUtilsSettingsGuard guard;
    TempFolder folder;
    useDataFolder(folder);
    LogCapture log;
    // The last content has the right length of 32 but upper-case digits, so length alone does not
    // make an id.
    for (const char* content : {"", "not an id\n", "0123456789ABCDEF0123456789ABCDEF"}) {
        SCOPED_TRACE(content);
        writeFile(folder / "device_id", content);
        const std::string id = DeviceInfo::getDeviceID();
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
        // The second call must find the replacement, not make yet another id.
        EXPECT_EQ(DeviceInfo::getDeviceID(), id);
    }
    // The capture spans all three passes, and only two of them are expected to log this line.
    EXPECT_EQ(LogCapture::countContaining("does not hold a device id"), 2u);
}

TEST(DeviceInfoTest, TheDesktopNamesItselfAndTheBuildsPackage)
{
    EXPECT_EQ(DeviceInfo::getPlatform(), "linux");
    EXPECT_FALSE(DeviceInfo::getDeviceName().empty());
    const std::string previous = Config::PACKAGE_NAME;
    Config::PACKAGE_NAME = "com.reefa.zadezo";
    EXPECT_EQ(DeviceInfo::getPackageName(), "com.reefa.zadezo");
    Config::PACKAGE_NAME = previous;
}

// Whatever this machine's network, servers on loopback are reachable, and offline nothing is.
TEST(DeviceInfoTest, LocalServersAreReachableUnlessOffline)
{
    const std::string gate = ConnectorConstant::GATE_HOST, config = Config::CONFIG_URL;
    ConnectorConstant::GATE_HOST = "127.0.0.1";
    Config::CONFIG_URL = Config::composeConfigUrl("http://localhost:8090");
    EXPECT_TRUE(DeviceInfo::getIsWifi());
    DesktopPlatform::setOffline(true);
    // The addresses are the same as in the check above, so only the offline switch can have
    // changed the answer.
    EXPECT_FALSE(DeviceInfo::getIsWifi());
    DesktopPlatform::setOffline(false);
    EXPECT_FALSE(DeviceInfo::getIs3G()) << "a desktop has no mobile data";
    ConnectorConstant::GATE_HOST = gate;
    Config::CONFIG_URL = config;
}

namespace {

class ChooseImageTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        useDataFolder(folder);
    }
    void TearDown() override
    {
        // A test's dialog may capture its locals by reference, and those are gone once the body
        // ends, so the dialog must not stay set.
        engine::FileChooser::setDialog(nullptr);
        EngineTest::TearDown();
    }

    std::optional<bool> choose(const std::string& target) { return engine::testing::chooseImageAndWait(director, target); }

    FileUtilsSettingsGuard guard;
    TempFolder folder;
};

} // namespace

TEST_F(ChooseImageTest, WithoutAWindowTheAnswerIsCancelAndNothingIsStored)
{
    LogCapture log;
    // An optional without a value does not equal false, so an answer that never came fails here
    // instead of passing for a cancel.
    EXPECT_EQ(choose(folder / "pick_avatar.jpg"), false);
    EXPECT_TRUE(folder.files().empty());
}

TEST_F(ChooseImageTest, TheChosenPictureIsCopiedToThePathAsked)
{
    const std::string picture = std::string(REEFA_SOURCE_ROOT) + "/res/cross/fish.png";
    engine::FileChooser::setDialog([&] { return picture; });
    EXPECT_EQ(choose(folder / "pick_avatar.jpg"), true);
    // The source is a PNG and the target is named .jpg; equal bytes show that the picture is
    // copied as it is, not converted.
    EXPECT_EQ(readFile(folder / "pick_avatar.jpg"), readFile(picture));
    EXPECT_EQ(std::filesystem::status(folder / "pick_avatar.jpg").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "the copy is its owner's alone: the chosen file may be any of theirs";
}

TEST_F(ChooseImageTest, ACancelledDialogOrAnUnreadableChoiceLeavesTheOldPicture)
{
    writeFile(folder / "pick_avatar.jpg", "the previous avatar");
    LogCapture log;
    // Larger than any picture the game takes: not even read.
    const std::string huge = folder / "huge.png";
    writeFile(huge, "");
    // One byte over the limit, the smallest size that must be refused.
    std::filesystem::resize_file(huge, crosspromotion::kMaxPictureBytes + 1);
    for (std::string chosen : {std::string(), folder / "vanished.png", huge}) {
        SCOPED_TRACE(chosen);
        // Captured by value, so the dialog holds its own copy and not a reference to the loop
        // variable.
        engine::FileChooser::setDialog([chosen] { return chosen; });
        EXPECT_EQ(choose(folder / "pick_avatar.jpg"), false);
        EXPECT_EQ(readFile(folder / "pick_avatar.jpg"), "the previous avatar");
    }
    // One line for the vanished file and one for the huge file; the cancelled pass adds to neither
    // count.
    EXPECT_EQ(LogCapture::countContaining("cannot read the chosen picture"), 1u);
    EXPECT_EQ(LogCapture::countContaining("is larger than 8 MB; not taken"), 1u);
}
