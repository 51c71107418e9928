// Control IDs of the skinned windows' components and IDs of the pictures an image shows, shared
// with the tests that drive the windows from outside. Images and plain panels also carry their
// component name as window text; captioned panels and labels carry the text they show.
#pragma once

// A message an image control answers with the PictureId of the picture it shows.
constexpr unsigned kMsgGetPictureId = 0x8000 + 0x101; // WM_APP + 0x101

// The list's header cells: tick, title, status, available and installed version, reboot. Each
// cell and each splitter between two cells has an ID of its own.
constexpr int kListColumns = 6;

enum SkinControlId : int {
    // TFormOB
    kIdImgBg = 100,
    kIdImgMini,
    kIdImgClose,
    kIdImgGo,
    kIdImgCancel,
    kIdPlListView,
    kIdPlHeader,
    kIdPlColumn0,                                // one per column, in order
    kIdSptColumn0 = kIdPlColumn0 + kListColumns, // one between two columns
    kIdPlMessage = kIdSptColumn0 + kListColumns - 1,
    kIdImgLblMessage,
    kIdLblMessage,
    kIdLblPercent,
    kIdAniInstalling,
    kIdImgWizard,
    kIdImgLogoWB,
    kIdListView1 = 1001,
    // TDrovaneDialog
    kIdDlgImgBg = 200,
    kIdDlgLabel1,
    kIdDlgImgClose,
    kIdDlgScrollBox1,
    kIdDlgLblMessage,
    kIdDlgImgYes,
    kIdDlgImgNo,
    kIdDlgImgOK,
    kIdDlgImgCancel,
    kIdDlgGbConfig,
    kIdDlgRbConfig1,
    kIdDlgRbConfig2,
    kIdDlgLblConfig1,
    kIdDlgLblConfig2,
};

// The picture stores of both windows; an image shows one of them or none.
enum PictureId : int {
    kPicNone = 0,
    kPicBg,
    kPicGoUp,
    kPicGoOver,
    kPicGoDown,
    kPicGoDis,
    kPicStopUp,
    kPicStopOver,
    kPicStopDown,
    kPicContUp,
    kPicContOver,
    kPicContDown,
    kPicCancelUp,
    kPicCancelOver,
    kPicCancelDown,
    kPicCancelDis,
    kPicMiniUp,
    kPicMiniOver,
    kPicMiniDown,
    kPicCloseUp,
    kPicCloseOver,
    kPicCloseDown,
    kPicMessage,
    kPicWizard,
    kPicLogoWB,
    kPicYesUp,
    kPicYesOver,
    kPicYesDown,
    kPicNoUp,
    kPicNoOver,
    kPicNoDown,
    kPicOKUp,
    kPicOKOver,
    kPicOKDown,
};
