// The module object of an in-process OLE server (a control module) and the counts of live
// objects and locks that decide when its host may unload it.
#pragma once
#include <windows.h>

class COleControlModule {
 public:
  COleControlModule();
  virtual ~COleControlModule();
  COleControlModule(const COleControlModule&) = delete;
  COleControlModule& operator=(const COleControlModule&) = delete;

  // Run when the module is loaded and when it is unloaded.
  virtual BOOL InitInstance();
  virtual int ExitInstance();

  HINSTANCE m_hInstance = nullptr;

  // The module's one object; NULL before it is constructed.
  static COleControlModule* Current();
};

// The instance handle of the module that holds the framework (the DLL, or the program).
HINSTANCE AfxGetModuleInstance();

// Live COM objects and IClassFactory::LockServer locks of the module (of a server program:
// its documents, each holding one lock from construction to destruction).
void AfxOleLockApp();
void AfxOleUnlockApp();
bool AfxOleCanExitApp();
LONG AfxOleGetLockCount();
// Run by the unlock that brings the count to zero: a server program started by OLE ends there.
// NULL removes it.
void AfxOleSetLastUnlockHook(void (*pfnOnLastUnlock)());
