#include "oleipframe.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "instance.h"
#include "olecall.h"
#include "olecntrframe.h"
#include "oleserverdoc.h"
#include "stdids.h"
#include "view.h"

const CRuntimeClass COleIPFrameWnd::classCOleIPFrameWnd = {"COleIPFrameWnd", sizeof(COleIPFrameWnd), 0xFFFF,
                                                           nullptr, &CFrameWnd::classCFrameWnd};
const CRuntimeClass* COleIPFrameWnd::GetRuntimeClass() const { return &classCOleIPFrameWnd; }

namespace {
const MessageMapEntry ipFrameMessages[] = {
    OnMessageEntry(WM_DESTROY, &COleIPFrameWnd::OnDestroy),
    MessageMapEnd(),
};

// A message-only window of the thread that destroys the windows handed to it (wParam).
const UINT kDestroyLater = WM_APP + 0x3E0;

LRESULT CALLBACK DestroyLaterProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kDestroyLater) {
    HWND target = reinterpret_cast<HWND>(wParam);
    if (::IsWindow(target)) ::DestroyWindow(target);
    return 0;
  }
  return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

// The container frames that were told a modal window of ours runs over them, with its owner.
std::vector<std::pair<HWND, IOleInPlaceFrame*>>& ModalContainers() {
  static std::vector<std::pair<HWND, IOleInPlaceFrame*>> told;
  return told;
}

// A modal window of the program over the container's frame that holds one of our in-place
// frames: the container holds back its own modeless windows until it has ended. The container
// told at the start hears of the end, even when the activation ended meanwhile.
void TellContainerModeless(HWND hWndOwner, BOOL bEnable) {
  auto& told = ModalContainers();
  IOleInPlaceFrame* container = nullptr;
  if (bEnable) {
    auto it = std::find_if(told.begin(), told.end(), [&](const auto& entry) { return entry.first == hWndOwner; });
    if (it == told.end()) return;
    container = it->second;
    told.erase(it);
  } else {
    for (CFrameWnd* frame : CFrameWnd::AllFrames()) {
      auto* inPlace = dynamic_cast<COleIPFrameWnd*>(frame);
      if (inPlace && inPlace->m_hWnd && inPlace->GetContainerFrame() &&
          ::GetAncestor(inPlace->m_hWnd, GA_ROOT) == hWndOwner) {
        container = inPlace->GetContainerFrame();
        break;
      }
    }
    if (!container) return;
    container->AddRef();
    told.emplace_back(hWndOwner, container);
    container->AddRef();  // for the call: the container may end the activation from inside it
  }
  container->EnableModeless(bEnable);
  container->Release();
}

HWND DestroyLaterWindow() {
  static HWND window = nullptr;
  if (window && ::IsWindow(window)) return window;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = &DestroyLaterProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "QuovetDestroyLater";
  RegisterClassA(&wc);
  window = ::CreateWindowExA(0, wc.lpszClassName, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                             nullptr);
  return window;
}
}  // namespace

void AfxDestroyWindowLater(HWND hWnd) {
  HWND later = DestroyLaterWindow();
  if (!later || !::PostMessageA(later, kDestroyLater, reinterpret_cast<WPARAM>(hWnd), 0)) ::DestroyWindow(hWnd);
}

const MessageMap COleIPFrameWnd::messageMap = {&CFrameWnd::messageMap, ipFrameMessages};
const MessageMap* COleIPFrameWnd::GetMessageMap() const { return &messageMap; }

COleIPFrameWnd::COleIPFrameWnd() = default;

COleIPFrameWnd::~COleIPFrameWnd() {
  DestroyControlBars();
  DestroySharedMenu();
  ReleaseContainer();
}

BOOL COleIPFrameWnd::Create(UINT nIDResource, HWND hWndParent, const RECT& rect, CCreateContext* pContext) {
  AfxSetEnableModelessHook(&TellContainerModeless);
  m_nIDHelp = nIDResource;
  m_hAccelTable = LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
  CREATESTRUCTA cs = {};
  cs.style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  cs.x = rect.left;
  cs.y = rect.top;
  cs.cx = rect.right - rect.left;
  cs.cy = rect.bottom - rect.top;
  cs.hwndParent = hWndParent;
  cs.lpszClass = RegisterFrameClass(nIDResource, CS_DBLCLKS);
  if (!PreCreateWindow(cs)) return FALSE;
  m_pCreateContext = pContext;
  BOOL made = CreateEx(cs.dwExStyle, cs.lpszClass, nullptr, cs.style, cs.x, cs.y, cs.cx, cs.cy, cs.hwndParent,
                       nullptr);
  m_pCreateContext = nullptr;
  return made;
}

BOOL COleIPFrameWnd::OnCreateControlBars(CFrameWnd*, CFrameWnd*) { return TRUE; }

void COleIPFrameWnd::SetContainer(COleServerDoc* pDoc, IOleInPlaceFrame* pFrame, IOleInPlaceUIWindow* pDocFrame,
                                  const OLEINPLACEFRAMEINFO& frameInfo) {
  ReleaseContainer();
  m_pServerDoc = pDoc;
  m_lpFrame = pFrame;
  m_lpDocFrame = pDocFrame;
  if (m_lpFrame) m_lpFrame->AddRef();
  if (m_lpDocFrame) m_lpDocFrame->AddRef();
  m_frameInfo = frameInfo;
}

void COleIPFrameWnd::ReleaseContainer() {
  AfxReleaseAndClear(m_lpDocFrame);
  AfxReleaseAndClear(m_lpFrame);
}

LRESULT COleIPFrameWnd::OnDestroy(WPARAM wParam, LPARAM lParam) {
  // The bars in the container's windows and the shared menu go with the frame, whoever ends it.
  DestroyControlBars();
  DestroySharedMenu();
  if (COleServerDoc* doc = m_pServerDoc) {
    m_pServerDoc = nullptr;
    doc->OnInPlaceFrameDestroyed(this);
  }
  return CFrameWnd::OnDestroy(wParam, lParam);
}

// ---- Place and layout

int COleIPFrameWnd::ResizeBorder() const {
  HWND bar = ::GetDlgItem(m_hWnd, AFX_IDW_RESIZE_BAR);
  return bar && (::GetWindowLongA(bar, GWL_STYLE) & WS_VISIBLE) ? COleResizeBar::kBorder : 0;
}

void COleIPFrameWnd::RepositionFrame(LPCRECT lpPosRect, LPCRECT lpClipRect) {
  m_rectPos = *lpPosRect;
  m_rectClip = *lpClipRect;
  RECT rect = m_rectPos;
  const int border = ResizeBorder();
  InflateRect(&rect, border, border);
  // Only the part inside the clip rectangle shows.
  RECT visible;
  if (!IntersectRect(&visible, &rect, &m_rectClip)) SetRectEmpty(&visible);
  OffsetRect(&visible, -rect.left, -rect.top);
  ::SetWindowRgn(m_hWnd, CreateRectRgnIndirect(&visible), FALSE);
  ::SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void COleIPFrameWnd::RecalcLayout() {
  if (!m_hWnd) return;
  RECT client;
  GetClientRect(&client);
  if (HWND bar = ::GetDlgItem(m_hWnd, AFX_IDW_RESIZE_BAR))
    ::MoveWindow(bar, 0, 0, client.right, client.bottom, TRUE);
  const int border = ResizeBorder();
  InflateRect(&client, -border, -border);
  if (HWND inner = GetLayoutClient())
    ::MoveWindow(inner, client.left, client.top, std::max(0L, client.right - client.left),
                 std::max(0L, client.bottom - client.top), TRUE);
}

// ---- Control bars in the container's windows

BOOL COleIPFrameWnd::CreateControlBars() {
  DestroyControlBars();
  HWND frameWindow = nullptr, docWindow = nullptr;
  if (!m_lpFrame || FAILED(m_lpFrame->GetWindow(&frameWindow))) return FALSE;
  m_pMainFrame = new COleCntrFrameWnd(m_lpFrame, frameWindow, this);
  if (m_lpDocFrame && SUCCEEDED(m_lpDocFrame->GetWindow(&docWindow)))
    m_pDocFrame = new COleCntrFrameWnd(m_lpDocFrame, docWindow, this);
  if (OnCreateControlBars(m_pMainFrame, m_pDocFrame)) return TRUE;
  DestroyControlBars();
  return FALSE;
}

void COleIPFrameWnd::DestroyControlBars() {
  delete m_pDocFrame;
  m_pDocFrame = nullptr;
  delete m_pMainFrame;
  m_pMainFrame = nullptr;
}

void COleIPFrameWnd::RecalcContainerBars(BOOL bFrameWindow) {
  if (COleCntrFrameWnd* frame = bFrameWindow ? m_pMainFrame : m_pDocFrame) frame->RecalcLayout();
}

// ---- Messages

BOOL COleIPFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  if (CFrameWnd::PreTranslateMessage(pMsg)) return TRUE;
  if (m_lpFrame && OleTranslateAccelerator(m_lpFrame, &m_frameInfo, pMsg) == S_OK) return TRUE;
  // The program's hidden main frame is not the user's while the object is edited in place:
  // its accelerators never see these keys.
  ::TranslateMessage(pMsg);
  ::DispatchMessageA(pMsg);
  return TRUE;
}
