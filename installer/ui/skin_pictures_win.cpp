/*
 * Loads the skinned windows' bitmaps, tagged with a PictureId, from the program's resources or
 * from files, and builds the path of a button face from the screen's colour depth.
 */
#include "installer/ui/skin_pictures_win.h"

#include "common/language_service.h"

int ScreenColourDepth() {
    return GetDeviceCaps(WindowDc(nullptr).get(), BITSPIXEL);
}

Picture LoadResourcePicture(const char* name, PictureId id) {
    // LR_CREATEDIBSECTION gives a DIB section in the bitmap's own format instead of a bitmap
    // converted to the screen's format.
    HANDLE bitmap =
        LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    return Picture(static_cast<HBITMAP>(bitmap), id);
}

Picture LoadFilePicture(const std::string& path, PictureId id) {
    HANDLE bitmap = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                               LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    return Picture(static_cast<HBITMAP>(bitmap), id);
}

std::string ButtonFile(const char* file, int depth) {
    return LangPathName() + (UsesSixteenColourPictures(depth) ? "\\16\\" : "\\") + file;
}
