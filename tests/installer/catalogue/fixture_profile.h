// Opens a fixture INI of tests/installer/catalogue/fixtures: under Windows through the
// private-profile functions (the program's own reader), on the host through the in-memory profile.
#pragma once

#include "common/private_profile.h"

#include <string>

IniFile OpenFixture(const std::string& name);
// Full path of a fixture in the form the running build uses.
std::string FixturePath(const std::string& name);
