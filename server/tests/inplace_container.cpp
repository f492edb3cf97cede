/*
 * Plays the container's side of in-place activation with real windows, so that an embedded object
 * can be activated in a test. The site hands the object two helpers, one for the frame and one for
 * the document window, and both work on their owner's windows and log. Calls are counted or
 * recorded in the log, and the border space kept there also decides the layout. When the object's
 * user interface goes away, the container puts back its own menu and gives the document window the
 * whole client area.
 */
#include "inplace_container.h"

namespace {
const char kFrameClass[] = "DruvTestContainerFrame";
const char kDocClass[] = "DruvTestContainerDoc";

LRESULT CALLBACK FrameProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hWnd, message, wParam, lParam);
}

void RegisterClasses() {
  static bool registered = false;
  // A class name can be registered only once per process, while a test program may create several
  // containers.
  if (registered) return;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = &FrameProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kFrameClass;
  RegisterClassA(&wc);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kDocClass;
  RegisterClassA(&wc);
  registered = true;
}

// Takes the new reference before dropping the old one, so setting the object already held cannot
// destroy it in between.
template <class T>
void SetReleased(T*& slot, T* value) {
  if (value) value->AddRef();
  if (slot) slot->Release();
  slot = value;
}
}  // namespace

// Keeps dispatching messages until the time is up, so windows and COM calls that depend on
// messages can go on while a test waits.
void PumpMessagesFor(DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    const DWORD now = GetTickCount();
    // The difference is read as signed, which survives the tick counter's wrap: end 0x10 and now
    // 0xFFFFFFF0 leave 0x20, so 32 ms remain.
    if (LONG(end - now) <= 0) return;
    // Sleeps until input arrives or the remaining time has passed, instead of spinning.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, end - now, QS_ALLINPUT);
  }
}

InPlaceContainer::InPlaceContainer(const RECT& posRect) : m_pos(posRect) {
  // The helpers reach windows, menus and log only through owner, so it is set before anything else
  // happens.
  m_xFrame.owner = this;
  m_xDoc.owner = this;
  RegisterClasses();
  m_menu = CreateMenu();
  m_filePopup = CreatePopupMenu();
  AppendMenuA(m_filePopup, MF_STRING, 100, "&Close");
  // The popup now belongs to the menu bar and is destroyed with it, although InsertMenus also
  // lends it to the shared menu.
  AppendMenuA(m_menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(m_filePopup), "&File");
  m_frame = CreateWindowExA(0, kFrameClass, "In-place container", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 20, 20, 640,
                            420, nullptr, m_menu, GetModuleHandleA(nullptr), nullptr);
  // The size is a placeholder; LayOut below fits the window to the frame.
  m_doc = CreateWindowExA(WS_EX_CLIENTEDGE, kDocClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 10,
                          10, m_frame, nullptr, GetModuleHandleA(nullptr), nullptr);
  LayOut();
  ShowWindow(m_frame, SW_SHOW);
  UpdateWindow(m_frame);
}

InPlaceContainer::~InPlaceContainer() {
  // The object is let go while the frame window still exists.
  SetReleased<IOleInPlaceActiveObject>(m_activeObject, nullptr);
  if (m_frame) DestroyWindow(m_frame);  // the menu bar goes with it
}

// The document window gets what the object's border space leaves of the frame. In a client area of
// 600 by 400 with a top border of 28, it lies at 0,28 and is 600 by 372.
void InPlaceContainer::LayOut() {
  RECT client;
  GetClientRect(m_frame, &client);
  MoveWindow(m_doc, client.left + log.border.left, client.top + log.border.top,
             client.right - client.left - log.border.left - log.border.right,
             client.bottom - client.top - log.border.top - log.border.bottom, TRUE);
}

// Each interface is a base class with its own place in the object, so the pointer must be cast to
// that base before it is stored. IUnknown is answered with the client site, the same pointer every
// time.
STDMETHODIMP InPlaceContainer::QueryInterface(REFIID riid, void** ppv) {
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleClientSite))
    *ppv = static_cast<IOleClientSite*>(this);
  else if (IsEqualIID(riid, IID_IOleWindow) || IsEqualIID(riid, IID_IOleInPlaceSite))
    *ppv = static_cast<IOleInPlaceSite*>(this);
  else if (IsEqualIID(riid, IID_IAdviseSink))
    *ppv = static_cast<IAdviseSink*>(this);
  else {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  return S_OK;
}

STDMETHODIMP InPlaceContainer::GetMoniker(DWORD, DWORD, IMoniker** ppmk) {
  *ppmk = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP InPlaceContainer::GetContainer(IOleContainer** ppContainer) {
  *ppContainer = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP InPlaceContainer::ShowObject() {
  ++log.showObject;
  return S_OK;
}

STDMETHODIMP InPlaceContainer::GetWindow(HWND* phwnd) {
  *phwnd = m_doc;
  return S_OK;
}

STDMETHODIMP InPlaceContainer::OnInPlaceActivate() {
  ++log.inPlaceActivate;
  return S_OK;
}

STDMETHODIMP InPlaceContainer::OnUIActivate() {
  ++log.uiActivate;
  return S_OK;
}

STDMETHODIMP InPlaceContainer::GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc,
                                                LPRECT lprcPosRect, LPRECT lprcClipRect,
                                                LPOLEINPLACEFRAMEINFO lpFrameInfo) {
  *ppFrame = &m_xFrame;
  *ppDoc = &m_xDoc;
  *lprcPosRect = m_pos;
  // The clip rectangle is in coordinates of the document window, the same window that GetWindow
  // reports as the object's parent.
  GetClientRect(m_doc, lprcClipRect);
  lpFrameInfo->fMDIApp = FALSE;
  lpFrameInfo->hwndFrame = m_frame;
  lpFrameInfo->haccel = nullptr;
  // No accelerators are offered to the object.
  lpFrameInfo->cAccelEntries = 0;
  return S_OK;
}

// Undoes what the frame's SetMenu and SetBorderSpace changed, whether or not the object has
// cleared them itself.
STDMETHODIMP InPlaceContainer::OnUIDeactivate(BOOL) {
  ++log.uiDeactivate;
  // The container's own menu and the whole client area come back.
  ::SetMenu(m_frame, m_menu);
  log.border = {};
  LayOut();
  return S_OK;
}

STDMETHODIMP InPlaceContainer::OnInPlaceDeactivate() {
  ++log.inPlaceDeactivate;
  return S_OK;
}

STDMETHODIMP InPlaceContainer::DiscardUndoState() {
  ++log.discardUndo;
  return S_OK;
}

STDMETHODIMP InPlaceContainer::OnPosRectChange(LPCRECT lprcPosRect) {
  ++log.posRectChange;
  log.lastPosRect = *lprcPosRect;
  // Kept as well as logged, so a later GetWindowContext hands out the new position.
  m_pos = *lprcPosRect;
  // Granted as asked.
  if (IOleInPlaceObject* inPlace = InPlaceObject()) {
    RECT clip;
    GetClientRect(m_doc, &clip);
    // The object is called back while its own notification is still running. The clip stays the
    // whole document window, whatever position was asked for.
    inPlace->SetObjectRects(&m_pos, &clip);
    inPlace->Release();
  }
  return S_OK;
}

// Asks the object given by the test first and then the active one. The caller gets a counted
// reference to release, or null if neither offers the interface.
IOleInPlaceObject* InPlaceContainer::InPlaceObject() {
  IOleInPlaceObject* inPlace = nullptr;
  if (object && SUCCEEDED(object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace))))
    return inPlace;
  if (m_activeObject &&
      SUCCEEDED(m_activeObject->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace))))
    return inPlace;
  return nullptr;
}

// ---- The frame

STDMETHODIMP InPlaceContainer::XFrame::QueryInterface(REFIID riid, void** ppv) {
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleWindow) ||
      IsEqualIID(riid, IID_IOleInPlaceUIWindow) || IsEqualIID(riid, IID_IOleInPlaceFrame)) {
    *ppv = static_cast<IOleInPlaceFrame*>(this);
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP InPlaceContainer::XFrame::GetWindow(HWND* phwnd) {
  *phwnd = owner->m_frame;
  return S_OK;
}

STDMETHODIMP InPlaceContainer::XFrame::GetBorder(LPRECT lprectBorder) {
  GetClientRect(owner->m_frame, lprectBorder);
  return S_OK;
}

STDMETHODIMP InPlaceContainer::XFrame::SetBorderSpace(LPCBORDERWIDTHS pborderwidths) {
  // Null means that the object wants no border space, which is recorded as four zero widths.
  owner->log.border = pborderwidths ? *pborderwidths : BORDERWIDTHS{};
  owner->LayOut();
  return S_OK;
}

STDMETHODIMP InPlaceContainer::XFrame::SetActiveObject(IOleInPlaceActiveObject* pActiveObject, LPCOLESTR pszObjName) {
  if (pActiveObject) {
    ++owner->log.activeObjectSet;
    owner->log.activeObjectName = pszObjName ? pszObjName : L"";
  } else {
    // Only the count changes here; the name from the last activation stays in the log.
    ++owner->log.activeObjectCleared;
  }
  SetReleased(owner->m_activeObject, pActiveObject);
  return S_OK;
}

STDMETHODIMP InPlaceContainer::XFrame::InsertMenus(HMENU hmenuShared, LPOLEMENUGROUPWIDTHS lpMenuWidths) {
  ++owner->log.insertMenus;
  owner->log.insertMenusMenu = hmenuShared;
  // The container's file group; a menu this process cannot change takes nothing.
  owner->log.containerMenuInserted =
      InsertMenuA(hmenuShared, 0, MF_BYPOSITION | MF_POPUP | MF_STRING,
                  reinterpret_cast<UINT_PTR>(owner->m_filePopup), "&File") != FALSE;
  // Entries 0, 2 and 4 count the container's popups and the odd ones are left to the object. One
  // popup in group 0 is all that is offered, or none if the insertion failed.
  lpMenuWidths->width[0] = owner->log.containerMenuInserted ? 1 : 0;
  lpMenuWidths->width[2] = 0;
  lpMenuWidths->width[4] = 0;
  return S_OK;
}

STDMETHODIMP InPlaceContainer::XFrame::SetMenu(HMENU hmenuShared, HOLEMENU holemenu, HWND hwndActiveObject) {
  ContainerLog& log = owner->log;
  ++log.setMenu;
  log.setMenuMenu = hmenuShared;
  log.setMenuHadDescriptor = holemenu != nullptr;
  log.setMenuActiveWindow = hwndActiveObject;
  // A null menu asks for the container's own menu back; what was recorded of the last shared menu
  // stays.
  if (!hmenuShared) {
    ::SetMenu(owner->m_frame, owner->m_menu);
    return S_OK;
  }
  const int count = GetMenuItemCount(hmenuShared);
  // GetMenuItemCount gives -1 for a menu it cannot read, so this is false then and the loop below
  // does not run.
  log.menuReadable = count > 0;
  log.menuTexts.clear();
  for (int i = 0; i < count; ++i) {
    char text[128] = "";
    GetMenuStringA(hmenuShared, UINT(i), text, int(sizeof text), MF_BYPOSITION);
    log.menuTexts.push_back(text);
  }
  // The global qualifier is needed, because this method's own name hides the system function.
  log.menuShown = ::SetMenu(owner->m_frame, hmenuShared) != FALSE;
  return S_OK;
}

STDMETHODIMP InPlaceContainer::XFrame::RemoveMenus(HMENU hmenuShared) {
  ++owner->log.removeMenus;
  // RemoveMenu takes the popup out without destroying it, as the container's own menu bar still
  // uses it. If nothing was inserted, position 0 would be an item of the object.
  if (owner->log.containerMenuInserted) RemoveMenu(hmenuShared, 0, MF_BYPOSITION);
  return S_OK;
}

// ---- The document window

STDMETHODIMP InPlaceContainer::XDocWindow::QueryInterface(REFIID riid, void** ppv) {
  // Unlike the frame helper, this one does not answer to IOleInPlaceFrame, so the object can tell
  // the two apart.
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleWindow) ||
      IsEqualIID(riid, IID_IOleInPlaceUIWindow)) {
    *ppv = static_cast<IOleInPlaceUIWindow*>(this);
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP InPlaceContainer::XDocWindow::GetWindow(HWND* phwnd) {
  *phwnd = owner->m_doc;
  return S_OK;
}

STDMETHODIMP InPlaceContainer::XDocWindow::GetBorder(LPRECT lprectBorder) {
  // Measured in the document window itself, so any border space the frame has given away is
  // already left out.
  GetClientRect(owner->m_doc, lprectBorder);
  return S_OK;
}
