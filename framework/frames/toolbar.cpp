#include "toolbar.h"

#include <cstring>

#include "cmdui.h"
#include "cstring.h"
#include "framewnd.h"
#include "instance.h"

namespace {
const WORD kToolbarResourceType = 241;

// The state of one button, set through the toolbar's messages.
class CToolCmdUI : public CCmdUI {
 public:
  HWND m_hWndBar = nullptr;
  void Enable(BOOL bOn) override {
    m_bEnableChanged = TRUE;
    SendMessageA(m_hWndBar, TB_ENABLEBUTTON, m_nID, MAKELPARAM(bOn ? TRUE : FALSE, 0));
  }
  void SetCheck(int nCheck) override {
    SendMessageA(m_hWndBar, TB_CHECKBUTTON, m_nID, MAKELPARAM(nCheck ? TRUE : FALSE, 0));
  }
  void SetText(const char*) override {}
};
}  // namespace

CToolBar::CToolBar() = default;

CToolBar::~CToolBar() {
  DestroyWindow();
  if (m_hBitmap) DeleteObject(m_hBitmap);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID, HWND hWndOwner) {
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
  InitCommonControlsEx(&icc);
  m_dwStyle = dwStyle;
  DWORD style = (dwStyle & (WS_CHILD | WS_VISIBLE)) | dwCtrlStyle | CCS_NOPARENTALIGN | CCS_NORESIZE |
                CCS_NODIVIDER | ((dwStyle & CBRS_TOOLTIPS) ? TBSTYLE_TOOLTIPS : 0);
  if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEA, nullptr, style, 0, 0, 0, 0, pParentWnd->m_hWnd,
                      reinterpret_cast<HMENU>(UINT_PTR(nID))))
    return FALSE;
  SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  // Commands and tooltip requests go to the owner (an in-place toolbar lives in a container's
  // frame but serves the server's).
  if (hWndOwner) SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(hWndOwner));
  return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) {
  HINSTANCE module = AfxGetResourceHandle();
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(nIDResource), MAKEINTRESOURCEA(kToolbarResourceType));
  if (!found) return FALSE;
  const WORD* data = static_cast<const WORD*>(LockResource(LoadResource(module, found)));
  DWORD size = SizeofResource(module, found);
  if (!data || size < 8 || data[0] != 1 || size < 8u + 2u * data[3]) return FALSE;
  const int width = data[1], height = data[2], count = data[3];
  HBITMAP bitmap = CreateMappedBitmap(module, nIDResource, 0, nullptr, 0);
  if (!bitmap) return FALSE;
  if (m_hBitmap) DeleteObject(m_hBitmap);
  m_hBitmap = bitmap;
  SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(width, height));
  SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(width + 7, height + 7));
  BITMAP info = {};
  GetObjectA(bitmap, sizeof info, &info);
  TBADDBITMAP add = {nullptr, reinterpret_cast<UINT_PTR>(bitmap)};
  SendMessage(TB_ADDBITMAP, WPARAM(info.bmWidth / width), reinterpret_cast<LPARAM>(&add));
  std::vector<TBBUTTON> buttons(static_cast<size_t>(count));
  int image = 0;
  m_ids.clear();
  for (int i = 0; i < count; ++i) {
    TBBUTTON& b = buttons[size_t(i)];
    std::memset(&b, 0, sizeof b);
    b.idCommand = data[4 + i];
    b.fsState = TBSTATE_ENABLED;
    b.fsStyle = b.idCommand ? BTNS_BUTTON : BTNS_SEP;
    b.iBitmap = b.idCommand ? image++ : 0;
    m_ids.push_back(UINT(b.idCommand));
  }
  SendMessage(TB_ADDBUTTONS, WPARAM(count), reinterpret_cast<LPARAM>(buttons.data()));
  SendMessage(TB_AUTOSIZE);
  return TRUE;
}

int CToolBar::CalcHeight() const {
  if (!m_hWnd || !IsWindowVisible()) return 0;
  DWORD size = DWORD(SendMessage(TB_GETBUTTONSIZE));
  return HIWORD(size) + 4;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) {
  CToolCmdUI state;
  state.m_hWndBar = m_hWnd;
  for (size_t i = 0; i < m_ids.size(); ++i) {
    if (!m_ids[i]) continue;
    state.m_nID = m_ids[i];
    state.m_nIndex = UINT(i);
    state.DoUpdate(pTarget, bDisableIfNoHandler);
  }
}

BOOL CToolBar::GetTooltipText(UINT nID, char* buffer, int cchBuffer) {
  buffer[0] = 0;
  CString prompt;
  if (!prompt.LoadString(nID)) return FALSE;
  int newline = prompt.Find('\n');
  if (newline < 0) return FALSE;
  lstrcpynA(buffer, prompt.Mid(newline + 1), cchBuffer);
  return TRUE;
}
