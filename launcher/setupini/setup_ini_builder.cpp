/*
 * Builds the text of a setup INI for the CD menu from firmware (DMI) facts, the CD's source INI, a
 * language INI in the launcher folder and each item's own script. BuildSetupIni writes, in order,
 * the DMI section and hard-copy lines, then, only once an OS label and a language INI are found,
 * copied language sections, the platform section and the item section with CD texts, installer
 * entries and offered items numbered one after another. Every line passes through Lines, which
 * keeps each value on one line. Item scripts are found by following InstallPath chains in
 * ResolveItemScript, which can report why a chain stopped.
 */
#include "launcher/setupini/setup_ini_builder.h"

#include "launcher/platform/os_language.h"
#include "common/comment_strip.h"
#include "common/ini_value_text.h"
#include "common/path_text.h"
#include "common/setup_ini_keys.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

namespace vorlupe {

namespace {

// Buffer sizes in characters, terminator included, passed to the reads below; a stored value
// longer than one less than its size is cut.
constexpr std::size_t kHardCopyChars = 256;
constexpr std::size_t kModelTextChars = 64;
constexpr std::size_t kKeyChars = 1024;
constexpr std::size_t kItemTextChars = 2048;
constexpr std::size_t kSectionChars = 2048;
// An item script's [InstallInfo] carries its detection and finish rules; it is read whole,
// however long, so that no rule is cut off.
constexpr std::size_t kInstallInfoMaxChars = 1 << 20;
// The longest path the system's file functions take.
constexpr std::size_t kMaxPathChars = 259;
// 64-bit Windows Vista stops without a word: its CD menu has its own notice.
constexpr char kVista64TagPart[] = "WNT_6.0P_64";

// format may hold only one integer conversion, since n is the only argument; snprintf cuts any
// result to 63 characters.
std::string Format(const char* format, int n) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}

// Firmware texts come from the board maker: every control character goes, tabs included.
std::string FirmwareText(const std::string& text) {
    return IniValueText(text, false);
}

// Every line, whatever its values hold, stays one line; tabs of the CD's own texts stay.
class Lines {
public:
    // Every line ends with CR LF; Empty writes a truly empty line, while Blank writes a line
    // holding one space.
    void Add(const std::string& line) { text_ += IniValueText(line, true) + "\r\n"; }
    void Empty() { text_ += "\r\n"; }
    void Blank() { text_ += " \r\n"; }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

std::string SectionLine(const char* section) {
    return std::string("[") + section + "]";
}

std::string Number(unsigned value) {
    return std::to_string(value);
}

void WriteProcessor(Lines& out, const char* prefix, const DmiProcessor& cpu) {
    std::string p = prefix;
    out.Add(p + "MANUFACTURER = " + FirmwareText(cpu.Manufacturer));
    out.Add(p + "VERSION = " + FirmwareText(cpu.Version));
    out.Add(p + "SOCKET = " + FirmwareText(cpu.Socket));
    out.Add(p + "PROCESSORTYPE = " + Number(cpu.Type));
    out.Add(p + "VOLTAGE = " + Number(cpu.Voltage));
    out.Add(p + "EXTCLOCK = " + Number(cpu.ExternalClock));
    out.Add(p + "MAXCLOCK = " + Number(cpu.MaxSpeed));
    out.Add(p + "CURRENTSPEED = " + Number(cpu.CurrentSpeed));
}

void WriteDmi(Lines& out, const DmiData& dmi) {
    out.Add(SectionLine(kDmiInfoSection));
    out.Add("BIOS_VENDOR = " + FirmwareText(dmi.BiosVendor));
    out.Add("BIOS_VERSION = " + FirmwareText(dmi.BiosVersion));
    out.Add("BIOS_RELEASEDATE = " + FirmwareText(dmi.BiosReleaseDate));
    out.Add("BIOS_ROMSIZE = " + Number(dmi.BiosRomSize));
    out.Add("MB_MANUFACTURER = " + FirmwareText(dmi.BoardManufacturer));
    out.Add("MB_PRODUCTNAME = " + FirmwareText(dmi.ProductName));
    out.Add("MB_VERSION = " + FirmwareText(dmi.BoardVersion));
    out.Add("MB_SERIALNO = " + FirmwareText(dmi.BoardSerial));
    WriteProcessor(out, "CPU_", dmi.Processor1);
    // A second processor block is written only when its manufacturer text is non-empty.
    if (!dmi.Processor2.Manufacturer.empty())
        WriteProcessor(out, "CPU2_", dmi.Processor2);
    // Two empty lines close the DMI section.
    out.Empty();
    out.Empty();
}

// A count read from a CD file, cut to limit with a warning that names what is left out.
int BoundedCount(int count, int limit, const std::string& what, const char* unit,
                 const char* dropped, MessageSink& messages) {
    // Example: count 40 with limit 32 shows "HardCopy: Number = 40 exceeds 32 lines; the lines
    // above 32 are not written." and returns 32; a negative count passes unchanged and later loops
    // run zero times.
    if (count <= limit)
        return count;
    const std::string bound = std::to_string(limit);
    messages.Show(what + " = " + std::to_string(count) + " exceeds " + bound + " " + unit +
                      "; the " + unit + " above " + bound + " are " + dropped + ".",
                  MessageIcon::Warning);
    return limit;
}

void WriteHardCopy(Lines& out, const PrivateProfile& files, const std::string& sourceIni,
                   MessageSink& messages) {
    int count =
        BoundedCount(files.ReadInt(sourceIni, "HardCopy", "Number", 0), kHighestHardCopyLine,
                     "HardCopy: Number", "lines", "not written", messages);
    // A missing Line(n) reads as the default of one space, so it still produces one output line.
    for (int n = 1; n <= count; ++n)
        out.Add(
            files.ReadString(sourceIni, "HardCopy", Format("Line(%d)", n), " ", kHardCopyChars));
}

void CopySection(Lines& out, const PrivateProfile& files, const std::string& languageIni,
                 const char* section, const char* shortName, MessageSink& messages) {
    bool truncated = false;
    std::vector<std::string> entries =
        files.ReadSection(languageIni, section, kSectionChars, &truncated);
    // A cut section is still written, with whatever entries fit.
    if (truncated)
        messages.Show(std::string("Not enough space for section ") + shortName + "...",
                      MessageIcon::Warning);
    out.Add(SectionLine(section));
    for (const std::string& entry : entries)
        out.Add(entry);
    out.Empty();
}

std::string ModelText(const PrivateProfile& files, const std::string& languageIni,
                      const SetupIniSources& sources) {
    const ConditionTable& conditions = *sources.conditions;
    std::string text;
    // <%2> holds a condition number; when it is true the model text is the product name followed
    // by the Str text of each of <%3> to <%10> whose condition is also true, otherwise it is the
    // fixed <%1> text.
    if (conditions.IsTrue(files.ReadInt(languageIni, "Default", "<%2>", 0))) {
        text = FirmwareText(sources.dmi.ProductName) + " ";
        for (int n = 3; n <= 10; ++n) {
            // Example: n 3 gives the key <%3>, whose text is read from <%3>Str.
            std::string key = Format("<%%%d>", n);
            if (conditions.IsTrue(files.ReadInt(languageIni, "Default", key, 0)))
                text += files.ReadString(languageIni, "Default", key + "Str", "", kKeyChars) + " ";
        }
    } else {
        text = files.ReadString(languageIni, "Default", "<%1>", " ", kModelTextChars);
    }
    // The model text field holds 63 characters; a longer composition is cut there.
    return text.substr(0, kModelTextChars - 1);
}

// A key of the section "<OS label>_<language>", else of [Default].
std::string ReadLocalised(const PrivateProfile& files, const std::string& ini,
                          const std::string& section, const std::string& key, std::size_t chars) {
    // An empty value in the OS section counts as missing, so the [Default] value is used instead.
    std::string value = files.ReadString(ini, section, key, "", chars);
    if (value.empty())
        value = files.ReadString(ini, "Default", key, "", chars);
    return value;
}

void WriteCdTexts(Lines& out, const PrivateProfile& files, const std::string& languageIni,
                  const std::string& osSection, const SetupIniSources& sources,
                  MessageSink& messages) {
    std::string title = ReadLocalised(files, languageIni, osSection, kCdTitleKey, kKeyChars);
    std::string description =
        ReadLocalised(files, languageIni, osSection, kCdDescriptionKey, kKeyChars);
    // A missing title or description only raises a warning and leaves its line out; building goes
    // on.
    if (title.empty()) {
        messages.Show("Can't find CD_Title.", MessageIcon::Warning);
    } else {
        // The four-character mark <%1> is replaced by a space and the model text, so "Disc <%1>
        // Tools" with model text M becomes "Disc  M Tools".
        std::size_t mark = title.find("<%1>");
        if (mark == std::string::npos)
            out.Add(std::string(kCdTitleKey) + " = " + title);
        else
            out.Add(std::string(kCdTitleKey) + " = " + title.substr(0, mark) + " " +
                    ModelText(files, languageIni, sources) + title.substr(mark + 4));
    }
    if (description.empty())
        messages.Show("Can't find CD_Description.", MessageIcon::Warning);
    else
        out.Add(std::string(kCdDescriptionKey) + " = " + description);
}

int WriteInstallerEntries(Lines& out, const PrivateProfile& files, const std::string& languageIni,
                          const SetupIniSources& sources, const std::string& osLabel,
                          MessageSink& messages) {
    // The level comes first from the board's own section; 0 or a missing entry falls back to
    // [INSTALL], and zero or less there writes no installer lines at all.
    int level = files.ReadInt(sources.sourceIni, "Drovane_" + sources.dmi.ProductName, osLabel, 0);
    if (level == 0)
        level = files.ReadInt(sources.sourceIni, "INSTALL", osLabel, 0);
    if (level <= 0)
        return 0;
    out.Add(std::string(kSupportDrovaneKey) + " = " + std::to_string(level));
    out.Blank();
    // NUM in the language INI gives the entry count, capped with a warning like the hard-copy
    // count.
    int count =
        BoundedCount(files.ReadInt(languageIni, "Drovane_INFO", "NUM", 0), kHighestInstallerEntry,
                     "Drovane_INFO: NUM", "entries", "not written", messages);
    for (int j = 1; j <= count; ++j) {
        auto value = [&](const char* key) {
            // Format turns a key such as Path%d into Path1, Path2 and so on for entry j; a missing
            // value reads as one space.
            return files.ReadString(languageIni, "Drovane_INFO", Format(key, j), " ", kKeyChars);
        };
        const std::string prefix = Format("(%d)", j);
        out.Add(prefix + kItemPathKey + " = " + value("Path%d") + " ");
        out.Add(prefix + kItemRunKey + " = " + value("Run%d") + " ");
        out.Add(prefix + kItemTabKey + " = " + value("Tab%d"));
        out.Add(prefix + kItemTitleKey + " = " + value("Title%d"));
        out.Add(prefix + kItemDescriptionKey + " = " + value("Description%d"));
        out.Add(prefix + kItemSoftwareTypeKey + " = " + value("SoftwareType%d"));
        out.Blank();
    }
    // A negative NUM writes no entries and is returned as 0, the number after which items are
    // counted.
    return count > 0 ? count : 0;
}

std::vector<std::string> ReadWholeSection(const PrivateProfile& files, const std::string& ini,
                                          const char* section) {
    // Starts at 2048 characters and doubles until the read is not cut; once chars reaches 1 << 20
    // that last read is returned even if it was cut.
    std::size_t chars = kSectionChars;
    for (;;) {
        bool truncated = false;
        std::vector<std::string> entries = files.ReadSection(ini, section, chars, &truncated);
        if (!truncated || chars >= kInstallInfoMaxChars)
            return entries;
        chars *= 2;
    }
}

} // namespace

ItemTexts ReadItemTexts(const PrivateProfile& files, const std::string& script,
                        const std::string& osTag, const std::string& language) {
    // The item's own label for the OS tag names its localised section, <label>_<language>.
    std::string itemOsLabel =
        files.ReadString(script, kOsLanguageSection, osTag, "", kOsLabelChars);
    ItemTexts texts;
    texts.language = language;
    texts.languageIni = JoinPath(ParentFolder(script), language + ".ini");
    const std::string english = JoinPath(ParentFolder(script), kDefaultLanguageIni);
    // The default-language file replaces the requested one only when the requested file is missing
    // and the default one exists; with neither present the requested path stays and every read
    // returns empty.
    if (!files.FileExists(texts.languageIni) && files.FileExists(english)) {
        texts.language = kDefaultLanguage;
        texts.languageIni = english;
    }
    const std::string section = itemOsLabel + "_" + texts.language;
    auto read = [&](const std::string& from, const char* key) {
        return files.ReadString(texts.languageIni, from, key, "", kItemTextChars);
    };
    texts.title = read(section, "Title");
    texts.description = read(section, "Description");
    // Title and description go together: an empty localised title switches both to [Default], even
    // if a localised description was found.
    if (texts.title.empty()) {
        texts.title = read("Default", "Title");
        texts.description = read("Default", "Description");
    }
    return texts;
}

namespace {

// The script's [InstallInfo] lines under prefix, and the condition's hardware ID when the
// script names none.
void WriteInstallInfo(Lines& out, const PrivateProfile& files, const SetupIniSources& sources,
                      const std::string& script, const std::string& prefix,
                      const std::string& section, const std::string& conditionKey) {
    bool hardwareIdWritten = false;
    std::vector<std::string> info = ReadWholeSection(files, script, "InstallInfo");
    if (info.empty())
        info.push_back(""); // an item without [InstallInfo] still gets its "(n)" line
    for (const std::string& line : info) {
        // A line holding the hardware ID key with nothing after its '=' is dropped, so the
        // condition's hardware ID can be written in its place.
        if (line.find(kItemHardwareIdKey) != std::string::npos) {
            if (line.size() <= std::string(kItemHardwareIdKey).size() + 1) // "HardwareID=" alone
                continue;
            hardwareIdWritten = true;
        }
        out.Add(prefix + line);
    }
    if (hardwareIdWritten)
        return;
    // -1 means the variant has no condition entry, and nothing more is written.
    int m = files.ReadInt(sources.sourceIni, section, conditionKey, -1);
    if (m < 0)
        return;
    const ConditionSlot& slot = sources.conditions->Slot(m);
    if (slot.HardwareId.empty())
        return;
    std::string line = prefix + kItemHardwareIdKey + "=" + slot.HardwareId;
    // Each data byte is appended in decimal with its top bit cleared, so a byte 0x85 is written as
    // 5.
    for (uint8_t byte : slot.Data)
        line += "," + std::to_string(byte & 0x7F);
    out.Add(line);
}

// Writes one offered item under number; false when the item is to be skipped.
bool WriteItem(Lines& out, const PrivateProfile& files, const SetupIniSources& sources,
               const OsLanguage& osLanguage, int item, int variant, int number) {
    const std::string section = Format("Item_%d", item);
    // Variant 1 reads Path and Condition, a later variant k reads Path(k-1) and Condition(k-1);
    // variant 3, for example, uses Path2 and Condition2.
    const std::string pathKey = variant == 1 ? "Path" : Format("Path%d", variant - 1);
    const std::string conditionKey =
        variant == 1 ? "Condition" : Format("Condition%d", variant - 1);

    std::string rawPath = files.ReadString(sources.sourceIni, section, pathKey, "", kKeyChars);
    // A variant without a path, or whose script chain does not resolve, is skipped and uses up no
    // number.
    if (rawPath.empty())
        return false;
    std::string script = ResolveItemScript(files, ItemScriptFolder(files, sources, rawPath),
                                           osLanguage.osTag, osLanguage.language);
    if (script.empty())
        return false;
    const ItemTexts texts = ReadItemTexts(files, script, osLanguage.osTag, osLanguage.language);
    auto sourceValue = [&](const char* key, const char* def) {
        return files.ReadString(sources.sourceIni, section, key, def, kKeyChars);
    };

    const std::string prefix = Format("(%d)", number);
    out.Add(prefix + kItemTitleKey + "=" + texts.title);
    out.Add(prefix + kItemDescriptionKey + "=" + texts.description);
    out.Add(prefix + kItemTabKey + "=" + sourceValue("Tab", "0"));
    out.Add(prefix + kItemPathKey + "=" + rawPath);
    // Missing Tab, Run and Dependency entries take 0, OrvoSetup.exe and 0xff; the run line always
    // gets -a appended.
    out.Add(prefix + kItemRunKey + "=" + sourceValue("Run", "OrvoSetup.exe") + " -a");
    out.Add(prefix + kItemDependencyKey + "=" + sourceValue("Dependency", "0xff"));
    WriteInstallInfo(out, files, sources, script, prefix, section, conditionKey);
    out.Blank();
    return true;
}

// The language INI beside the launcher, or the default one; empty (after its messages) when
// neither is there.
std::string FindLanguageIni(const PrivateProfile& files, const SetupIniSources& sources,
                            const std::string& language, MessageSink& messages) {
    // The language file is looked for in the launcher folder first, then the default file; the
    // first error names the default file's path.
    std::string languageIni = JoinPath(sources.launcherFolder, language + ".ini");
    if (files.FileExists(languageIni))
        return languageIni;
    languageIni = JoinPath(sources.launcherFolder, kDefaultLanguageIni);
    if (files.FileExists(languageIni))
        return languageIni;
    messages.Show("Can not find " + languageIni + ".", MessageIcon::Error);
    messages.Show("Can not find Language.ini.", MessageIcon::Error);
    return {};
}

void WritePlatform(Lines& out, const SetupIniSources& sources, const OsLanguage& osLanguage) {
    out.Blank();
    out.Add(SectionLine(kPlatformSection));
    out.Add("MajorVersion = " + std::to_string(sources.os.major));
    out.Add("MinorVersion = " + std::to_string(sources.os.minor));
    // For the 9x platform id only the low 16 bits of the build number are written.
    unsigned build =
        sources.os.platformId == kPlatformWin9x ? (sources.os.build & 0xFFFF) : sources.os.build;
    out.Add("BuildNumber = " + std::to_string(build));
    out.Add(std::string(kSpecifiedOsKey) + " = " + osLanguage.osTag + ", " + osLanguage.language);
}

// The offered items, numbered after the installer entries; returns the last number.
int WriteItems(Lines& out, const PrivateProfile& files, const SetupIniSources& sources,
               const OsLanguage& osLanguage, int number, int& itemCount) {
    // The item variants were chosen (and a MaxItem beyond the table reported) before.
    int maxItem =
        std::min(files.ReadInt(sources.sourceIni, "ItemInfo", "MaxItem", 0), kHighestItem);
    for (int n = 1; n <= maxItem; ++n) {
        // Variant 0 means item n is not offered; n is the item's table number, while number counts
        // only written entries.
        int variant = sources.variants->Get(n);
        if (variant == 0)
            continue;
        // Items continue the installer numbering: with 2 installer entries the first written item
        // gets (3).
        if (WriteItem(out, files, sources, osLanguage, n, variant, number + 1)) {
            ++number;
            ++itemCount;
        }
    }
    return number;
}

} // namespace

std::string ItemScriptFolder(const PrivateProfile& files, const SetupIniSources& sources,
                             const std::string& rawPath) {
    std::string folder = WithTrailingBackslash(rawPath);
    std::string scripts = JoinPath(sources.windowsFolder, kScriptsFolder);
    if (folder.compare(0, 3, "..\\") == 0 && files.FolderExists(scripts))
        folder = scripts + folder.substr(2);
    if (!IsAbsolutePath(folder))
        folder = JoinPath(sources.launcherFolder, folder); // the launcher folder is current
    return folder;
}

std::string ResolveItemScript(const PrivateProfile& files, const std::string& start,
                              const std::string& osTag, const std::string& language) {
    return ResolveItemScript(files, start, osTag, language, nullptr);
}

std::string ResolveItemScript(const PrivateProfile& files, const std::string& start,
                              const std::string& osTag, const std::string& language,
                              ScriptChainEnd* end) {
    // A caller that passes no end still gets the same walk; ignored takes the reason instead.
    ScriptChainEnd ignored;
    ScriptChainEnd& why = end ? *end : ignored;
    // Reset first so a reused end keeps no reason or script from an earlier call.
    why = ScriptChainEnd{};
    auto stop = [&why](ScriptChainEnd::Reason reason) {
        why.reason = reason;
        return std::string();
    };
    std::set<std::string> visited;
    std::string folder = start;
    // Each round looks at the script in folder, reads its InstallType and either stops, returns a
    // script, or appends an InstallPath value to folder and tries again.
    for (;;) {
        folder = WithTrailingBackslash(folder);
        std::string candidate = folder + kItemScriptName;
        // Both the candidate and a final script named after a comma are held to 259 characters.
        if (candidate.size() > kMaxPathChars)
            return stop(ScriptChainEnd::TooLong);
        if (!visited.insert(PathIdentity(folder)).second) // came back to a folder it has passed
            return stop(ScriptChainEnd::Loop);
        why.script = candidate;
        // The label is taken without its ';' comment, and a missing label ends the chain.
        std::string itemOsLabel =
            StripComment(files.ReadString(candidate, kOsLanguageSection, osTag, "", kOsLabelChars));
        if (itemOsLabel.empty())
            return stop(ScriptChainEnd::NoOsLabel);
        // A missing or -1 InstallType ends the chain, 0 makes this script the item, 1, 2 and 3
        // pick the InstallPath key by label, language or both, and any other value reads only the
        // Default key.
        int type = files.ReadInt(candidate, "Root", "InstallType", -1);
        if (type == 0)
            return candidate; // why says Resolved already
        if (type == -1)
            return stop(ScriptChainEnd::NotInstallable);
        std::string key;
        // Example: type 3 with label XP and language ENU reads key XP_ENU, and falls back to
        // Default when that is empty.
        if (type == 1)
            key = itemOsLabel;
        else if (type == 2)
            key = language;
        else if (type == 3)
            key = itemOsLabel + "_" + language;
        std::string value;
        if (!key.empty())
            value = files.ReadString(candidate, "InstallPath", key, "", kKeyChars);
        if (value.empty())
            value = files.ReadString(candidate, "InstallPath", "Default", "", kKeyChars);
        if (value.empty())
            return stop(ScriptChainEnd::NoInstallPath);
        // A value without a comma is a further folder below this one; with a comma, the text after
        // it, leading blanks and tabs skipped, names the script file in the current folder.
        std::size_t comma = value.find(',');
        if (comma == std::string::npos) {
            folder += value;
            continue;
        }
        std::size_t name = value.find_first_not_of(" \t", comma + 1);
        if (name == std::string::npos) // a comma followed by nothing names no file
            return stop(ScriptChainEnd::NoInstallPath);
        std::string script = folder + value.substr(name);
        why.reason =
            script.size() > kMaxPathChars ? ScriptChainEnd::TooLong : ScriptChainEnd::Resolved;
        return why.reason == ScriptChainEnd::Resolved ? script : std::string();
    }
}

SetupIniText BuildSetupIni(const PrivateProfile& files, const SetupIniSources& sources,
                           MessageSink& messages) {
    SetupIniText result;
    Lines out;
    // The DMI and hard-copy lines come first, so even an early return hands them back.
    WriteDmi(out, sources.dmi);
    WriteHardCopy(out, files, sources.sourceIni, messages);

    // Every later read keys on this osLanguage rather than on the raw detected tag and language
    // id.
    OsLanguage osLanguage = DetermineOsLanguage(files, sources.sourceIni, sources.detectedOsTag,
                                                sources.languageId, messages);
    std::string osLabel = ReadOsLabel(files, sources.sourceIni, osLanguage.osTag);
    // With no label the OS is unsupported: an error is shown unless the tag holds the 64-bit Vista
    // part, and the partial text is returned without complete set.
    if (osLabel.empty()) {
        if (osLanguage.osTag.find(kVista64TagPart) == std::string::npos) {
            std::string text = sources.translate ? sources.translate(kUnsupportedOsText)
                                                 : std::string(kUnsupportedOsText);
            messages.Show(text + "(" + osLanguage.osTag + ")", MessageIcon::Error);
        }
        result.text = out.Text();
        return result;
    }
    std::string languageIni = FindLanguageIni(files, sources, osLanguage.language, messages);
    // Without a language INI the same partial text is returned; FindLanguageIni has already shown
    // its errors.
    if (languageIni.empty()) {
        result.text = out.Text();
        return result;
    }

    // The tabs section is named TAB_INFO in its space warning, the other two by their own section
    // names.
    CopySection(out, files, languageIni, kTabsInfoSection, "TAB_INFO", messages);
    CopySection(out, files, languageIni, kButtonsSection, kButtonsSection, messages);
    CopySection(out, files, languageIni, kColorsSection, kColorsSection, messages);
    WritePlatform(out, sources, osLanguage);

    out.Blank();
    out.Add(SectionLine(kSetupItemSection));
    // CD texts are looked up in the section <OS label>_<language>, then in [Default].
    WriteCdTexts(out, files, languageIni, osLabel + "_" + osLanguage.language, sources, messages);
    out.Blank();
    int number = WriteInstallerEntries(out, files, languageIni, sources, osLabel, messages);
    // number continues from the installer-entry count, so the item-number key holds installer
    // entries plus written items, while itemCount counts only the items.
    number = WriteItems(out, files, sources, osLanguage, number, result.itemCount);
    out.Add(std::string(kItemNumberKey) + " = " + std::to_string(number));
    result.text = out.Text();
    // complete is set only on this full path.
    result.complete = true;
    return result;
}

} // namespace vorlupe
