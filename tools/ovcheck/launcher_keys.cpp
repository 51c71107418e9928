/*
 * Builds, once per process, the map of [Item_1] key patterns the launcher reads. It feeds an
 * in-memory one-item CD to the launcher's variant choice and setup INI writer, while a recording
 * profile notes every key asked for. Each of the item's two variants is chosen in turn, so keys
 * read on only one variant's path are caught too.
 */
#include "tools/ovcheck/launcher_keys.h"

#include "common/ascii_text.h"
#include "common/recording_private_profile.h"
#include "launcher/setupini/setup_ini_builder.h"
#include "tools/ovcheck/item_schema.h"

namespace {

constexpr char kSource[] = "D:\\Bin\\Oxcdinst.ini";

// One item with two variants on a CD for one OS tag and language.
void AddOneItemCd(MemoryPrivateProfile& files) {
    // Item 1 has two variants: Path/Condition for the first and Path1/Condition1 for the second,
    // both tied to condition 1.
    files.AddFile(kSource, "[OS_Language_Tag]\r\nWNT_5.1P=XP\r\n0409=English\r\n"
                           "[ConditionTable]\r\nNumber=1\r\nCond(1)=MB_NAME, NONE\r\n"
                           "[ItemInfo]\r\nMaxItem=1\r\n"
                           "[Item_1]\r\nItemCount=2\r\nPath=A\\\r\nCondition=1\r\n"
                           "Path1=A\\\r\nCondition1=1\r\n");
    files.AddFile("D:\\Bin\\English.ini", "[Default]\r\nCD_Title=t\r\nCD_Description=d\r\n");
    files.AddFile("D:\\Bin\\A\\OrvoSetup.ini",
                  "[OS_Language_Tag]\r\nWNT_5.1P=XP\r\n[Root]\r\nInstallType=0\r\n");
}

} // namespace

const std::map<std::string, std::string>& LauncherItemKeyPatterns() {
    static const std::map<std::string, std::string> patterns = [] {
        // The keys item 1 is asked for, by their patterns.
        std::map<std::string, std::string> found;
        // Called on every read. Section names are compared upper-cased, and a pattern read again
        // keeps the spelling of its last read.
        RecordingPrivateProfile files([&found](const std::string& section, const std::string& key) {
            if (ToUpperAscii(section) == "ITEM_1")
                found[KeyPattern(key)] = ShownKeyPattern(key);
        });
        AddOneItemCd(files);
        ConditionTable conditions; // all false: every variant's condition is read
        ItemVariants variants;
        ChooseItemVariants(IniFile(files, kSource), conditions, variants, nullptr);
        // Variant 1 and then variant 2 are forced, so the writer reads each variant's keys. The
        // written text and the sink's messages are thrown away.
        for (int variant : {1, 2}) {
            variants.Set(1, variant);
            vorlupe::SetupIniSources sources;
            sources.sourceIni = kSource;
            sources.launcherFolder = "D:\\Bin";
            sources.windowsFolder = "C:\\WINDOWS";
            sources.detectedOsTag = "WNT_5.1P";
            sources.languageId = "0409";
            sources.conditions = &conditions;
            sources.variants = &variants;
            vorlupe::RecordingSink sink;
            vorlupe::BuildSetupIni(files, sources, sink);
        }
        return found;
    }();
    return patterns;
}
