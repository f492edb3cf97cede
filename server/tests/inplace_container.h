// A minimal OLE container of the tests' own that activates an object in place: a frame window
// with a menu bar and a document window inside it, over real windows of the test's thread,
// with the site, in-place frame and document window interfaces of one embedded object. Every
// call the object makes is recorded for the tests to look at.
#pragma once
#include <windows.h>
#include <ole2.h>

#include <string>
#include <vector>

// What the object did to the container.
struct ContainerLog {
  int inPlaceActivate = 0, uiActivate = 0, uiDeactivate = 0, inPlaceDeactivate = 0, discardUndo = 0;
  int insertMenus = 0, setMenu = 0, removeMenus = 0, showObject = 0, dataChange = 0;
  HMENU insertMenusMenu = nullptr;
  bool containerMenuInserted = false;  // our own popup went into the shared menu
  // The last SetMenu of the frame.
  HMENU setMenuMenu = nullptr;
  bool setMenuHadDescriptor = false;
  HWND setMenuActiveWindow = nullptr;
  bool menuShown = false;              // ::SetMenu of the frame with the shared menu worked
  bool menuReadable = false;           // the shared menu's items could be read here
  std::vector<std::string> menuTexts;  // its top-level texts when they could
  // SetActiveObject of the frame: calls with an object and with none, the last name.
  int activeObjectSet = 0, activeObjectCleared = 0;
  std::wstring activeObjectName;
  BORDERWIDTHS border = {};  // the last border space the object took in the frame
  int posRectChange = 0;
  RECT lastPosRect = {};
  // EnableModeless of the frame: the calls that held the container's modeless windows back and
  // those that let them go again.
  int modelessDisabled = 0, modelessEnabled = 0;
};

class InPlaceContainer : public IOleClientSite, public IOleInPlaceSite, public IAdviseSink {
 public:
  // posRect: where the object goes in the document window.
  explicit InPlaceContainer(const RECT& posRect);
  ~InPlaceContainer();

  bool Created() const { return m_frame && m_doc; }
  HWND Frame() const { return m_frame; }
  HWND DocWindow() const { return m_doc; }
  const RECT& PosRect() const { return m_pos; }
  ContainerLog log;
  // CanInPlaceActivate's answer: S_OK, or S_FALSE for a container that embeds only.
  HRESULT canInPlaceActivate = S_OK;
  // The object, for SetObjectRects when it asks for a new place (not held).
  IOleObject* object = nullptr;
  // The object's IOleInPlaceObject (a new reference), NULL when it is not active in place.
  // Wine's default handler answers only its own interfaces for an object of a local server,
  // so it comes from the active object that the object handed the frame.
  IOleInPlaceObject* InPlaceObject();

  // IUnknown (static lifetime: the test owns the container)
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  // IOleClientSite
  STDMETHODIMP SaveObject() override { return S_OK; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** ppmk) override;
  STDMETHODIMP GetContainer(IOleContainer** ppContainer) override;
  STDMETHODIMP ShowObject() override;
  STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
  STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }
  // IOleWindow / IOleInPlaceSite
  STDMETHODIMP GetWindow(HWND* phwnd) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return S_OK; }
  STDMETHODIMP CanInPlaceActivate() override { return canInPlaceActivate; }
  STDMETHODIMP OnInPlaceActivate() override;
  STDMETHODIMP OnUIActivate() override;
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc, LPRECT lprcPosRect,
                                LPRECT lprcClipRect, LPOLEINPLACEFRAMEINFO lpFrameInfo) override;
  STDMETHODIMP Scroll(SIZE) override { return S_OK; }
  STDMETHODIMP OnUIDeactivate(BOOL) override;
  STDMETHODIMP OnInPlaceDeactivate() override;
  STDMETHODIMP DiscardUndoState() override;
  STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
  STDMETHODIMP OnPosRectChange(LPCRECT lprcPosRect) override;
  // IAdviseSink
  STDMETHODIMP_(void) OnDataChange(FORMATETC*, STGMEDIUM*) override { ++log.dataChange; }
  STDMETHODIMP_(void) OnViewChange(DWORD, LONG) override {}
  STDMETHODIMP_(void) OnRename(IMoniker*) override {}
  STDMETHODIMP_(void) OnSave() override {}
  STDMETHODIMP_(void) OnClose() override {}

 private:
  struct XFrame : IOleInPlaceFrame {
    InPlaceContainer* owner;
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetWindow(HWND* phwnd) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return S_OK; }
    STDMETHODIMP GetBorder(LPRECT lprectBorder) override;
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS pborderwidths) override;
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* pActiveObject, LPCOLESTR pszObjName) override;
    STDMETHODIMP InsertMenus(HMENU hmenuShared, LPOLEMENUGROUPWIDTHS lpMenuWidths) override;
    STDMETHODIMP SetMenu(HMENU hmenuShared, HOLEMENU holemenu, HWND hwndActiveObject) override;
    STDMETHODIMP RemoveMenus(HMENU hmenuShared) override;
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL fEnable) override {
      ++(fEnable ? owner->log.modelessEnabled : owner->log.modelessDisabled);
      return S_OK;
    }
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }
  };
  // The document window takes no tools of the object's.
  struct XDocWindow : IOleInPlaceUIWindow {
    InPlaceContainer* owner;
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetWindow(HWND* phwnd) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return S_OK; }
    STDMETHODIMP GetBorder(LPRECT lprectBorder) override;
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  };
  // The document window fills the frame's client area below the object's tools.
  void LayOut();

  XFrame m_xFrame;
  XDocWindow m_xDoc;
  HWND m_frame = nullptr;
  HWND m_doc = nullptr;
  HMENU m_menu = nullptr;       // the container's own menu bar
  HMENU m_filePopup = nullptr;  // its popup that goes into the shared menu
  RECT m_pos;
  IOleInPlaceActiveObject* m_activeObject = nullptr;
};

// Handles the test thread's messages (and so the object's calls into the container) for ms.
void PumpMessagesFor(DWORD ms);
// Pumps until done() holds or ms have passed; done()'s last answer.
template <class F>
bool PumpUntil(F done, DWORD ms) {
  for (DWORD waited = 0; waited < ms; waited += 50) {
    if (done()) return true;
    PumpMessagesFor(50);
  }
  return done();
}
