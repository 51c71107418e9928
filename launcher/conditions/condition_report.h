// What the launcher decided about the conditions and the item variants, told as log lines: each
// condition with what it compared and its result, and for every item the variant chosen and
// its condition, or why none was. Read again from the source INI after the decisions, so the
// deciding code stays as it is.
#pragma once

#include "common/private_profile.h"
#include "launcher/conditions/condition_table.h"

#include <string>
#include <vector>

// One line per entry of [ConditionTable] (conditions 1 to `Number`, at most 199). model is the
// board's cleaned product name the conditions were evaluated with.
std::vector<std::string> DescribeConditions(const IniFile& sourceIni, const std::string& model,
                                            const ConditionTable& table);

// One line per item of [ItemInfo] `MaxItem` (at most 98).
std::vector<std::string> DescribeItemChoices(const IniFile& sourceIni, const ConditionTable& table,
                                             const ItemVariants& variants);

// "Condition 3, Condition1 4": the conditions an item's variants name.
std::string VariantConditionsText(const IniFile& sourceIni, const std::string& section);
