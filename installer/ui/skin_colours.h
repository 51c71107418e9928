// The colours the skinned windows share.
#pragma once

#include <windows.h>

// The light grey behind the list, the message area and the dialog's texts.
constexpr COLORREF kPanelColour = RGB(0xEB, 0xEB, 0xEB);
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kBlack = RGB(0, 0, 0);
