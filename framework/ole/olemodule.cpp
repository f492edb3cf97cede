#include "olemodule.h"

namespace {
COleControlModule* g_module = nullptr;
LONG g_locks = 0;
void (*volatile g_onLastUnlock)() = nullptr;

// The owner thread's window; its state tells work from other threads what to do.
enum OwnerState : LONG { kNoOwner, kOwner, kOwnerEnded };
volatile LONG g_ownerState = kNoOwner;
HWND volatile g_ownerWnd = nullptr;
DWORD g_ownerThread = 0;
const UINT kMsgRunWork = WM_APP + 0x51;
const char kOwnerWndClass[] = "AfxOleOwnerThread";

LRESULT CALLBACK OwnerWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kMsgRunWork) {
    reinterpret_cast<void (*)(void*)>(wParam)(reinterpret_cast<void*>(lParam));
    return 0;
  }
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

// FALSE when the work cannot reach the owner thread (none, or it has ended).
bool PostToOwner(void (*pfn)(void*), void* pArg) {
  HWND wnd = g_ownerWnd;
  return wnd && PostMessageA(wnd, kMsgRunWork, reinterpret_cast<WPARAM>(pfn), reinterpret_cast<LPARAM>(pArg));
}

void RunLastUnlockHook(void*) {
  if (void (*hook)() = g_onLastUnlock) hook();
}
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
  if (InterlockedDecrement(&g_locks) != 0 || !g_onLastUnlock) return;
  if (g_ownerState == kNoOwner) {
    RunLastUnlockHook(nullptr);
    return;
  }
  // Even on the owner thread the hook waits for the messages: the unlock comes from inside a
  // destructor, often inside a call that the system has yet to answer.
  if (!PostToOwner(&RunLastUnlockHook, nullptr) && g_ownerState == kOwner && GetCurrentThreadId() == g_ownerThread)
    RunLastUnlockHook(nullptr);
}
bool AfxOleCanExitApp() { return g_locks == 0; }
LONG AfxOleGetLockCount() { return g_locks; }
void AfxOleSetLastUnlockHook(void (*pfnOnLastUnlock)()) { g_onLastUnlock = pfnOnLastUnlock; }

BOOL AfxOleSetOwnerThread() {
  HINSTANCE instance = AfxGetModuleInstance();
  WNDCLASSA wc = {};
  wc.lpfnWndProc = &OwnerWndProc;
  wc.hInstance = instance;
  wc.lpszClassName = kOwnerWndClass;
  RegisterClassA(&wc);  // fails harmlessly when a previous owner registered it
  HWND wnd = CreateWindowExA(0, kOwnerWndClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
  if (!wnd) return FALSE;
  g_ownerThread = GetCurrentThreadId();
  g_ownerWnd = wnd;
  InterlockedExchange(&g_ownerState, kOwner);
  return TRUE;
}

void AfxOleEndOwnerThread() {
  HWND wnd = g_ownerWnd;
  if (!wnd) return;
  // Objects whose release reached the owner after its message loop had ended finish now.
  MSG msg;
  while (PeekMessageA(&msg, wnd, kMsgRunWork, kMsgRunWork, PM_REMOVE)) DispatchMessageA(&msg);
  InterlockedExchange(&g_ownerState, kOwnerEnded);
  g_ownerWnd = nullptr;
  DestroyWindow(wnd);
}

void AfxOleRunOnOwnerThread(void (*pfn)(void*), void* pArg) {
  if (g_ownerState == kNoOwner || GetCurrentThreadId() == g_ownerThread) {
    pfn(pArg);
    return;
  }
  if (PostToOwner(pfn, pArg)) return;
  // An owner that has ended runs nothing more, and nothing runs in its place.
  if (g_ownerState == kOwnerEnded) return;
  // Its queue is full: here is better than lost.
  pfn(pArg);
}
