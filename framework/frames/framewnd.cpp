/*
 * Runs a frame window from loading its resources to destroying itself. Creation passes a context
 * from LoadFrame through WM_CREATE to the view, which then fills whatever client area the docked
 * bars leave. Commands and menu or toolbar updates travel one route: active view, frame, the
 * document's file commands, then the application. Every live frame sits in a shared list, which
 * the title updates walk. The default menu belongs to the frame until its window takes it over, so
 * creation, destruction and the destructor must agree on who frees it.
 */
#include "framewnd.h"

#include <commctrl.h>

#include <algorithm>

#include "cmdui.h"
#include "controlbar.h"
#include "docsave.h"
#include "document.h"
#include "instance.h"
#include "mainwnd.h"
#include "stdids.h"
#include "toolbar.h"
#include "view.h"

// With no creation function in the record, CreateObject yields NULL for it.
const CRuntimeClass CFrameWnd::classCFrameWnd = {"CFrameWnd", sizeof(CFrameWnd), 0xFFFF, nullptr,
                                                 &CObject::classCObject};

const CRuntimeClass* CFrameWnd::GetRuntimeClass() const { return &classCFrameWnd; }

namespace {
// A function-local static is built on first use, so the list exists for a frame constructed at any
// point of static initialization.
std::vector<CFrameWnd*>& Frames() {
  static std::vector<CFrameWnd*> frames;
  return frames;
}

const MessageMapEntry frameMessages[] = {
    OnMessageEntry(WM_CREATE, &CFrameWnd::OnCreate),
    OnMessageEntry(WM_SIZE, &CFrameWnd::OnSize),
    OnMessageEntry(WM_CLOSE, &CFrameWnd::OnClose),
    OnMessageEntry(WM_DESTROY, &CFrameWnd::OnDestroy),
    OnMessageEntry(WM_INITMENUPOPUP, &CFrameWnd::OnInitMenuPopup),
    OnMessageEntry(WM_NOTIFY, &CFrameWnd::OnNotify),
    OnMessageEntry(WM_SETFOCUS, &CFrameWnd::OnSetFocus),
    OnCommandEntry(ID_VIEW_TOOLBAR, &CFrameWnd::OnViewToolBar),
    OnUpdateCommandUIEntry(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateViewToolBar),
    MessageMapEnd(),
};
}  // namespace

const MessageMap CFrameWnd::messageMap = {&CWnd::messageMap, frameMessages};
const MessageMap* CFrameWnd::GetMessageMap() const { return &messageMap; }

CFrameWnd::CFrameWnd() { Frames().push_back(this); }

CFrameWnd::~CFrameWnd() {
  auto& frames = Frames();
  frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
  // Frees the menu only when no window took it over; after a window's end PostNcDestroy has
  // already cleared the handle.
  if (m_hMenuDefault && !m_hWnd) DestroyMenu(m_hMenuDefault);
}

// This is the live list, not a copy: creating or deleting a frame while walking it invalidates the
// iteration.
const std::vector<CFrameWnd*>& CFrameWnd::AllFrames() { return Frames(); }

// Registers one window class per pair of icon and style and returns the same name when the pair
// comes again. The names are static, so the returned pointer stays valid.
const char* CFrameWnd::RegisterFrameClass(UINT nIDIcon, UINT nClassStyle) {
  static char names[8][32];
  static UINT registered[8][2];
  static int count = 0;
  for (int i = 0; i < count; ++i)
    if (registered[i][0] == nIDIcon && registered[i][1] == nClassStyle) return names[i];
  if (count == 8) return names[0];
  // The longest name just fits: 12 characters of prefix, 10 digits, a colon and 8 hex digits make
  // 31, plus the terminator 32.
  wsprintfA(names[count], "QuovetFrame:%u:%x", nIDIcon, nClassStyle);
  WNDCLASSA wc = {};
  wc.style = nClassStyle;
  wc.lpfnWndProc = ::DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hIcon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDIcon));
  if (!wc.hIcon) wc.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  // A class brush given as a system colour is the colour's index plus one.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  wc.lpszClassName = names[count];
  RegisterClassA(&wc);
  registered[count][0] = nIDIcon;
  registered[count][1] = nClassStyle;
  return names[count++];
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA&) { return TRUE; }

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  m_strTitle.LoadString(nIDResource);
  HINSTANCE module = AfxGetResourceHandle();
  m_hMenuDefault = LoadMenuA(module, MAKEINTRESOURCEA(nIDResource));
  m_hAccelTable = LoadAcceleratorsA(module, MAKEINTRESOURCEA(nIDResource));
  CREATESTRUCTA cs = {};
  cs.style = dwDefaultStyle;
  cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
  cs.hwndParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
  cs.hMenu = m_hMenuDefault;
  cs.lpszName = m_strTitle;
  cs.lpszClass = RegisterFrameClass(nIDResource, CS_DBLCLKS);
  if (!PreCreateWindow(cs)) return FALSE;
  // CreateEx sends WM_CREATE before it returns, and OnCreate reads the context from this member;
  // it is set only for that span because the caller owns the context.
  m_pCreateContext = pContext;
  // FWS_ADDTOTITLE is the framework's own flag, so it is masked out of the style given to Windows.
  BOOL made = CreateEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style & ~FWS_ADDTOTITLE, cs.x, cs.y, cs.cx,
                       cs.cy, cs.hwndParent, cs.hMenu);
  m_pCreateContext = nullptr;
  if (!made) {
    if (m_hMenuDefault && !m_hWnd) {
      DestroyMenu(m_hMenuDefault);
      m_hMenuDefault = nullptr;
    }
    return FALSE;
  }
  if (dwDefaultStyle & FWS_ADDTOTITLE) OnUpdateFrameTitle(TRUE);
  return TRUE;
}

LRESULT CFrameWnd::OnCreate(WPARAM, LPARAM lParam) {
  // Returning -1 from WM_CREATE makes the window creation fail, so a view that cannot be made also
  // fails LoadFrame.
  if (Default() == -1) return -1;
  return OnCreateClient(reinterpret_cast<LPCREATESTRUCTA>(lParam), m_pCreateContext) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCTA, CCreateContext* pContext) {
  if (pContext && pContext->m_pNewViewClass) return CreateView(pContext) != nullptr;
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  CObject* made = pContext->m_pNewViewClass->CreateObject();
  // A class that is not a view gives NULL here, as does a failed creation; deleting a NULL pointer
  // does nothing.
  CView* view = dynamic_cast<CView*>(made);
  if (!view) {
    delete made;
    return nullptr;
  }
  // The view starts with an empty rectangle; RecalcLayout gives it its real size.
  RECT rect = {0, 0, 0, 0};
  if (!view->Create(pContext->m_pCurrentDoc, m_hWnd, rect, nID)) {
    delete view;
    return nullptr;
  }
  // The first view made becomes the active one; later views do not displace it.
  if (!m_pViewActive) m_pViewActive = view;
  return view;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible) {
  OnUpdateFrameTitle(TRUE);
  // Layout comes before showing, so the view already has its final size at the first paint.
  RecalcLayout();
  if (bMakeVisible) {
    ShowWindow(SW_SHOW);
    UpdateWindow();
  }
}

CDocument* CFrameWnd::GetActiveDocument() {
  CView* view = GetActiveView();
  return view ? view->GetDocument() : nullptr;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CString title = m_strTitle;
  CDocument* doc = bAddToTitle ? GetActiveDocument() : nullptr;
  // With frame title "App" and document "DRUV1" the result is "App - DRUV1"; with an empty frame
  // title it is "DRUV1" alone.
  if (doc && !doc->GetTitle().IsEmpty()) title = title.IsEmpty() ? doc->GetTitle() : title + " - " + doc->GetTitle();
  CString current;
  GetWindowText(current);
  // Setting the caption only when it differs spares a needless redraw.
  if (current != title) SetWindowText(title);
}

void AfxUpdateDocumentTitles(CDocument* pDoc) {
  for (CFrameWnd* frame : CFrameWnd::AllFrames())
    if (frame->m_hWnd && frame->GetActiveDocument() == pDoc) frame->OnUpdateFrameTitle(TRUE);
  // The main frame is refreshed whichever document it has active.
  if (CFrameWnd* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd())) main->OnUpdateFrameTitle(TRUE);
}

// ---- Control bars

void CFrameWnd::DockControlBar(CControlBar* pBar) {
  pBar->m_pDockSite = this;
  // Docking a bar again does not list it twice. The order of docking is the order from top to
  // bottom.
  if (std::find(m_bars.begin(), m_bars.end(), pBar) == m_bars.end()) m_bars.push_back(pBar);
  RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow) {
  pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
  RecalcLayout();
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const {
  for (CControlBar* bar : m_bars)
    if (bar->m_hWnd && UINT(bar->GetDlgCtrlID()) == nID) return bar;
  return nullptr;
}

HWND CFrameWnd::GetLayoutClient() const { return m_pViewActive ? m_pViewActive->m_hWnd : nullptr; }

// Stacks the visible bars from the top and gives the rest to the active view. In a client area 400
// high, bars of 28 and 20 land at 0 and 28, and the view gets 352 from 48 down.
void CFrameWnd::RecalcLayout() {
  if (!m_hWnd) return;
  RECT client;
  GetClientRect(&client);
  int top = client.top;
  for (CControlBar* bar : m_bars) {
    // A bar placed in another window (an in-place toolbar) is laid out there.
    if (!bar->m_hWnd || !bar->IsWindowVisible() || ::GetParent(bar->m_hWnd) != m_hWnd) continue;
    int height = bar->CalcHeight();
    ::MoveWindow(bar->m_hWnd, client.left, top, client.right - client.left, height, TRUE);
    top += height;
  }
  // The height is held at zero when the bars need more room than the window has.
  if (HWND inner = GetLayoutClient())
    ::MoveWindow(inner, client.left, top, client.right - client.left, std::max(0L, client.bottom - top), TRUE);
}

void CFrameWnd::OnIdleUpdateCmdUI() {
  for (CControlBar* bar : m_bars)
    if (bar->m_hWnd && bar->IsWindowVisible()) bar->OnUpdateCmdUI(this, TRUE);
}

// ---- Commands and messages

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  // The first target to answer TRUE ends the route, so a view or the frame can take over a file
  // command before the document's standard handling sees it.
  if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra)) return TRUE;
  if (AfxOnDocumentFileCommand(GetActiveDocument(), nID, nCode, pExtra)) return TRUE;
  // MDI children leave the application to their frame.
  if (GetWindowLongA(m_hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD) return FALSE;
  CCmdTarget* app = AfxGetAppCommandTarget();
  return app && app->OnCmdMsg(nID, nCode, pExtra);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  // Only keyboard messages can match an accelerator; the resulting command is sent to this frame.
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  return m_hAccelTable && TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg);
}

LRESULT CFrameWnd::OnSize(WPARAM wParam, LPARAM lParam) {
  LRESULT result = Default();
  // A minimized window has no useful client area, so the layout is left as it was.
  if (wParam != SIZE_MINIMIZED) RecalcLayout();
  return result;
}

LRESULT CFrameWnd::OnClose(WPARAM, LPARAM) {
  if (AfxIsModalRunning()) return 0;  // nothing closes under a running dialog of ours
  DestroyWindow();
  return 0;
}

LRESULT CFrameWnd::OnDestroy(WPARAM, LPARAM) {
  // The menu that the window shows is destroyed with it; a shared menu is not ours to destroy.
  if (::GetMenu(m_hWnd) != m_hMenuDefault) ::SetMenu(m_hWnd, m_hMenuDefault);
  if (AfxGetMainWnd() == this) {
    AfxMainWndDestroyed();
    PostQuitMessage(0);
  }
  return Default();
}

void CFrameWnd::PostNcDestroy() {
  // The window destroyed the menu along with itself; clearing the handle keeps the destructor from
  // destroying it again.
  m_hMenuDefault = nullptr;
  if (m_bAutoDelete) delete this;
}

LRESULT CFrameWnd::OnInitMenuPopup(WPARAM wParam, LPARAM lParam) {
  LRESULT result = Default();
  // A nonzero high word marks the window (system) menu, whose items are not commands of this
  // route.
  if (!HIWORD(lParam)) AfxUpdateMenuItems(reinterpret_cast<HMENU>(wParam), this);
  return result;
}

LRESULT CFrameWnd::OnNotify(WPARAM, LPARAM lParam) {
  NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
  if (header->code == TTN_GETDISPINFOA) {
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
    CToolBar::GetTooltipText(UINT(header->idFrom), info->szText, int(sizeof info->szText));
    // The text must outlive this handler, so it points into the buffer of the notification
    // structure itself.
    info->lpszText = info->szText;
    return 0;
  }
  if (header->code == TTN_GETDISPINFOW) {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
    char text[80];
    CToolBar::GetTooltipText(UINT(header->idFrom), text, int(sizeof text));
    // The tooltip asked in Unicode, so the ANSI text is converted; 80 bytes never need more than
    // the 80 wide characters there.
    MultiByteToWideChar(CP_ACP, 0, text, -1, info->szText, int(sizeof info->szText / sizeof(wchar_t)));
    info->lpszText = info->szText;
    return 0;
  }
  return Default();
}

// Passes the focus on to the active view, so that keystrokes reach it when the frame is activated.
LRESULT CFrameWnd::OnSetFocus(WPARAM, LPARAM) {
  if (m_pViewActive && m_pViewActive->m_hWnd) {
    m_pViewActive->SetFocus();
    return 0;
  }
  return Default();
}

void CFrameWnd::OnViewToolBar() {
  if (CControlBar* bar = GetControlBar(AFX_IDW_TOOLBAR)) ShowControlBar(bar, !bar->IsWindowVisible());
}

void CFrameWnd::OnUpdateViewToolBar(CCmdUI* pCmdUI) {
  CControlBar* bar = GetControlBar(AFX_IDW_TOOLBAR);
  // Without a toolbar the item is disabled and unchecked.
  pCmdUI->Enable(bar != nullptr);
  pCmdUI->SetCheck(bar && bar->IsWindowVisible());
}
