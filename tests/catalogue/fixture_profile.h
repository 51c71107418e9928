// Opens a fixture INI of tests/catalogue/fixtures: under Windows through the private-profile
// functions (the program's own reader), on the host as an in-memory profile.
#pragma once

#include "installer/catalogue/profile_source.h"

#include <memory>
#include <string>

std::unique_ptr<ProfileSource> OpenFixture(const std::string& name);
// Full path of a fixture in the form the running build uses.
std::string FixturePath(const std::string& name);
