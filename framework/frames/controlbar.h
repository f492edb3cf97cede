// CControlBar: a bar along an edge of a frame (the toolbar, the resize bar of an in-place
// frame). The frame lays its visible bars out along its edges before its client area.
#pragma once
#include <windows.h>

#include "wnd.h"

class CFrameWnd;

// Bar styles (the CBRS_ flags of the bar's style; the low word is the window style's).
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_SIZE_DYNAMIC 0x0080L
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)

class CControlBar : public CWnd {
 public:
  CControlBar();
  ~CControlBar() override;

  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
  // Sides the bar may be docked on (CBRS_ALIGN_ flags).
  void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }
  DWORD GetDockStyle() const { return m_dwDockStyle; }

  // The frame whose layout places the bar and whose route updates its items.
  CFrameWnd* m_pDockSite = nullptr;
  // The bar's height at its frame's width.
  virtual int CalcHeight() const = 0;
  // Brings the bar's items up to date through pTarget (the frame, in idle time).
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) = 0;

 protected:
  DWORD m_dwStyle = 0;
  DWORD m_dwDockStyle = 0;
};
