#include "oleinit.h"

#include <ole2.h>

#include "mainwnd.h"
#include "olefactory.h"
#include "olemodule.h"
#include "wnd.h"

namespace {
bool g_oleInited = false;

// The last object is gone: a program that OLE started closes its main window (and ends).
void OnLastUnlock() {
  if (AfxOleGetUserCtrl()) return;
  if (CWnd* main = AfxGetMainWnd())
    main->PostMessage(WM_CLOSE);
  else
    PostQuitMessage(0);
}
}  // namespace

BOOL AfxOleInit() {
  if (FAILED(OleInitialize(nullptr))) return FALSE;
  g_oleInited = true;
  AfxOleSetLastUnlockHook(&OnLastUnlock);
  return TRUE;
}

void AfxOleTerm() {
  if (!g_oleInited) return;
  AfxOleSetLastUnlockHook(nullptr);
  // A class object left registered would send OLE's next client to a program that is gone.
  COleObjectFactory::RevokeAll();
  OleUninitialize();
  g_oleInited = false;
}

void AfxEnableControlContainer() {}

BOOL Enable3dControlsStatic() { return TRUE; }
