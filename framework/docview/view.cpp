#include "view.h"

#include "document.h"

const char kViewWindowClass[] = "QuovetView";

const CRuntimeClass CView::classCView = {"CView", sizeof(CView), 0xFFFF, nullptr, &CObject::classCObject};

const CRuntimeClass* CView::GetRuntimeClass() const { return &classCView; }

namespace {
const MessageMapEntry viewMessages[] = {
    OnMessageEntry(WM_PAINT, &CView::OnPaint),
    MessageMapEnd(),
};

void RegisterViewClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSA wc = {};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kViewWindowClass;
  registered = RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}
}  // namespace

const MessageMap CView::messageMap = {&CWnd::messageMap, viewMessages};

const MessageMap* CView::GetMessageMap() const { return &messageMap; }

CView::CView() = default;

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {
  if (m_hWnd) Invalidate(TRUE);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

BOOL CView::PreCreateWindow(CREATESTRUCTA& cs) {
  RegisterViewClass();
  if (!cs.lpszClass) cs.lpszClass = kViewWindowClass;
  return TRUE;
}

BOOL CView::Create(CDocument* pDocument, HWND hWndParent, const RECT& rect, UINT nID) {
  CREATESTRUCTA cs = {};
  cs.style = WS_CHILD | WS_VISIBLE;
  cs.x = rect.left;
  cs.y = rect.top;
  cs.cx = rect.right - rect.left;
  cs.cy = rect.bottom - rect.top;
  cs.hwndParent = hWndParent;
  cs.hMenu = reinterpret_cast<HMENU>(UINT_PTR(nID));
  if (!PreCreateWindow(cs)) return FALSE;
  if (pDocument) pDocument->AddView(this);
  if (!CreateEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy, cs.hwndParent,
                cs.hMenu)) {
    if (pDocument) pDocument->RemoveView(this);
    return FALSE;
  }
  OnInitialUpdate();
  return TRUE;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra)) return TRUE;
  return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra);
}

void CView::PostNcDestroy() {
  if (m_pDocument) m_pDocument->RemoveView(this);
  delete this;
}

LRESULT CView::OnPaint(WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(m_hWnd, &ps);
  CDC dc;
  dc.m_hDC = hdc;
  dc.m_hAttribDC = hdc;
  OnDraw(&dc);
  // The paint DC belongs to BeginPaint.
  dc.m_hDC = nullptr;
  dc.m_hAttribDC = nullptr;
  EndPaint(m_hWnd, &ps);
  return 0;
}
