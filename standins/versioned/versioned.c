/* A DLL that exists only to carry a version resource: the detection tests and the sample CD
   read its file version. */
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)instance;
    (void)reason;
    (void)reserved;
    return TRUE;
}

__declspec(dllexport) int OvVersionedMarker(void) {
    return 1;
}
