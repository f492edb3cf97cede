// COleCntrFrameWnd: a window of the container (its frame or document window, in another
// process) seen as a frame, so that the in-place object's control bars can dock in it. The
// window is not ours: nothing subclasses or destroys it. Its bars take border space that the
// container grants (RequestBorderSpace, SetBorderSpace) and sit in its border rectangle; their
// commands and command states go to the in-place frame.
#pragma once
#include <windows.h>
#include <ole2.h>

#include "framewnd.h"

class COleCntrFrameWnd : public CFrameWnd {
 public:
  // pWindow: the container's IOleInPlaceUIWindow over the window hWnd; pInPlaceFrame: the
  // frame that handles the bars' commands.
  COleCntrFrameWnd(IOleInPlaceUIWindow* pWindow, HWND hWnd, CFrameWnd* pInPlaceFrame);
  ~COleCntrFrameWnd() override;

  // Asks the container for the space of the visible bars along the top and places them there.
  void RecalcLayout() override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;
  // Destroys the windows of the bars docked here (their objects stay with their owner).
  void DestroyDockedBars();

 private:
  IOleInPlaceUIWindow* m_lpWindow;
  CFrameWnd* m_pInPlaceFrame;
};
