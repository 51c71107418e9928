// A library that loads but exports no `ORVOIoControl`: a DMI or probe library whose entry
// point cannot be found.
#include <windows.h>

extern "C" __declspec(dllexport) int __cdecl OrvoSomethingElse() {
    return 0;
}
