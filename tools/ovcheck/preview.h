// The setup INI the launcher would write on a chosen machine, worked out on the host with the
// launcher's own steps (conditions, item variants, OS label, language, script chains), and a
// summary of what the installer would list from it.
#pragma once
#include "tools/ovcheck/cd_image.h"

#include <string>
#include <vector>

struct ProbeAnswer {
    std::string text;            // the condition text a probe library is asked
    unsigned char data[3] = {0}; // the data bytes it returns
};

struct PreviewMachine {
    std::string osTag = "WNT_5.1P";
    std::string languageId = "0409";
    unsigned build = 0;              // 0: the usual build of the tag's Windows version
    std::vector<std::string> dmi;    // "KEY=VALUE" with the [DMI_Info] names: MB_PRODUCTNAME=...
    std::vector<ProbeAnswer> probes; // probe conditions that hold; every other one is false
};

// Parses "TEXT" or "TEXT=B1,B2,B3" of --probe. False when the bytes do not convert.
bool ParseProbeAnswer(const std::string& argument, ProbeAnswer& answer);

// One item of the source INI (or one of the installer's own entries) on the previewed machine.
struct PreviewRow {
    std::string name;  // "Item_3", or "Drovane_INFO 1" for the installer's own entries
    std::string tab;   // the item's Tab as the launcher copies it
    std::string cell;  // "(4)": listed as item 4 ("(4)x": shown, cannot be installed here);
                       // else why it is left out, as a short code (PreviewReasonText)
    std::string title; // as the installer shows it, when listed
};

// What a left-out code of PreviewRow::cell stands for.
std::string PreviewReasonText(const std::string& code);

struct Preview {
    bool complete = false;
    std::vector<PreviewRow> rows;
    std::string setupIni;              // CRLF line ends, as the launcher writes it
    std::vector<std::string> messages; // the message boxes the launcher would show
    std::string summary;               // per tab: listed items, and why others are left out
};

// False with error for a DMI key that is not one of [DMI_Info]'s or a malformed OS tag.
bool PreviewCd(const CdImage& image, const PreviewMachine& machine, Preview& preview,
               std::string& error);
