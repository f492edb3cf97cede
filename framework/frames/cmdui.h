// CCmdUI: one user-interface item of a command (a menu item, a toolbar button) whose state the
// framework brings up to date before it is shown: the command's update handler, found along
// the same route as the command itself, enables, checks or renames it; an item whose command
// has neither an update handler nor a command handler is disabled.
#pragma once
#include <windows.h>

class CCmdTarget;

class CCmdUI {
 public:
  virtual ~CCmdUI() = default;

  UINT m_nID = 0;
  UINT m_nIndex = 0;         // position of the item in its menu or bar
  HMENU m_hMenu = nullptr;   // the menu that holds the item (menu items only)

  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);
  virtual void SetText(const char* lpszText);

  // Asks pTarget's route for the update handler; TRUE when one ran. When none did and
  // bDisableIfNoHandler, the item is enabled exactly when some command handler exists.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);

  BOOL m_bEnableChanged = FALSE;
};

// The pExtra of a CN_COMMAND probe: OnCmdMsg answers TRUE for a command that has a handler
// without running it.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
};

// Updates every item of a popup menu through pTarget (WM_INITMENUPOPUP).
void AfxUpdateMenuItems(HMENU hMenu, CCmdTarget* pTarget);
