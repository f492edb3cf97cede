// COleControl in place: its child window in the host's window, activation and deactivation,
// and the in-place interfaces.
#include "olecontrol.h"
#include "olemodule.h"

namespace {
const char kWindowClass[] = "QuovetOleControl";

// Looks the class up under this module's own instance first, so the second and later controls find
// it already registered instead of failing on a duplicate registration.
bool RegisterWindowClass() {
  WNDCLASSA wc = {};
  HINSTANCE instance = AfxGetModuleInstance();
  if (GetClassInfoA(instance, kWindowClass, &wc)) return true;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = DefWindowProcA;  // replaced per window, see CreateControlWindow
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kWindowClass;
  return RegisterClassA(&wc) != 0;
}
}  // namespace

// The control is found through the window's user data. A window without one, such as after
// WM_NCDESTROY has cleared it, gets default handling only.
LRESULT CALLBACK COleControl::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* control = reinterpret_cast<COleControl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!control) return DefWindowProcA(hwnd, message, wParam, lParam);
  try {
    switch (message) {
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        control->DrawInto(dc, client, ps.rcPaint, true);
        EndPaint(hwnd, &ps);
        return 0;
      }
      case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        return 1;
      }
      case WM_LBUTTONDOWN:
        // The first click makes the control UI active. The message still goes on to
        // DefWindowProcA.
        if (!control->m_bUIActive) control->UIActivate();
        break;
      // The last message a window receives, also when the host destroys the parent and takes this
      // child with it. Cutting both links here keeps m_hWnd from naming a dead window.
      case WM_NCDESTROY:
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        control->m_hWnd = nullptr;
        break;
      default:
        break;
    }
  } catch (...) {
    // Nothing escapes into the window manager.
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// A control that still has its window keeps it: the window moves to the new parent and rectangle.
// Otherwise one is created without WS_VISIBLE, and InPlaceActivate shows it later.
BOOL COleControl::CreateControlWindow(HWND parent, const RECT& pos, const RECT& clip) {
  if (m_hWnd) {
    SetParent(m_hWnd, parent);
    SetObjectRects(&pos, &clip);
    return TRUE;
  }
  if (!RegisterWindowClass()) return FALSE;
  HWND hwnd = CreateWindowExA(0, kWindowClass, "", WS_CHILD | WS_CLIPSIBLINGS, pos.left, pos.top,
                              pos.right - pos.left, pos.bottom - pos.top, parent, nullptr, AfxGetModuleInstance(),
                              nullptr);
  if (!hwnd) return FALSE;
  // Messages sent during CreateWindowExA have gone to DefWindowProcA. The pointer is stored before
  // the procedure is swapped, so WindowProc has its control from its first message.
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&COleControl::WindowProc));
  m_hWnd = hwnd;
  m_rcPos = pos;
  return TRUE;
}

void COleControl::DestroyControlWindow() {
  if (m_hWnd) DestroyWindow(m_hWnd);
  m_hWnd = nullptr;
}

// The site passed in wins over the stored one. When the control is already active, the negotiation
// with the host is skipped and only the showing and the UI activation remain.
HRESULT COleControl::InPlaceActivate(LONG iVerb, IOleClientSite* site, HWND hwndParent, LPCRECT posRect) {
  if (!site) site = m_pClientSite;
  if (!site) return E_UNEXPECTED;
  if (!m_bInPlaceActive) {
    IOleInPlaceSite* inPlaceSite = nullptr;
    if (FAILED(site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlaceSite))))
      return OLE_E_NOT_INPLACEACTIVE;
    // S_FALSE is a refusal too, so the test is for S_OK and not for success in general.
    if (inPlaceSite->CanInPlaceActivate() != S_OK) {
      inPlaceSite->Release();
      return E_FAIL;
    }
    ReleaseSite();
    // The reference from QueryInterface passes to the member, and ReleaseSite gives it up.
    m_pInPlaceSite = inPlaceSite;
    m_pInPlaceSite->OnInPlaceActivate();

    HWND parent = nullptr;
    m_pInPlaceSite->GetWindow(&parent);
    if (!parent) parent = hwndParent;
    RECT pos = {0, 0, 0, 0}, clip = {0, 0, 0, 0};
    OLEINPLACEFRAMEINFO frameInfo = {};
    frameInfo.cb = sizeof frameInfo;
    // The frame and document pointers arrive with references that ReleaseSite drops. The document
    // may stay null, so its users test it.
    m_pInPlaceSite->GetWindowContext(&m_pInPlaceFrame, &m_pInPlaceDoc, &pos, &clip, &frameInfo);
    if (posRect) pos = *posRect;
    if (!parent || !CreateControlWindow(parent, pos, clip)) {
      // OnInPlaceActivate has already been sent, so the host must get the matching deactivation
      // before its interfaces are released.
      m_pInPlaceSite->OnInPlaceDeactivate();
      ReleaseSite();
      return E_FAIL;
    }
    // Set only once the window exists, since UIActivate does nothing without this flag.
    m_bInPlaceActive = true;
    if (m_pClientSite) m_pClientSite->ShowObject();
  }
  // Shows without activating. This also brings back a window hidden by OLEIVERB_HIDE, which leaves
  // the control in-place active.
  ShowWindow(m_hWnd, SW_SHOWNA);
  if (iVerb == OLEIVERB_PRIMARY || iVerb == OLEIVERB_UIACTIVATE) return UIActivate();
  return S_OK;
}

HRESULT COleControl::UIActivate() {
  if (!m_bInPlaceActive || m_bUIActive) return S_OK;
  // Set before the calls below, because the host or the focus change can call back in; a nested
  // call then returns at once.
  m_bUIActive = true;
  m_pInPlaceSite->OnUIActivate();
  if (m_hWnd) SetFocus(m_hWnd);
  if (m_pInPlaceFrame) m_pInPlaceFrame->SetActiveObject(static_cast<IOleInPlaceActiveObject*>(this), nullptr);
  if (m_pInPlaceDoc) m_pInPlaceDoc->SetActiveObject(static_cast<IOleInPlaceActiveObject*>(this), nullptr);
  // A null border space says that the control wants no room for tools of its own, so the host can
  // leave its toolbars in place.
  if (m_pInPlaceFrame) m_pInPlaceFrame->SetBorderSpace(nullptr);
  return S_OK;
}

STDMETHODIMP COleControl::GetWindow(HWND* phwnd) {
  if (!phwnd) return E_POINTER;
  *phwnd = m_hWnd;
  return m_hWnd ? S_OK : E_FAIL;
}

STDMETHODIMP COleControl::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

// The teardown runs in the reverse order of activation: UI state, window, notice to the host,
// references. The flag falls before the window goes, so a nested call from a callback returns at
// once. ReleaseSite comes last because the notices need the pointers.
STDMETHODIMP COleControl::InPlaceDeactivate() {
  if (!m_bInPlaceActive) return S_OK;
  if (m_bUIActive) UIDeactivate();
  m_bInPlaceActive = false;
  DestroyControlWindow();
  if (m_pInPlaceSite) m_pInPlaceSite->OnInPlaceDeactivate();
  ReleaseSite();
  return S_OK;
}

STDMETHODIMP COleControl::UIDeactivate() {
  if (!m_bUIActive) return S_OK;
  m_bUIActive = false;
  if (m_pInPlaceDoc) m_pInPlaceDoc->SetActiveObject(nullptr, nullptr);
  if (m_pInPlaceFrame) m_pInPlaceFrame->SetActiveObject(nullptr, nullptr);
  // FALSE says that the deactivation cannot be undone, in line with ReactivateAndUndo.
  if (m_pInPlaceSite) m_pInPlaceSite->OnUIDeactivate(FALSE);
  return S_OK;
}

STDMETHODIMP COleControl::SetObjectRects(LPCRECT lprcPosRect, LPCRECT) {
  if (!lprcPosRect) return E_POINTER;
  // Kept even without a window, since Draw falls back on it when an active control is given no
  // bounds. The clip rectangle is not used.
  m_rcPos = *lprcPosRect;
  if (m_hWnd)
    MoveWindow(m_hWnd, m_rcPos.left, m_rcPos.top, m_rcPos.right - m_rcPos.left, m_rcPos.bottom - m_rcPos.top, TRUE);
  return S_OK;
}

STDMETHODIMP COleControl::ReactivateAndUndo() { return E_NOTIMPL; }
// S_FALSE says that the key was not taken, so the host goes on processing it.
STDMETHODIMP COleControl::TranslateAccelerator(LPMSG) { return S_FALSE; }
STDMETHODIMP COleControl::OnFrameWindowActivate(BOOL) { return S_OK; }
STDMETHODIMP COleControl::OnDocWindowActivate(BOOL) { return S_OK; }
STDMETHODIMP COleControl::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) { return S_OK; }
STDMETHODIMP COleControl::EnableModeless(BOOL) { return S_OK; }
