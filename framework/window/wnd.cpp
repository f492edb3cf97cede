#include "wnd.h"

#include <new>

#include "dataexchange.h"
#include "dc.h"
#include "exceptions.h"

namespace {

std::map<HWND, CWnd*>& PermanentMap() {
  static std::map<HWND, CWnd*> map;
  return map;
}

// The window the next creation on this thread hands to the framework, and its hook.
thread_local CWnd* t_pWndInit = nullptr;
thread_local HHOOK t_hHookOldCbtFilter = nullptr;
// The innermost framework window whose message runs now.
thread_local HWND t_hWndMessage = nullptr;

const MessageMapEntry wndMessages[] = {MessageMapEnd()};

}  // namespace

const MessageMap CWnd::messageMap = {&CCmdTarget::messageMap, wndMessages};
const MessageMap* CWnd::GetMessageMap() const { return &messageMap; }

CWnd::CWnd() = default;

CWnd::~CWnd() {
  if (m_hWnd && !m_bTemporary && FromHandlePermanent(m_hWnd) == this) {
    // Its last messages must not reach an object that is half destroyed.
    HWND hWnd = m_hWnd;
    UnsubclassWindow();
    ::DestroyWindow(hWnd);
  }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  auto it = PermanentMap().find(hWnd);
  return it == PermanentMap().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hWnd) { return FromHandleAs<CWnd>(hWnd); }

BOOL CWnd::Attach(HWND hWnd) {
  if (!hWnd || m_hWnd || FromHandlePermanent(hWnd)) return FALSE;
  m_hWnd = hWnd;
  PermanentMap()[hWnd] = this;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hWnd = m_hWnd;
  if (hWnd) PermanentMap().erase(hWnd);
  m_hWnd = nullptr;
  return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!Attach(hWnd)) return FALSE;
  m_pfnSuper = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  return SubclassWindow(::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)));
}

HWND CWnd::UnsubclassWindow() {
  if (m_pfnSuper && m_hWnd) ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam) {
  HHOOK next = t_hHookOldCbtFilter;
  if (code == HCBT_CREATEWND && t_pWndInit) {
    CWnd* pWnd = t_pWndInit;
    t_pWndInit = nullptr;
    try {
      pWnd->SubclassWindow(reinterpret_cast<HWND>(wParam));
    } catch (...) {
      // Out of memory in the handle map: the window goes on without the framework.
    }
    ::UnhookWindowsHookEx(t_hHookOldCbtFilter);
    t_hHookOldCbtFilter = nullptr;
  }
  return ::CallNextHookEx(next, code, wParam, lParam);
}

void AfxHookWindowCreate(CWnd* pWnd) {
  t_pWndInit = pWnd;
  if (!t_hHookOldCbtFilter)
    t_hHookOldCbtFilter = ::SetWindowsHookExA(WH_CBT, &AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
}

BOOL AfxUnhookWindowCreate() {
  if (t_hHookOldCbtFilter) {
    ::UnhookWindowsHookEx(t_hHookOldCbtFilter);
    t_hHookOldCbtFilter = nullptr;
  }
  BOOL made = t_pWndInit == nullptr;
  t_pWndInit = nullptr;
  return made;
}

void CWnd::BeginCreate() {
  // A window that goes while it is made (its WM_NCCREATE or WM_CREATE failed, or the system
  // could not make it) reaches WM_NCDESTROY inside the system's call: the object's end waits
  // for EndCreate, as for a window destroyed inside one of its own messages.
  ++m_nMsgDepth;
  AfxHookWindowCreate(this);
}

BOOL CWnd::EndCreate(HWND hWnd) {
  AfxUnhookWindowCreate();
  --m_nMsgDepth;
  if (hWnd && hWnd == m_hWnd) return TRUE;
  // Not made, or gone again: the caller keeps an object that never had a window.
  m_bNcDestroyPending = false;
  if (hWnd && !m_hWnd && ::IsWindow(hWnd)) ::DestroyWindow(hWnd);  // made, but never ours
  return FALSE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, int x,
                    int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  BeginCreate();
  HWND hWnd = ::CreateWindowExA(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight,
                                hWndParent, nIDorHMenu, ::GetModuleHandleA(nullptr), lpParam);
  return EndCreate(hWnd);
}

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

void CWnd::PostNcDestroy() {}

void CWnd::OnFinalRelease() {
  if (m_hWnd)
    DestroyWindow();
  else
    PostNcDestroy();
}

void CWnd::OnNcDestroyed() {
  m_bNcDestroyPending = false;
  PostNcDestroy();
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  if (!pWnd) return ::DefWindowProcA(hWnd, message, wParam, lParam);
  LRESULT result = 0;
  ++pWnd->m_nMsgDepth;
  const HWND outer = t_hWndMessage;
  t_hWndMessage = hWnd;
  try {
    result = pWnd->WindowProc(message, wParam, lParam);
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
    // Nothing may unwind into the system's code.
  }
  t_hWndMessage = outer;
  --pWnd->m_nMsgDepth;
  if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) {
    pWnd->UnsubclassWindow();
    pWnd->m_bNcDestroyPending = true;
  }
  // A window destroyed from one of its own handlers (WM_CLOSE, a command) is still in that
  // handler's WindowProc, which goes on using the object: it may delete itself only after it.
  if (pWnd->m_bNcDestroyPending && pWnd->m_nMsgDepth == 0) pWnd->OnNcDestroyed();
  return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  MSG saved = m_currentMsg;
  m_currentMsg.hwnd = m_hWnd;
  m_currentMsg.message = message;
  m_currentMsg.wParam = wParam;
  m_currentMsg.lParam = lParam;
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  m_currentMsg = saved;
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    *pResult = 0;
    return TRUE;
  }
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
    return OnCtlColorMsg(message, wParam, lParam, pResult);
  const MessageMapEntry* e = AfxFindMessageEntry(GetMessageMap(), message, 0, 0);
  if (!e || e->nSig != AfxSig_l_wl) return FALSE;
  *pResult = (this->*e->fn.pfn_l_wl)(wParam, lParam);
  return TRUE;
}

BOOL CWnd::OnCtlColorMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const MessageMapEntry* e = AfxFindMessageEntry(GetMessageMap(), WM_CTLCOLOR, 0, 0);
  if (!e || e->nSig != AfxSig_hbr_ctl) return FALSE;
  CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
  CWnd* pCtl = FromHandle(reinterpret_cast<HWND>(lParam));
  HBRUSH brush = (this->*e->fn.pfn_hbr_ctl)(pDC, pCtl, message - WM_CTLCOLORMSGBOX);
  *pResult = reinterpret_cast<LRESULT>(brush);
  return TRUE;
}

HWND AfxGetMessageWindow() { return t_hWndMessage; }

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (AfxIsModalRunning() && !::IsWindowEnabled(::GetAncestor(m_hWnd, GA_ROOT))) return TRUE;
  UINT nID = LOWORD(wParam);
  // Menus and accelerators send no control handle; their code is the command itself.
  int nCode = lParam ? static_cast<int>(HIWORD(wParam)) : CN_COMMAND;
  return OnCmdMsg(nID, nCode, nullptr);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
  return DefWindowProc(m_currentMsg.message, m_currentMsg.wParam, m_currentMsg.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
    return TRUE;
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}

void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::GetWindowText(CString& rString) const {
  int n = ::GetWindowTextLengthA(m_hWnd);
  n = ::GetWindowTextA(m_hWnd, rString.GetBuffer(n), n + 1);
  rString.ReleaseBuffer(n > 0 ? n : 0);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
  HWND hItem = ::GetDlgItem(m_hWnd, nID);
  rString.Empty();
  if (!hItem) return 0;
  FromHandle(hItem)->GetWindowText(rString);
  return rString.GetLength();
}

int AfxMessageBox(const char* lpszText, UINT nType) { return AfxModalMessageBox(nullptr, lpszText, nullptr, nType); }
