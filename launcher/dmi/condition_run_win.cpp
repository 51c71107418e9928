#include "launcher/dmi/condition_run_win.h"

bool EvaluateConditionTable(DmiLibraries& libraries, const IniFile& sourceIni, DmiData& dmi,
                            ConditionTable& table, const NoticeFn& warn) {
    if (!libraries.LoadDmi(warn))
        return false;
    libraries.ReadDmi(dmi, warn);
    EvaluateConditions(sourceIni, dmi.ProductName, libraries, table, warn);
    libraries.ReleaseAll();
    return true;
}
