#include "olemodule.h"

namespace {
COleControlModule* g_module = nullptr;
LONG g_locks = 0;
void (*g_onLastUnlock)() = nullptr;
}  // namespace

COleControlModule::COleControlModule() { g_module = this; }

COleControlModule::~COleControlModule() {
  if (g_module == this) g_module = nullptr;
}

BOOL COleControlModule::InitInstance() { return TRUE; }

int COleControlModule::ExitInstance() { return 0; }

COleControlModule* COleControlModule::Current() { return g_module; }

HINSTANCE AfxGetModuleInstance() {
  if (g_module && g_module->m_hInstance) return g_module->m_hInstance;
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&AfxGetModuleInstance), &module);
  return module;
}

void AfxOleLockApp() { InterlockedIncrement(&g_locks); }
void AfxOleUnlockApp() {
  if (InterlockedDecrement(&g_locks) == 0 && g_onLastUnlock) g_onLastUnlock();
}
bool AfxOleCanExitApp() { return g_locks == 0; }
LONG AfxOleGetLockCount() { return g_locks; }
void AfxOleSetLastUnlockHook(void (*pfnOnLastUnlock)()) { g_onLastUnlock = pfnOnLastUnlock; }
