// Binding of OvMultiLang.dll from the program's own folder.
#include "common/language_service.h"

#include "common/file_system_win.h"
#include "common/module_export_win.h"
#include "common/trace_win.h"

#include <windows.h>

#include <cstdio>

namespace {

constexpr char kLibraryName[] = "OvMultiLang.dll";

} // namespace

unsigned BindLanguageServiceIn(const std::string& folder) {
    char path[520];
    std::snprintf(path, sizeof path, "%s\\%s", folder.c_str(), kLibraryName);
    // Never freed: the bound texts and entry points stay valid until the process ends.
    HMODULE module = LoadLibraryA(path);
    if (!module) {
        TraceFailure("LoadLibraryA OvMultiLang.dll");
        return kLangLibraryMissing | InstallLanguageFunctions({});
    }
    LanguageFunctions functions;
    functions.translateStr = ModuleExport<OvTranslateStrFn>(module, "OvTranslateStr");
    functions.translateStrF = ModuleExport<OvTranslateStrFFn>(module, "OvTranslateStrF");
    functions.getLangPathName = ModuleExport<OvGetTextFn>(module, "OvGetLangPathName");
    functions.getLangName = ModuleExport<OvGetTextFn>(module, "OvGetLangName");
    return InstallLanguageFunctions(functions);
}

unsigned BindLanguageService() {
    return BindLanguageServiceIn(ProgramFolder());
}
