#pragma once

#include "support/NodeProcess.h"

namespace engine::testing {

// Runs one of the Node scripts in tests/integration/peers for the life of the object; port()
// reads the ports it listens on from the line it prints first.
class NodePeer : public NodeProcess {
public:
    explicit NodePeer(const std::string& script, const std::vector<std::string>& options = {})
        : NodeProcess(std::string(REEFA_SOURCE_ROOT) + "/tests/integration/peers/" + script, options)
    {
    }
};

} // namespace engine::testing
