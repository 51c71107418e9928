// Which keys of a source INI item section ([Item_n]) the launcher reads, learnt by running its
// own variant choice and setup INI writer over a one-item CD and recording what they ask for.
#pragma once
#include <map>
#include <string>

// Upper-cased key pattern (digits as "#") -> the pattern as the launcher spells it.
const std::map<std::string, std::string>& LauncherItemKeyPatterns();
