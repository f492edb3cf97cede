// The thread's main window and the command target behind every frame (the application), which
// the frames reach without knowing the application's class.
#pragma once
#include <windows.h>

class CCmdTarget;
class CWnd;

CWnd* AfxGetMainWnd();
void AfxSetMainWnd(CWnd* pWnd);
// The main window's end: no main window any more, and the hook (the application's) is told.
void AfxMainWndDestroyed();
void AfxSetMainWndDestroyedHook(void (*pfnHook)());
CCmdTarget* AfxGetAppCommandTarget();
void AfxSetAppCommandTarget(CCmdTarget* pTarget);

// Whether the user runs the program (TRUE) or OLE started it for its objects (FALSE): a
// program that OLE started ends when its last object is released.
BOOL AfxOleGetUserCtrl();
void AfxOleSetUserCtrl(BOOL bUserCtrl);
