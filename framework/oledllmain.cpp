// Entry point of a control module: hands the instance handle to the module object, whose
// constructor the C runtime has already run, and runs its start and end.
#include "olemodule.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  COleControlModule* module = COleControlModule::Current();
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    if (module) {
      module->m_hInstance = instance;
      return module->InitInstance();
    }
  } else if (reason == DLL_PROCESS_DETACH && module) {
    module->ExitInstance();
  }
  return TRUE;
}
