/*
 * Holds the main window, the application target, the hook and the user-control flag as plain
 * globals behind accessors; the pointers are stored without being owned.
 */
#include "mainwnd.h"

namespace {
CWnd* g_mainWnd = nullptr;
CCmdTarget* g_app = nullptr;
void (*g_mainWndDestroyedHook)() = nullptr;
}  // namespace

void AfxMainWndDestroyed() {
  // Cleared before the hook runs, so a hook that asks for the main window gets null.
  g_mainWnd = nullptr;
  if (g_mainWndDestroyedHook) g_mainWndDestroyedHook();
}
void AfxSetMainWndDestroyedHook(void (*pfnHook)()) { g_mainWndDestroyedHook = pfnHook; }

CWnd* AfxGetMainWnd() { return g_mainWnd; }
void AfxSetMainWnd(CWnd* pWnd) { g_mainWnd = pWnd; }
CCmdTarget* AfxGetAppCommandTarget() { return g_app; }
void AfxSetAppCommandTarget(CCmdTarget* pTarget) { g_app = pTarget; }

namespace {
BOOL g_userCtrl = TRUE;
}

BOOL AfxOleGetUserCtrl() { return g_userCtrl; }
void AfxOleSetUserCtrl(BOOL bUserCtrl) { g_userCtrl = bUserCtrl; }
