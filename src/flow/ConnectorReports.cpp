/*
 * Passes each connector report straight on to the toast or the stored settings, keeping no state.
 */
#include "flow/ConnectorReports.h"

#include "state/StoredSettings.h"
#include "ui/Toast.h"

void ConnectorReports::refused(const std::string& message) { Toast::getInstance()->toast(message); }

void ConnectorReports::loggedInAs(const std::string& name) { StoredSettings::setUserNameQuickPlay(name); }
