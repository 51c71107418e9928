// Packs a folder into the scripts archive format: a "D" record for each folder before what it
// holds, an "F" record for each file, names relative to the folder with backslashes, in
// sorted order so the same folder always gives the same archive.
#pragma once

#include <string>

// False with error set when the folder cannot be read or holds a name the launcher would
// refuse (too long, or not a plain relative name) or a file of 4 GB or more.
bool PackFolder(const std::string& folder, std::string& archive, std::string& error);
