#include "cmdui.h"

#include "cmdtarget.h"

void CCmdUI::Enable(BOOL bOn) {
  m_bEnableChanged = TRUE;
  if (m_hMenu) EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
}

void CCmdUI::SetCheck(int nCheck) {
  if (m_hMenu) CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetText(const char* lpszText) {
  if (!m_hMenu) return;
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = const_cast<char*>(lpszText);
  SetMenuItemInfoA(m_hMenu, m_nIndex, TRUE, &info);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) {
  m_bEnableChanged = FALSE;
  if (pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this)) return TRUE;
  if (bDisableIfNoHandler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO probe = {nullptr};
    Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, &probe));
  }
  return FALSE;
}

void AfxUpdateMenuItems(HMENU hMenu, CCmdTarget* pTarget) {
  CCmdUI state;
  state.m_hMenu = hMenu;
  // An update may add or remove items (the recent-file list): count again after each.
  for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
    UINT id = GetMenuItemID(hMenu, i);
    if (id == 0 || id == UINT(-1)) continue;  // separators and popups
    state.m_nID = id;
    state.m_nIndex = UINT(i);
    int before = GetMenuItemCount(hMenu);
    state.DoUpdate(pTarget, TRUE);
    i += GetMenuItemCount(hMenu) - before;
  }
}
