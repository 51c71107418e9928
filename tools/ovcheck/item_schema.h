// Which item keys the installer reads, learnt by running its own item reader over a setup INI
// and recording every key it asks for: no list of key names is kept here.
#pragma once
#include "installer/catalogue/item.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// A key name with every run of digits replaced by "#", upper-cased: Exist1Type -> EXIST#TYPE.
std::string KeyPattern(const std::string& name);
// The same keeping the letters' case, for messages: Exist#Type.
std::string ShownKeyPattern(const std::string& name);

// Every pattern the reader may ask for, over all its branches (finish types, upgrade types,
// rule and process records): upper-cased pattern -> pattern as the reader spells it.
const std::map<std::string, std::string>& ItemKeyPatterns();

// What the reader did with item number given as setup INI lines ("Key=Value", without the
// "(n)" prefix) in the given tab.
struct ItemReading {
    std::set<std::string> keysRead;  // upper-cased names, without the "(n)" prefix
    std::set<std::string> shownKeys; // the same as the reader spells them
    std::vector<std::string> notices;
    bool listed = false; // the item reached the tab's list
    ITEM item;
};
ItemReading ReadItemAsInstaller(const std::vector<std::string>& lines, int tab, int number);

// The pattern nearest to name (few edits), as the reader spells it; empty when none is near.
std::string NearestKeyPattern(const std::string& name);
// The same over any pattern map.
std::string NearestPattern(const std::string& name,
                           const std::map<std::string, std::string>& patterns);
