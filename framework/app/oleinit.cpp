#include "oleinit.h"

#include <ole2.h>

#include "mainwnd.h"
#include "olefactory.h"
#include "olemodule.h"
#include "wnd.h"

namespace {
bool g_oleInited = false;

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
  return TRUE;
}

void AfxOleTerm() {
  if (!g_oleInited) return;
  AfxOleSetLastUnlockHook(nullptr);
  AfxOleEndOwnerThread();
  // A class object left registered would send OLE's next client to a program that is gone.
  COleObjectFactory::RevokeAll();
  OleUninitialize();
  g_oleInited = false;
}

void AfxEnableControlContainer() {}

BOOL Enable3dControlsStatic() { return TRUE; }
