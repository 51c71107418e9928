// The launcher's condition step over the source INI, with the DMI and probe libraries behind it.
#pragma once

#include "common/notice.h"
#include "launcher/conditions/condition_table.h"
#include "launcher/dmi/dmi_library_win.h"

#include <string>

// The whole condition step of the launcher: loads the DMI library (false, after its message,
// when it cannot be loaded), reads the DMI data into dmi, evaluates [ConditionTable] of the
// source INI into table and releases every library.
bool EvaluateConditionTable(DmiLibraries& libraries, const IniFile& sourceIni, DmiData& dmi,
                            ConditionTable& table, const NoticeFn& warn);

// Chooses the item variants from the source INI and logs the choice of every item.
void ChooseAndLogItemVariants(const IniFile& sourceIni, const ConditionTable& table,
                              ItemVariants& variants, const NoticeFn& warn);
