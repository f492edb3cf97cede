// A page inside a property sheet: some system property frames (Wine's among them) put each page
// into a sheet page of their own whose dialog procedure answers neither the sheet's Apply and
// OK (PSN_APPLY) nor a page's changes. The page watches that window itself: it applies when the
// sheet asks, refuses to close the sheet when its exchange fails, and lights the sheet's Apply
// button when it becomes dirty. A frame that forwards these itself finds the page clean by then,
// and the second Apply does nothing.
#include "olepage.h"

#include <commctrl.h>
#include <prsht.h>

namespace {
const UINT_PTR kSheetSubclassId = 0x4F50;  // one subclass per sheet page

// A sheet is a dialog; only once it runs does it name its current page.
bool IsDialog(HWND hWnd) {
  char cls[16];
  return hWnd && ::GetClassNameA(hWnd, cls, sizeof cls) && lstrcmpA(cls, "#32770") == 0;
}

bool IsPropertySheet(HWND hWnd) { return IsDialog(hWnd) && ::SendMessageA(hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) != 0; }
}  // namespace

void COlePropertyPage::AttachToSheet(HWND hWndParent) {
  // The page's parent is a sheet's page while it is a dialog inside a dialog.
  if (m_hSheetPage || !IsDialog(hWndParent) || !IsDialog(::GetParent(hWndParent))) return;
  if (::SetWindowSubclass(hWndParent, &COlePropertyPage::SheetPageProc, kSheetSubclassId,
                          reinterpret_cast<DWORD_PTR>(this)))
    m_hSheetPage = hWndParent;
}

void COlePropertyPage::DetachFromSheet() {
  if (!m_hSheetPage) return;
  ::RemoveWindowSubclass(m_hSheetPage, &COlePropertyPage::SheetPageProc, kSheetSubclassId);
  m_hSheetPage = nullptr;
}

void COlePropertyPage::TellSheetChanged() {
  HWND sheet = m_hSheetPage ? ::GetParent(m_hSheetPage) : nullptr;
  if (IsPropertySheet(sheet)) ::SendMessageA(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(m_hSheetPage), 0);
}

LRESULT CALLBACK COlePropertyPage::SheetPageProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                 DWORD_PTR refData) {
  auto* page = reinterpret_cast<COlePropertyPage*>(refData);
  if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == PSN_APPLY) {
    HRESULT hr;
    try {
      hr = page->ApplyChanges();
    } catch (...) {
      hr = E_UNEXPECTED;
    }
    if (FAILED(hr)) return PSNRET_INVALID_NOCHANGEPAGE;
  }
  return ::DefSubclassProc(hWnd, message, wParam, lParam);
}
