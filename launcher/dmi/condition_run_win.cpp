#include "launcher/dmi/condition_run_win.h"

#include "common/log_win.h"
#include "common/private_profile_win.h"
#include "launcher/conditions/condition_report.h"

bool EvaluateConditionTable(DmiLibraries& libraries, const std::string& sourceIniPath, DmiData& dmi,
                            ConditionTable& table, const NoticeFn& warn) {
    if (!libraries.LoadDmi(warn))
        return false;
    libraries.ReadDmi(dmi, warn);
    const IniFile sourceIni(SystemProfile(), sourceIniPath);
    EvaluateConditions(sourceIni, dmi.ProductName, libraries, table, warn);
    libraries.ReleaseAll();
    for (const std::string& line : DescribeConditions(sourceIni, dmi.ProductName, table))
        LogEvent(line);
    return true;
}

void ChooseItemVariants(const std::string& sourceIniPath, const ConditionTable& table,
                        ItemVariants& variants, const NoticeFn& warn) {
    const IniFile sourceIni(SystemProfile(), sourceIniPath);
    ChooseItemVariants(sourceIni, table, variants, warn);
    for (const std::string& line : DescribeItemChoices(sourceIni, table, variants))
        LogEvent(line);
}
