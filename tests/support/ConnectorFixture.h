#pragma once

#include "engine/platform/FileUtils.h"
#include "net/Connector.h"
#include "net/Listeners.h"
#include "net/ResponseController.h"
#include "trace/Trace.h"

#include "support/EngineTest.h"
#include "support/TempFolder.h"

#include <string>

namespace engine::testing {

// The connector wired the way GameTransition wires it, to queues of the test's own: a fresh
// connector (initServer) whose pushes and own messages land in `responses`, whose queued game
// requests land in `requests`, and whose reports go to `reports` (set it in the derived
// fixture's constructor). The writable folder and the trace file live in a temporary folder.
class ConnectorFixture : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        FileUtils::getInstance()->setWritablePath(_folder.path());
        connector = Connector::getInstance();
        connector->initServer();
        connector->registerResponseDispatchListener(&_responseListener);
        connector->registerRequestDispatchListener(&_requestListener);
        connector->registerReportListener(reports);
    }

    void TearDown() override
    {
        connector->disconnect();
        connector->registerResponseDispatchListener(nullptr);
        connector->registerRequestDispatchListener(nullptr);
        connector->registerReportListener(nullptr);
        responses.clear();
        requests.clear();
        Trace::close();
        EngineTest::TearDown();
    }

    std::string traceFile() const { return _folder / "trace.jsonl"; }

    Connector* connector = nullptr;
    IConnectorReportListener* reports = nullptr;
    ResponseController responses;
    ResponseController requests;

private:
    ResponseDispatchListener _responseListener{responses};
    RequestDispatchListener _requestListener{requests};
    TempFolder _folder;
};

} // namespace engine::testing
