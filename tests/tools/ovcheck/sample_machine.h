// The machine the launcher's Wine tests run the sample CD on, for previews of it.
#pragma once
#include "tools/ovcheck/preview.h"

// The stand-in DMI library's board, Windows 7 64-bit (the default Wine prefix), English, the
// Realtek LAN probe answering.
inline PreviewMachine SampleMachine() {
    PreviewMachine machine;
    machine.osTag = "WNT_6.1P_64";
    machine.languageId = "0409";
    machine.dmi = {"BIOS_VENDOR=Orvo Technologies",
                   "BIOS_VERSION=OV945GM BIOS 1.07",
                   "BIOS_RELEASEDATE=03/14/2007",
                   "BIOS_ROMSIZE=16",
                   "MB_MANUFACTURER=Orvo Technologies",
                   "MB_PRODUCTNAME=OV945GM",
                   "MB_VERSION=1.02",
                   "MB_SERIALNO=OV7K2214553",
                   "CPU_MANUFACTURER=Intel",
                   "CPU_VERSION=Intel(R) Core(TM)2 CPU 6600 @ 2.40GHz",
                   "CPU_SOCKET=Socket 775",
                   "CPU_PROCESSORTYPE=3",
                   "CPU_VOLTAGE=13",
                   "CPU_EXTCLOCK=266",
                   "CPU_MAXCLOCK=3800",
                   "CPU_CURRENTSPEED=2400"};
    ProbeAnswer lan;
    ParseProbeAnswer("PCI\\VEN_10EC&DEV_8168=1,2,3", lan);
    machine.probes.push_back(lan);
    return machine;
}
