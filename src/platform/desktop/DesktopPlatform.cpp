/*
 * Holds the process-wide offline flag, which is off until setOffline() changes it.
 */
#include "platform/desktop/DesktopPlatform.h"

namespace {

bool s_offline = false;

} // namespace

void DesktopPlatform::setOffline(bool offline) { s_offline = offline; }

bool DesktopPlatform::isOffline() { return s_offline; }
