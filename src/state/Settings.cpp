/*
 * Starts the shared image language at 2, the "_en" suffix.
 */
#include "state/Settings.h"

int Settings::language = 2;
