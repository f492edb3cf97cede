#include "modal.h"

#include <algorithm>
#include <vector>

#include "wnd.h"

namespace {
HWND (*g_pfnMainWindow)() = nullptr;
void (*g_pfnEnableModeless)(HWND, BOOL) = nullptr;

// The owners of the modal windows that run now on this thread, innermost last.
thread_local std::vector<HWND> t_modalOwners;

HWND TopLevel(HWND hWnd) { return hWnd && ::IsWindow(hWnd) ? ::GetAncestor(hWnd, GA_ROOT) : nullptr; }

bool AlreadyModal(HWND hWndOwner) {
  return std::find(t_modalOwners.begin(), t_modalOwners.end(), hWndOwner) != t_modalOwners.end();
}
}  // namespace

HWND AfxGetModalOwner(HWND hWndParent) {
  if (hWndParent) return TopLevel(hWndParent);
  if (HWND owner = TopLevel(AfxGetMessageWindow())) return owner;
  if (HWND owner = g_pfnMainWindow ? TopLevel(g_pfnMainWindow()) : nullptr) return owner;
  return ::GetActiveWindow();
}

void AfxSetModalOwnerHook(HWND (*pfnMainWindow)()) { g_pfnMainWindow = pfnMainWindow; }

void AfxSetEnableModelessHook(void (*pfnEnableModeless)(HWND, BOOL)) { g_pfnEnableModeless = pfnEnableModeless; }

BOOL AfxIsModalRunning() { return !t_modalOwners.empty(); }

CModalScope::CModalScope(HWND hWndOwner) : m_hWndOwner(hWndOwner) {
  // An owner is told once, however many modal windows come over it.
  const bool tell = hWndOwner && !AlreadyModal(hWndOwner);
  t_modalOwners.push_back(hWndOwner);
  if (tell && g_pfnEnableModeless) g_pfnEnableModeless(hWndOwner, FALSE);
}

CModalScope::~CModalScope() {
  auto last = std::find(t_modalOwners.rbegin(), t_modalOwners.rend(), m_hWndOwner);
  if (last != t_modalOwners.rend()) t_modalOwners.erase(std::next(last).base());
  if (m_hWndOwner && !AlreadyModal(m_hWndOwner) && g_pfnEnableModeless) g_pfnEnableModeless(m_hWndOwner, TRUE);
}

int AfxModalMessageBox(HWND hWndParent, const char* lpszText, const char* lpszCaption, UINT nType) {
  const HWND owner = AfxGetModalOwner(hWndParent);
  CModalScope modal(owner);
  return ::MessageBoxA(owner, lpszText, lpszCaption, nType);
}
