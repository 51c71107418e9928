// Stand-in for the outside language library OvMultiLang.dll. It translates the installer's and
// the launcher's fixed texts into "Testish", a test language easy to recognise: the English text
// in capitals between "<<" and ">>". Texts it does not know come back unchanged.
//
// The language name and the bitmap folder can be set in "OvMultiLang.ini" beside the library:
//   [Language]
//   Name=Japanese           (default Testish; English leaves every text as it is)
//   Folder=Lang\Testish     (relative to the library's folder, or absolute; default Lang\<Name>)
//
// Built variants for tests: OV_OMIT_LANG_NAME leaves out OvGetLangName; OV_OMIT_ALL_EXPORTS
// exports nothing.
#include <windows.h>

#include <cctype>
#include <map>
#include <string>

namespace {

// English texts that the programs pass through the library.
const char* const kKnownTexts[] = {
    "Not installed",
    "Outdated",
    "Updated",
    "None",
    "Yes",
    "No",
    "Driver",
    "Utility",
    "Status",
    "Available Version",
    "Installed Version",
    "Reboot",
    "Please insert the Support CD and then click OK !",
    "You should install %1 before installing %2. Install %1 now?",
    "Please install this item before installing the following drivers",
    "Are you sure to cancel this item?",
    "Please install the following item(s) first:",
    "All installations have been completed.",
    "Motherboard Support CD does not support this operating system",
};

std::string ToTestish(const std::string& english) {
    std::string shown = "<<";
    for (char c : english)
        shown += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return shown + ">>";
}

const std::map<std::string, std::string>& Table() {
    static const std::map<std::string, std::string> table = [] {
        std::map<std::string, std::string> built;
        for (const char* text : kKnownTexts)
            built[text] = ToTestish(text);
        return built;
    }();
    return table;
}

HMODULE g_self = nullptr;

std::string SelfFolder() {
    char path[MAX_PATH + 1] = {};
    DWORD length = GetModuleFileNameA(g_self, path, MAX_PATH);
    std::string folder(path, length);
    std::string::size_type slash = folder.rfind('\\');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

std::string Setting(const char* key, const std::string& fallback) {
    std::string ini = SelfFolder() + "\\OvMultiLang.ini";
    char value[MAX_PATH] = {};
    GetPrivateProfileStringA("Language", key, fallback.c_str(), value, sizeof value, ini.c_str());
    return value;
}

const std::string& LanguageName() {
    static const std::string name = Setting("Name", "Testish");
    return name;
}

[[maybe_unused]] const std::string& LanguageFolder() {
    static const std::string folder = [] {
        std::string configured = Setting("Folder", "Lang\\" + LanguageName());
        bool absolute = configured.size() > 1 && (configured[1] == ':' || configured[0] == '\\');
        return absolute ? configured : SelfFolder() + "\\" + configured;
    }();
    return folder;
}

[[maybe_unused]] const char* TranslateKnown(const char* english) {
    if (!english)
        return "";
    if (LanguageName() == "English")
        return english;
    auto found = Table().find(english);
    return found == Table().end() ? english : found->second.c_str();
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        g_self = instance;
    return TRUE;
}

#ifndef OV_OMIT_ALL_EXPORTS

extern "C" __declspec(dllexport) const char* __stdcall OvTranslateStr(const char* english) {
    return TranslateKnown(english);
}

extern "C" __declspec(dllexport) const
    char* __stdcall OvTranslateStrF(DWORD, const char* text, DWORD) {
    return TranslateKnown(text);
}

extern "C" __declspec(dllexport) const char* __stdcall OvGetLangPathName() {
    return LanguageFolder().c_str();
}

#ifndef OV_OMIT_LANG_NAME
extern "C" __declspec(dllexport) const char* __stdcall OvGetLangName() {
    return LanguageName().c_str();
}
#endif

#endif
