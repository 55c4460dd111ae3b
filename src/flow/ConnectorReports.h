#pragma once

#include "net/Listeners.h"

// The game's answer to what the connector reports: a refused login or registration shows the
// server's message as a toast, and the name an accepted login hands out is stored for the next
// quick play ("user_name_quick_play"). GameTransition registers one for the process's life.
class ConnectorReports : public IConnectorReportListener {
public:
    void refused(const std::string& message) override;
    void loggedInAs(const std::string& name) override;
};
