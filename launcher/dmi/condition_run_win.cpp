/*
 * Runs the launcher's condition step in a fixed order: load the DMI library, read its records,
 * evaluate the condition table against the product name and probe libraries, free every library,
 * then log the outcome. A second function chooses item variants from that table and logs each
 * choice.
 */
#include "launcher/dmi/condition_run_win.h"

#include "common/log_win.h"
#include "launcher/conditions/condition_report.h"

bool EvaluateConditionTable(DmiLibraries& libraries, const IniFile& sourceIni, DmiData& dmi,
                            ConditionTable& table, const NoticeFn& warn) {
    if (!libraries.LoadDmi(warn))
        return false;
    // Its result is ignored: on failure dmi keeps what it held and evaluation still runs.
    libraries.ReadDmi(dmi, warn);
    EvaluateConditions(sourceIni, dmi.ProductName, libraries, table, warn);
    libraries.ReleaseAll();
    for (const std::string& line : DescribeConditions(sourceIni, dmi.ProductName, table))
        LogEvent(line);
    return true;
}

void ChooseAndLogItemVariants(const IniFile& sourceIni, const ConditionTable& table,
                              ItemVariants& variants, const NoticeFn& warn) {
    ChooseItemVariants(sourceIni, table, variants, warn);
    for (const std::string& line : DescribeItemChoices(sourceIni, table, variants))
        LogEvent(line);
}
