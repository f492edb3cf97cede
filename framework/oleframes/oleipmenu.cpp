// The shared menu of an in-place object: the container's menu groups and the server's.
#include "oleipframe.h"

namespace {
// Where group nGroup begins: every group before it, the container's and the server's.
int GroupStart(const OLEMENUGROUPWIDTHS& widths, int nGroup) {
  int start = 0;
  for (int i = 0; i < nGroup; ++i) start += int(widths.width[i]);
  return start;
}
}  // namespace

void COleIPFrameWnd::BuildSharedMenu(HMENU hMenuServer) {
  DestroySharedMenu();
  if (!m_lpFrame || !hMenuServer) return;
  m_hSharedMenu = ::CreateMenu();
  if (!m_hSharedMenu) return;
  m_menuWidths = {};
  // The container fills groups 0, 2 and 4 (file, container, window). Widths that claim more
  // items than the menu holds are a container that could not insert them: its groups stay empty.
  if (FAILED(m_lpFrame->InsertMenus(m_hSharedMenu, &m_menuWidths)) ||
      GroupStart(m_menuWidths, 6) != ::GetMenuItemCount(m_hSharedMenu)) {
    while (::GetMenuItemCount(m_hSharedMenu) > 0) ::RemoveMenu(m_hSharedMenu, 0, MF_BYPOSITION);
    m_menuWidths = {};
  }
  for (int i = 1; i < 6; i += 2) m_menuWidths.width[i] = 0;
  // The server's popups: before its first separator the edit group (1), then the object group
  // (3), after the second the help group (5).
  int group = 1;
  const int count = ::GetMenuItemCount(hMenuServer);
  for (int i = 0; i < count; ++i) {
    HMENU popup = ::GetSubMenu(hMenuServer, i);
    if (!popup) {
      if (group < 5) group += 2;
      continue;
    }
    char text[128] = "";
    ::GetMenuStringA(hMenuServer, UINT(i), text, int(sizeof text), MF_BYPOSITION);
    const int at = GroupStart(m_menuWidths, group + 1);
    if (::InsertMenuA(m_hSharedMenu, UINT(at), MF_BYPOSITION | MF_POPUP | MF_STRING,
                      reinterpret_cast<UINT_PTR>(popup), text))
      ++m_menuWidths.width[group];
  }
  m_hOleMenu = OleCreateMenuDescriptor(m_hSharedMenu, &m_menuWidths);
  // A container that cannot show the menu keeps its own; the activation goes on without it.
  m_lpFrame->SetMenu(m_hSharedMenu, m_hOleMenu, m_hWnd);
}

void COleIPFrameWnd::DestroySharedMenu() {
  if (!m_hSharedMenu) return;
  if (m_lpFrame) m_lpFrame->SetMenu(nullptr, nullptr, nullptr);
  // The server's popups belong to its template: they leave the shared menu undestroyed.
  for (int group = 5; group >= 1; group -= 2) {
    const int start = GroupStart(m_menuWidths, group);
    for (LONG n = m_menuWidths.width[group]; n > 0; --n) ::RemoveMenu(m_hSharedMenu, UINT(start), MF_BYPOSITION);
    m_menuWidths.width[group] = 0;
  }
  if (m_lpFrame) m_lpFrame->RemoveMenus(m_hSharedMenu);
  if (m_hOleMenu) OleDestroyMenuDescriptor(m_hOleMenu);
  ::DestroyMenu(m_hSharedMenu);
  m_hSharedMenu = nullptr;
  m_hOleMenu = nullptr;
}
