// Entry point of a control module: hands the instance handle to the module object, whose
// constructor the C runtime has already run, and runs its start and end. The module's own
// resources, not the host program's, serve the framework's string loads.
#include "instance.h"
#include "olemodule.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  COleControlModule* module = COleControlModule::Current();
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    AfxSetResourceHandle(instance);
    if (module) {
      module->m_hInstance = instance;
      return module->InitInstance();
    }
  } else if (reason == DLL_PROCESS_DETACH && module) {
    module->ExitInstance();
  }
  return TRUE;
}
