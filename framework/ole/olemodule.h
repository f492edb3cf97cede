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
// With an owner thread the hook is posted to it and runs from its messages, after the call or
// destructor that let go of the last lock has finished (an object may have come back by then);
// without one it runs at once. NULL removes it.
void AfxOleSetLastUnlockHook(void (*pfnOnLastUnlock)());

// The owner thread of a server program: the user-interface thread that brought up OLE and runs
// every object. The system's RPC threads let go of objects after the calls they carried; what
// such a release starts has to happen on the owner thread.
// The calling thread becomes the owner (a message-only window receives its work); FALSE when
// the window cannot be made.
BOOL AfxOleSetOwnerThread();
// Runs the owner's work still queued, then ends it: afterwards work from other threads is
// dropped, for nothing of the program may run on them while it ends.
void AfxOleEndOwnerThread();
// Runs pfn(pArg) on the owner thread: at once when called there or when the module has no
// owner thread, else posted to it.
void AfxOleRunOnOwnerThread(void (*pfn)(void*), void* pArg);
