#include "mdi.h"

#include <algorithm>
#include <vector>

#include "cmdui.h"
#include "docsave.h"
#include "doctemplate.h"
#include "document.h"
#include "mainwnd.h"
#include "olemodule.h"
#include "oletemplateserver.h"
#include "stdids.h"
#include "view.h"

namespace {
// Posted by a child whose view went with its document: the empty frame goes too.
const UINT kMsgViewGone = WM_APP + 0x3F0;
}  // namespace

// ---- CMDIFrameWnd

const CRuntimeClass CMDIFrameWnd::classCMDIFrameWnd = {"CMDIFrameWnd", sizeof(CMDIFrameWnd), 0xFFFF, nullptr,
                                                       &CFrameWnd::classCFrameWnd};
const CRuntimeClass* CMDIFrameWnd::GetRuntimeClass() const { return &classCMDIFrameWnd; }

namespace {
// WM_CLOSE and WM_DESTROY also have entries in the base map; the handlers are not virtual, so
// these entries are what puts the MDI versions in their place.
const MessageMapEntry mdiFrameMessages[] = {
    OnMessageEntry(WM_CLOSE, &CMDIFrameWnd::OnClose),
    OnMessageEntry(WM_DESTROY, &CMDIFrameWnd::OnDestroy),
    OnCommandEntry(ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew),
    OnCommandEntry(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnWindowArrange),
    OnCommandEntry(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnWindowCascade),
    OnCommandEntry(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnWindowTile),
    MessageMapEnd(),
};
}  // namespace

const MessageMap CMDIFrameWnd::messageMap = {&CFrameWnd::messageMap, mdiFrameMessages};
const MessageMap* CMDIFrameWnd::GetMessageMap() const { return &messageMap; }

CMDIFrameWnd::CMDIFrameWnd() = default;

// Looks at the popups from the last to the first, one level deep, for an id from 0xE130 to 0xE134.
// Separators and nested popups report ids outside that range and do not match.
HMENU CMDIFrameWnd::FindWindowMenu(HMENU hMenu) {
  if (!hMenu) return nullptr;
  for (int i = GetMenuItemCount(hMenu) - 1; i >= 0; --i) {
    HMENU popup = GetSubMenu(hMenu, i);
    if (!popup) continue;
    for (int j = 0; j < GetMenuItemCount(popup); ++j) {
      UINT id = GetMenuItemID(popup, j);
      if (id >= ID_WINDOW_NEW && id <= ID_WINDOW_TILE_VERT) return popup;
    }
  }
  return nullptr;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCTA, CCreateContext*) {
  CLIENTCREATESTRUCT ccs = {FindWindowMenu(m_hMenuDefault), AFX_IDM_FIRST_MDICHILD};
  // Children keep the styles they are made with: without MDIS_ALLCHILDSTYLES the system makes
  // every child visible and active at once, also one that is to stay out of sight.
  m_hWndMDIClient = CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
                                    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL |
                                        MDIS_ALLCHILDSTYLES,
                                    0, 0, 0, 0, m_hWnd, reinterpret_cast<HMENU>(UINT_PTR(AFX_IDW_PANE_FIRST)),
                                    GetModuleHandleA(nullptr), &ccs);
  return m_hWndMDIClient != nullptr;
}

// DefFrameProcA supplies the MDI behaviour, such as choosing a child from the window menu. On
// WM_SIZE it fits the client to the whole frame, so the bars need a RecalcLayout afterwards.
LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
  if (!m_hWndMDIClient) return nullptr;
  HWND active = reinterpret_cast<HWND>(::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
  // The MDI client keeps a child active that went out of sight when no other is left to take
  // over (a container's object hidden again): the user's commands and title do not reach it.
  // The child's own style: the whole frame may be hidden yet (at start-up, or an OLE start).
  if (!active || !(::GetWindowLongA(active, GWL_STYLE) & WS_VISIBLE)) return nullptr;
  return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(active));
}

void CMDIFrameWnd::MDISetMenu(HMENU hMenu, HMENU hWindowMenu) {
  if (!hMenu) {
    hMenu = m_hMenuDefault;
    hWindowMenu = FindWindowMenu(hMenu);
  }
  // WM_MDISETMENU swaps the menu but does not redraw the bar, hence the DrawMenuBar that follows.
  if (::GetMenu(m_hWnd) != hMenu)
    ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenu),
                   reinterpret_cast<LPARAM>(hWindowMenu));
  ::DrawMenuBar(m_hWnd);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* child = MDIGetActive();
  return child ? static_cast<CFrameWnd*>(child) : this;
}

// Without an active child there is no document, even if others are open in no active state.
CDocument* CMDIFrameWnd::GetActiveDocument() {
  CMDIChildWnd* child = MDIGetActive();
  return child ? child->GetActiveDocument() : nullptr;
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CMDIChildWnd* child = MDIGetActive();
  CDocument* doc = bAddToTitle && child ? child->GetActiveDocument() : nullptr;
  CString title = m_strTitle;
  // A maximized child shows its title in the menu bar's place; the system adds it itself.
  BOOL maximized = FALSE;
  // Asked a second time for the flag alone: the message writes the maximized state of the active
  // child through lParam.
  if (child) ::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized));
  // With "Editor" and the document "Notes" this gives "Editor - Notes"; for a maximized child it
  // stays "Editor".
  if (doc && !maximized) title += " - " + doc->GetTitle();
  CString current;
  GetWindowText(current);
  if (current != title) SetWindowText(title);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  // The child stops before the application, so the application is asked only after the main
  // frame's own handlers, such as the window commands, have had their turn.
  if (CMDIChildWnd* child = MDIGetActive())
    if (child->OnCmdMsg(nID, nCode, pExtra)) return TRUE;
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  // The system's MDI keys, such as Ctrl+F4 and Ctrl+F6, come first, then the child's table, then
  // the frame's own. The child's keys are sent to the main window, from where OnCmdMsg leads them
  // back to the child.
  if (m_hWndMDIClient && TranslateMDISysAccel(m_hWndMDIClient, pMsg)) return TRUE;
  if (CMDIChildWnd* child = MDIGetActive())
    if (child->m_hAccelTable && TranslateAcceleratorA(m_hWnd, child->m_hAccelTable, pMsg)) return TRUE;
  return m_hAccelTable && TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg);
}

LRESULT CMDIFrameWnd::OnClose(WPARAM, LPARAM) {
  if (AfxIsModalRunning()) return 0;  // nothing closes under a running dialog of ours
  // The user's documents, each once, in the order of the frames; the objects that clients
  // hold are theirs to end.
  std::vector<CDocument*> docs;
  for (CFrameWnd* frame : CFrameWnd::AllFrames()) {
    CDocument* doc = frame != this && frame->m_hWnd && ::GetParent(frame->m_hWnd) == m_hWndMDIClient
                         ? frame->GetActiveDocument()
                         : nullptr;
    if (doc && !AfxIsClientDocument(doc) && std::find(docs.begin(), docs.end(), doc) == docs.end())
      docs.push_back(doc);
  }
  for (CDocument* doc : docs)
    if (!AfxSaveModified(doc)) return 0;
  for (CDocument* doc : docs) doc->OnCloseDocument();
  if (!AfxOleCanExitApp()) {
    // Clients still hold objects of ours: the program lives on, out of sight, and ends with
    // the last of them.
    ShowWindow(SW_HIDE);
    AfxOleSetUserCtrl(FALSE);
    return 0;
  }
  DestroyWindow();
  return 0;
}

LRESULT CMDIFrameWnd::OnDestroy(WPARAM wParam, LPARAM lParam) {
  // Closed documents may leave empty children whose posted kMsgViewGone has not been handled yet.
  // Each WM_MDIDESTROY finishes before the next lookup, so the loop moves on to the next child
  // until none is left.
  if (m_hWndMDIClient)
    while (HWND child = ::GetWindow(m_hWndMDIClient, GW_CHILD))
      ::SendMessageA(m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
  // Comes last, so that children can still reach the main frame and its menu while they go.
  return CFrameWnd::OnDestroy(wParam, lParam);
}

// Opens another frame on the active child's document. The template makes it hidden, and
// InitialUpdateFrame then shows and activates it; a child without a template cannot be doubled.
void CMDIFrameWnd::OnWindowNew() {
  CMDIChildWnd* child = MDIGetActive();
  CDocument* doc = child ? child->GetActiveDocument() : nullptr;
  if (!doc || !child->m_pDocTemplate) return;
  if (CFrameWnd* frame = child->m_pDocTemplate->CreateNewFrame(doc))
    child->m_pDocTemplate->InitialUpdateFrame(frame, doc, TRUE);
}

void CMDIFrameWnd::OnWindowArrange() { ::SendMessageA(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }
void CMDIFrameWnd::OnWindowCascade() { ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
void CMDIFrameWnd::OnWindowTile() { ::SendMessageA(m_hWndMDIClient, WM_MDITILE, MDITILE_HORIZONTAL, 0); }

// ---- CMDIChildWnd

const CRuntimeClass CMDIChildWnd::classCMDIChildWnd = {"CMDIChildWnd", sizeof(CMDIChildWnd), 0xFFFF, nullptr,
                                                       &CFrameWnd::classCFrameWnd};
const CRuntimeClass* CMDIChildWnd::GetRuntimeClass() const { return &classCMDIChildWnd; }

namespace {
const MessageMapEntry mdiChildMessages[] = {
    OnMessageEntry(WM_MDIACTIVATE, &CMDIChildWnd::OnMDIActivate),
    OnMessageEntry(WM_WINDOWPOSCHANGED, &CMDIChildWnd::OnWindowPosChanged),
    OnMessageEntry(WM_CLOSE, &CMDIChildWnd::OnClose),
    OnMessageEntry(WM_PARENTNOTIFY, &CMDIChildWnd::OnParentNotify),
    OnMessageEntry(kMsgViewGone, &CMDIChildWnd::OnViewGone),
    MessageMapEnd(),
};
}  // namespace

const MessageMap CMDIChildWnd::messageMap = {&CFrameWnd::messageMap, mdiChildMessages};
const MessageMap* CMDIChildWnd::GetMessageMap() const { return &messageMap; }

CMDIChildWnd::CMDIChildWnd() = default;

// A child's parent is the MDI client, and the client's parent is the main frame, hence two steps
// up. Null before the child has a window.
CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
  HWND client = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
  return dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(client ? ::GetParent(client) : nullptr));
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  CMDIFrameWnd* main = dynamic_cast<CMDIFrameWnd*>(pParentWnd ? pParentWnd : AfxGetMainWnd());
  if (!main || !main->m_hWndMDIClient) return FALSE;
  m_nIDHelp = nIDResource;
  m_pDocTemplate = pContext ? pContext->m_pNewDocTemplate : nullptr;
  if (auto* multi = dynamic_cast<CMultiDocTemplate*>(m_pDocTemplate)) {
    m_hMenuShared = multi->m_hMenuShared;
    m_hAccelTable = multi->m_hAccelTable;
  }
  CREATESTRUCTA cs = {};
  cs.style = dwDefaultStyle | WS_CHILD | WS_CLIPSIBLINGS;
  cs.dwExStyle = WS_EX_MDICHILD;
  cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
  cs.hwndParent = main->m_hWndMDIClient;
  cs.lpszClass = RegisterFrameClass(nIDResource, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
  if (!PreCreateWindow(cs)) return FALSE;
  m_pCreateContext = pContext;
  // Children appear at InitialUpdateFrame, once their view exists.
  BOOL made = CreateEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style & ~(FWS_ADDTOTITLE | WS_VISIBLE), cs.x,
                       cs.y, cs.cx, cs.cy, cs.hwndParent, nullptr);
  m_pCreateContext = nullptr;
  return made;
}

// DefMDIChildProcA is required for activating, maximizing and moving a child within the client.
LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefMDIChildProcA(m_hWnd, message, wParam, lParam);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG*) { return FALSE; }

void CMDIChildWnd::MDIActivate() {
  ::SendMessageA(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

// Goes through the client rather than destroying the window directly, so that the client can
// activate another child and update its window list.
void CMDIChildWnd::MDIDestroy() {
  ::SendMessageA(::GetParent(m_hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::UpdateMenuForDocument() {
  CDocument* doc = GetActiveDocument();
  HMENU menu = m_hMenuShared;
  HACCEL accel = nullptr;
  if (auto* multi = dynamic_cast<CMultiDocTemplate*>(m_pDocTemplate)) accel = multi->m_hAccelTable;
  // The embedding menu and its accelerators replace the normal ones together, and only if the
  // template has such a menu.
  if (m_pDocTemplate && AfxIsEmbeddedDocument(doc) && m_pDocTemplate->m_hMenuEmbedding) {
    menu = m_pDocTemplate->m_hMenuEmbedding;
    accel = m_pDocTemplate->m_hAccelEmbedding;
  }
  m_hAccelTable = accel;
  CMDIFrameWnd* main = GetMDIFrame();
  // An inactive child only updates its accelerators; its menu is shown when OnMDIActivate runs. A
  // null menu makes MDISetMenu fall back to the frame's own.
  if (main && main->MDIGetActive() == this) main->MDISetMenu(menu, CMDIFrameWnd::FindWindowMenu(menu));
}

void CMDIChildWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  // FALSE keeps the base from showing the frame, since a child must also be activated and given
  // its menu before it is painted.
  CFrameWnd::InitialUpdateFrame(pDoc, FALSE);
  if (bMakeVisible) {
    ShowWindow(SW_SHOW);
    MDIActivate();
    UpdateMenuForDocument();
    UpdateWindow();
  }
  if (CMDIFrameWnd* main = GetMDIFrame()) main->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CDocument* doc = bAddToTitle ? GetActiveDocument() : nullptr;
  // The bare document title, with no program name, because the main frame puts the two together in
  // its own caption.
  CString title = doc ? doc->GetTitle() : m_strTitle;
  CString current;
  GetWindowText(current);
  if (current != title) SetWindowText(title);
}

LRESULT CMDIChildWnd::OnWindowPosChanged(WPARAM, LPARAM lParam) {
  LRESULT result = Default();
  // A child that comes into sight (a container's object opened in the program's window) is the
  // one the user works in; children out of sight are never made active.
  CMDIFrameWnd* main = GetMDIFrame();
  const UINT flags = reinterpret_cast<WINDOWPOS*>(lParam)->flags;
  if (!main || !(flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))) return result;
  if (flags & SWP_SHOWWINDOW) {
    if (main->MDIGetActive() != this) MDIActivate();
    UpdateMenuForDocument();
  } else if (!main->MDIGetActive()) {
    main->MDISetMenu(nullptr, nullptr);  // nothing in sight is active: the frame's own menu
  }
  main->OnUpdateFrameTitle(TRUE);
  return result;
}

LRESULT CMDIChildWnd::OnMDIActivate(WPARAM, LPARAM lParam) {
  LRESULT result = Default();
  CMDIFrameWnd* main = GetMDIFrame();
  if (!main) return result;
  // lParam is the child being activated. On a switch from A to B both get the message: B sets its
  // menu, while A sees a handle that is neither its own nor null and leaves the menu alone.
  if (reinterpret_cast<HWND>(lParam) == m_hWnd) {
    UpdateMenuForDocument();
  } else if (!lParam) {
    main->MDISetMenu(nullptr, nullptr);  // the last child goes: the frame's own menu
  }
  main->OnUpdateFrameTitle(TRUE);
  return result;
}

namespace {
// The frames that show a view of the document (the main frame, which answers for its active
// child's document, shows none).
size_t CountFramesShowing(CDocument* pDoc) {
  std::vector<HWND> frames;
  for (int i = 0; i < pDoc->GetViewCount(); ++i) {
    HWND view = pDoc->GetView(i)->m_hWnd;
    HWND frame = view ? ::GetParent(view) : nullptr;
    if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end()) frames.push_back(frame);
  }
  return frames.size();
}
}  // namespace

LRESULT CMDIChildWnd::OnClose(WPARAM, LPARAM) {
  if (AfxIsModalRunning()) return 0;  // nothing closes under a running dialog of ours
  CDocument* doc = GetActiveDocument();
  // Another window still shows the document: only this one goes.
  if (!doc || CountFramesShowing(doc) > 1) {
    MDIDestroy();
    return 0;
  }
  // A container's object closes without asking: the container keeps what it was last given.
  if (!AfxIsEmbeddedDocument(doc) && !AfxSaveModified(doc)) return 0;
  doc->OnCloseDocument();  // its views go, and with them this frame
  return 0;
}

LRESULT CMDIChildWnd::OnParentNotify(WPARAM wParam, LPARAM lParam) {
  // The parent hears of the view's end while the view still has its handle, so the two can be
  // compared.
  if (LOWORD(wParam) == WM_DESTROY && m_pViewActive && reinterpret_cast<HWND>(lParam) == m_pViewActive->m_hWnd) {
    m_pViewActive = nullptr;
    // Posted, not sent, because the view is still in the middle of its destruction and the frame
    // must outlast it.
    PostMessage(kMsgViewGone);
  }
  return Default();
}

LRESULT CMDIChildWnd::OnViewGone(WPARAM, LPARAM) {
  // A view that was made active since the message was posted keeps the frame alive.
  if (!m_pViewActive) MDIDestroy();
  return 0;
}
