// A function of a loaded module looked up by name: how both programs reach the outside
// libraries and the system functions an older Windows lacks. Null when the module does not
// export the name.
#pragma once

#include <windows.h>

template <typename Fn> Fn ModuleExport(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
