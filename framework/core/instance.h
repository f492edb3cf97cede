// The module whose resources (string tables) the framework loads from: the program itself
// unless a DLL host (an ActiveX control) names its own module.
#pragma once
#include <windows.h>

HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstance);
