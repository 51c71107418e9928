// The checks over a CD held in memory. Each reads the files the way the launcher or the
// installer does, through their own functions, and reports what would go wrong on a PC.
#pragma once
#include "tools/ovcheck/cd_image.h"
#include "tools/ovcheck/diagnostics.h"

struct CheckOptions {
    // The CD's programs (item installers) are added when the CD is built: a CD's checked-in
    // sources have none yet.
    bool programs = true;
};

// Unpacks the scripts archive, if any, into image with the launcher's reader; reports what
// the launcher would refuse. Run before the other checks.
void UnpackScriptsArchive(CdImage& image, Report& report);
// The source INI: files, OS tags, conditions, items with their variants and dependency codes.
void CheckSourceIni(const CdImage& image, const CheckOptions& options, Report& report);
// Everything, in order.
void CheckCd(CdImage& image, const CheckOptions& options, Report& report);
