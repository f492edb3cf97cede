// CToolBar: a row of buttons from a toolbar resource (type 241: version, button size, count,
// command ids with 0 for a separator) and the bitmap of the same id, whose light grey is shown
// as the button face. A button sends its command to the frame; its tooltip is the part of the
// command's prompt string after "\n" (none when the string has no such part); its state
// follows the command's update handler in idle time.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "controlbar.h"

class CToolBar : public CControlBar {
 public:
  CToolBar();
  ~CToolBar() override;

  // Makes the bar as a child of pParentWnd; pOwner (default: the parent) receives its commands
  // and tooltip requests.
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, UINT nID = 0xE800, HWND hWndOwner = nullptr);
  BOOL LoadToolBar(UINT nIDResource);

  int GetButtonCount() const { return int(m_ids.size()); }
  UINT GetItemID(int nIndex) const { return m_ids[size_t(nIndex)]; }

  int CalcHeight() const override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) override;

  // The tooltip text of a command: its prompt string after "\n"; empty when there is none.
  static BOOL GetTooltipText(UINT nID, char* buffer, int cchBuffer);

 private:
  std::vector<UINT> m_ids;
  HBITMAP m_hBitmap = nullptr;
};
