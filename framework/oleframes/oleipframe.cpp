#include "oleipframe.h"

#include "instance.h"

// ---- COleResizeBar

namespace {
const MessageMapEntry resizeBarMessages[] = {
    OnMessageEntry(WM_PAINT, &COleResizeBar::OnPaint),
    OnMessageEntry(WM_NCHITTEST, &COleResizeBar::OnNcHitTest),
    MessageMapEnd(),
};
const int kHandle = 5;  // width of the hatched border and size of the handles
}  // namespace

const MessageMap COleResizeBar::messageMap = {&CWnd::messageMap, resizeBarMessages};
const MessageMap* COleResizeBar::GetMessageMap() const { return &messageMap; }

COleResizeBar::COleResizeBar() = default;
COleResizeBar::~COleResizeBar() { DestroyWindow(); }

BOOL COleResizeBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = "QuovetResizeBar";
    registered = RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }
  RECT rect;
  pParentWnd->GetClientRect(&rect);
  m_dwStyle = dwStyle;
  // Beneath the view: the view covers the inside, the bar shows round it.
  return CWnd::CreateEx(WS_EX_TRANSPARENT, "QuovetResizeBar", nullptr, dwStyle | WS_CLIPSIBLINGS, 0, 0,
                        rect.right, rect.bottom, pParentWnd->m_hWnd, reinterpret_cast<HMENU>(UINT_PTR(nID)));
}

LRESULT COleResizeBar::OnPaint(WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  RECT rect;
  GetClientRect(&rect);
  HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, GetSysColor(COLOR_WINDOWFRAME));
  RECT edges[4] = {{0, 0, rect.right, kHandle},
                   {0, rect.bottom - kHandle, rect.right, rect.bottom},
                   {0, 0, kHandle, rect.bottom},
                   {rect.right - kHandle, 0, rect.right, rect.bottom}};
  for (const RECT& edge : edges) FillRect(dc, &edge, hatch);
  DeleteObject(hatch);
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const int xs[3] = {0, (rect.right - kHandle) / 2, rect.right - kHandle};
  const int ys[3] = {0, (rect.bottom - kHandle) / 2, rect.bottom - kHandle};
  for (int x : xs)
    for (int y : ys) {
      if (x == xs[1] && y == ys[1]) continue;
      RECT handle = {x, y, x + kHandle, y + kHandle};
      FillRect(dc, &handle, black);
    }
  EndPaint(m_hWnd, &ps);
  return 0;
}

LRESULT COleResizeBar::OnNcHitTest(WPARAM, LPARAM) { return HTCLIENT; }

// ---- COleDropTarget

COleDropTarget::COleDropTarget() = default;
COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* pWnd) {
  if (FAILED(RegisterDragDrop(pWnd->m_hWnd, &m_xDropTarget))) return FALSE;
  m_hWnd = pWnd->m_hWnd;
  return TRUE;
}

void COleDropTarget::Revoke() {
  if (m_hWnd) RevokeDragDrop(m_hWnd);
  m_hWnd = nullptr;
}

STDMETHODIMP COleDropTarget::XDropTarget::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
    *ppv = static_cast<IDropTarget*>(this);
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP COleDropTarget::XDropTarget::DragEnter(IDataObject*, DWORD, POINTL, DWORD* pdwEffect) {
  *pdwEffect = DROPEFFECT_NONE;
  return S_OK;
}
STDMETHODIMP COleDropTarget::XDropTarget::DragOver(DWORD, POINTL, DWORD* pdwEffect) {
  *pdwEffect = DROPEFFECT_NONE;
  return S_OK;
}
STDMETHODIMP COleDropTarget::XDropTarget::Drop(IDataObject*, DWORD, POINTL, DWORD* pdwEffect) {
  *pdwEffect = DROPEFFECT_NONE;
  return S_OK;
}

// ---- COleIPFrameWnd

const CRuntimeClass COleIPFrameWnd::classCOleIPFrameWnd = {"COleIPFrameWnd", sizeof(COleIPFrameWnd), 0xFFFF,
                                                           nullptr, &CFrameWnd::classCFrameWnd};
const CRuntimeClass* COleIPFrameWnd::GetRuntimeClass() const { return &classCOleIPFrameWnd; }

COleIPFrameWnd::COleIPFrameWnd() = default;
COleIPFrameWnd::~COleIPFrameWnd() = default;

BOOL COleIPFrameWnd::Create(UINT nIDResource, HWND hWndParent, const RECT& rect, CCreateContext* pContext) {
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
