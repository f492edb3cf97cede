#include "oleinit.h"

#include <ole2.h>

#include "mainwnd.h"
#include "olefactory.h"
#include "olemodule.h"
#include "wnd.h"

namespace {
bool g_oleInited = false;
HHOOK g_destroyHook = nullptr;

// The main window is about to go, and the program with it: from here on OLE's new clients must
// not be given this program's class objects. The frame's destruction hides it first, and Wine's X11
// driver waits there for a window manager (two seconds on a display without one); a client that
// came meanwhile would be handed a program that can no longer answer it, and would fail.
LRESULT CALLBACK RevokeBeforeMainWndGoes(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_DESTROYWND) {
    CWnd* main = AfxGetMainWnd();
    if (main && main->m_hWnd == reinterpret_cast<HWND>(wParam)) COleObjectFactory::RevokeAll();
  }
  return CallNextHookEx(g_destroyHook, code, wParam, lParam);
}

// The last object is gone (run from the user-interface thread's messages): a program that OLE
// started ends, unless the user took it over or a client made a new object in the meantime.
void OnLastUnlock() {
  if (AfxOleGetUserCtrl() || !AfxOleCanExitApp()) return;
  if (CWnd* main = AfxGetMainWnd()) {
    main->PostMessage(WM_CLOSE);
    return;
  }
  // New clients start a program of their own rather than get objects of one that ends.
  COleObjectFactory::RevokeAll();
  PostQuitMessage(0);
}
}  // namespace

BOOL AfxOleInit() {
  if (FAILED(OleInitialize(nullptr))) return FALSE;
  g_oleInited = true;
  // The objects live on this thread; what the system's RPC threads start when they let go of
  // them comes back here.
  if (!AfxOleSetOwnerThread()) {
    OleUninitialize();
    g_oleInited = false;
    return FALSE;
  }
  AfxOleSetLastUnlockHook(&OnLastUnlock);
  g_destroyHook = SetWindowsHookExA(WH_CBT, &RevokeBeforeMainWndGoes, nullptr, GetCurrentThreadId());
  return TRUE;
}

void AfxOleTerm() {
  if (!g_oleInited) return;
  AfxOleSetLastUnlockHook(nullptr);
  if (g_destroyHook) UnhookWindowsHookEx(g_destroyHook);
  g_destroyHook = nullptr;
  AfxOleEndOwnerThread();
  // A class object left registered would send OLE's next client to a program that is gone.
  COleObjectFactory::RevokeAll();
  OleUninitialize();
  g_oleInited = false;
}

void AfxEnableControlContainer() {}

BOOL Enable3dControlsStatic() { return TRUE; }
