/*
 * Checks what a refused login and a successful one leave behind: a toast line in the trace file
 * and the user name in the stored settings.
 */
#include "flow/ConnectorReports.h"

#include "state/StoredSettings.h"
#include "trace/Trace.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

#include <fstream>
#include <sstream>

using engine::testing::TempFolder;

namespace {

class ConnectorReportsTest : public engine::testing::EngineTest {};

TEST_F(ConnectorReportsTest, ARefusalIsToastedAndTheNameALoginGivesIsStored)
{
    TempFolder folder;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The writable path is shared by the whole process, so the old one is kept and put back at the
    // end.
    const std::string previous = files->getWritablePath();
    files->setWritablePath(folder.path());
    ASSERT_TRUE(Trace::open(folder / "trace.jsonl"));

    ConnectorReports reports;
    reports.refused("Sai mật khẩu");
    reports.loggedInAs("khach_12");
    // Closed before it is read back, so that its lines are in the file.
    Trace::close();

    std::ifstream file(folder / "trace.jsonl");
    std::stringstream trace;
    trace << file.rdbuf();
    EXPECT_NE(trace.str().find(R"("event":"toast","text":"Sai mật khẩu")"), std::string::npos) << trace.str();
    EXPECT_EQ(StoredSettings::userNameQuickPlay(), "khach_12");
    // Written now, while the folder is there, rather than at exit.
    engine::UserDefault::getInstance()->flush();
    files->setWritablePath(previous);
}

} // namespace
