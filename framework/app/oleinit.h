// OLE for a program: AfxOleInit brings up OLE on the user-interface thread (a single-threaded
// apartment) and arranges that a program started by OLE ends when its last object is
// released; OLE goes down again when the program ends.
#pragma once
#include <windows.h>

BOOL AfxOleInit();
// Ends OLE when AfxOleInit brought it up (the entry point calls it at the end).
void AfxOleTerm();
// Containers of controls: nothing to prepare here, the program hosts none.
void AfxEnableControlContainer();
// 3-D dialog controls are the system's default.
BOOL Enable3dControlsStatic();
