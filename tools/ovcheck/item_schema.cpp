/*
 * Finds out what the installer reads by running its real item reader on a built [SETUP_ITEM] text
 * held in a RecordingPrivateProfile, which notes every key it is asked for. ReadItemAsInstaller
 * serves both the checks of one script and ItemKeyPatterns. ItemKeyPatterns is the table of known
 * keys, gathered by reading a probe item once for each finish type from 0 to 3. Key names are
 * compared as patterns, upper-case with each digit run collapsed to "#", and NearestPattern
 * suggests the closest one within three edits.
 */
#include "tools/ovcheck/item_schema.h"

#include "common/ascii_text.h"
#include "common/recording_private_profile.h"
#include "common/setup_ini_keys.h"
#include "installer/catalogue/item_keys.h"
#include "installer/catalogue/setup_item_reader.h"

#include <algorithm>

namespace {

constexpr char kItemFile[] = "C:\\WINDOWS\\Oxcd_tmp.ini";

// Notes the item keys of [SETUP_ITEM] that item number asks for, without the number.
struct ItemKeysRead {
    // For item 1 the prefix is "(1)".
    explicit ItemKeysRead(int number) : prefix("(" + std::to_string(number) + ")") {}
    // Called for each section and key the profile is asked for. The section name is compared
    // without ASCII case, the key prefix exactly, and the key is stored without its prefix.
    void operator()(const std::string& section, const std::string& key) {
        if (ToUpperAscii(section) == ToUpperAscii(kSetupItemSection) &&
            key.compare(0, prefix.size(), prefix) == 0)
            keys.insert(key.substr(prefix.size()));
    }
    std::string prefix;
    std::set<std::string> keys;
};

// Levenshtein distance kept in one row; diagonal carries the previous row's value at j-1. For
// example, "EXIST" and "EXSIT" are 2 apart.
size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

std::string KeyPattern(const std::string& name) {
    return ToUpperAscii(ShownKeyPattern(name));
}

// Each run of digits becomes one "#" and case is kept, e.g. "Exist12Type" becomes "Exist#Type".
std::string ShownKeyPattern(const std::string& name) {
    std::string pattern;
    for (char c : name) {
        bool digit = c >= '0' && c <= '9';
        if (!digit)
            pattern.push_back(c);
        else if (pattern.empty() || pattern.back() != '#')
            pattern.push_back('#');
    }
    return pattern;
}

// The item is read as number 1, the only one of its file; its notices name the real number.
ItemReading ReadItemAsInstaller(const std::vector<std::string>& lines, int tab, int number) {
    // The layout is the header, the support key set to 1, each line prefixed "(1)", then the
    // item-number key set to 1. Number 1 is what ItemKeysRead(1) expects.
    std::string text =
        std::string("[") + kSetupItemSection + "]\r\n" + kSupportDrovaneKey + " = 1\r\n";
    for (const std::string& line : lines)
        text += "(1)" + line + "\r\n";
    text += std::string(kItemNumberKey) + " = 1\r\n";
    ItemKeysRead read(1);
    RecordingPrivateProfile profile(std::ref(read));
    profile.AddFile(kItemFile, text);
    ItemReading reading;
    RunMode mode;
    mode.SelectedTab = tab;
    RunSettings settings;
    ItemList items;
    ReadSetupItemsFrom(
        IniFile(profile, kItemFile), mode, settings, items, [&](const std::string& notice) {
            const std::string n = std::to_string(number);
            if (notice.compare(0, sizeof kAmbiguousSoftwareType - 1, kAmbiguousSoftwareType) == 0)
                reading.notices.push_back(kAmbiguousSoftwareType + ("(" + n + ")"));
            else if (notice.compare(0, sizeof kTabValueMissing - 1, kTabValueMissing) == 0)
                reading.notices.push_back(kTabValueMissing + n);
            else
                reading.notices.push_back(notice);
        });
    // keysRead holds upper-case names for lookups, while shownKeys keep the spelling the reader
    // asked for.
    for (const std::string& key : read.keys)
        reading.keysRead.insert(ToUpperAscii(key));
    reading.shownKeys = read.keys;
    // Only the first item the reader produced is kept.
    reading.listed = !items.empty();
    if (reading.listed)
        reading.item = items.front();
    return reading;
}

const std::map<std::string, std::string>& ItemKeyPatterns() {
    // Built once, on the first call. UpgradeType 1, message types 1 and counts of 1 make the
    // reader ask for uninstall, message, process and rule keys too. When the passes share a
    // pattern, the later pass sets its shown spelling.
    static const std::map<std::string, std::string> patterns = [] {
        std::map<std::string, std::string> all;
        for (const char* type : {"0", "1", "2", "3"}) {
            const std::string t = type;
            const ItemReading reading =
                ReadItemAsInstaller({"Tab=0", "UpgradeType=1", "InstallFinishType=" + t,
                                     "UninstallFinishType=" + t, "InstallFinishMessageType=1",
                                     "UninstallFinishMessageType=1", "InstallProcessCount=1",
                                     "UninstallProcessCount=1", "ExistCount=1", "VersionCount=1"},
                                    0, 1);
            for (const std::string& key : reading.shownKeys)
                all[KeyPattern(key)] = ShownKeyPattern(key);
        }
        return all;
    }();
    return patterns;
}

std::string NearestKeyPattern(const std::string& name) {
    return NearestPattern(name, ItemKeyPatterns());
}

std::string NearestPattern(const std::string& name,
                           const std::map<std::string, std::string>& patterns) {
    const std::string wanted = KeyPattern(name);
    std::string best;
    // Only distances from 0 to 3 are accepted. The strict comparison keeps the first pattern in
    // map order on a tie.
    size_t bestDistance = 4; // more edits than this is another word, not a slip
    for (const auto& [pattern, shown] : patterns) {
        size_t distance = EditDistance(wanted, pattern);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = shown;
        }
    }
    return best;
}
