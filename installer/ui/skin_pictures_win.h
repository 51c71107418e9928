// Where the skinned windows' pictures come from: bitmaps built into the program (the form's own
// pictures) and button faces in the language's folder, with their 16-colour variants.
#pragma once

#include "installer/ui/skin_controls_win.h"

#include <string>

// Bits per pixel of the screen (BITSPIXEL of the screen device context).
int ScreenColourDepth();
// Colour depths at which the 16-colour pictures and the white panels are used.
inline bool UsesSixteenColourPictures(int depth) {
    return depth <= 4;
}
inline bool UsesWhitePanels(int depth) {
    return depth <= 8;
}

// A bitmap resource of the program by name; an empty picture when there is none.
Picture LoadResourcePicture(const char* name, PictureId id);
// A bitmap file; an empty picture when it is missing or unreadable (nothing is reported).
Picture LoadFilePicture(const std::string& path, PictureId id);
// The language folder + "\" + file, or + "\16\" + file at 4 bits per pixel or fewer.
std::string ButtonFile(const char* file, int depth);
