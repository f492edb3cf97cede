// Attaching and detaching need no work: the state starts at zero with the image.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
