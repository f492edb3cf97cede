// In-place activation of a server document: the in-place frame inside the container's window,
// the shared menu and the toolbar in the container's frame while the UI is active, and the
// interfaces that the container drives the activation through.
#include <string>

#include "doctemplate.h"
#include "olecall.h"
#include "oleipframe.h"
#include "oleserverdoc.h"
#include "olestring.h"
#include "view.h"

namespace {
// A new in-place frame of the template with a view of the document, a child of hWndParent at
// rect; NULL when the template has none or it cannot be made.
COleIPFrameWnd* CreateInPlaceFrame(CDocTemplate* pTemplate, CDocument* pDoc, HWND hWndParent, const RECT& rect) {
  if (!pTemplate || !pTemplate->m_pIPFrameClass) return nullptr;
  CObject* made = pTemplate->m_pIPFrameClass->CreateObject();
  auto* frame = dynamic_cast<COleIPFrameWnd*>(made);
  if (!frame) {
    delete made;
    return nullptr;
  }
  CCreateContext context;
  context.m_pNewViewClass = pTemplate->m_pIPViewClass ? pTemplate->m_pIPViewClass : pTemplate->m_pViewClass;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewDocTemplate = pTemplate;
  // A frame whose window could not be made is left to its maker.
  if (!frame->Create(pTemplate->m_nIDInPlaceResource, hWndParent, rect, &context)) {
    delete frame;
    return nullptr;
  }
  return frame;
}
}  // namespace

BOOL COleServerDoc::ActivateInPlace(IOleClientSite* pClientSite, BOOL bUIActivate) {
  if (m_pInPlaceFrame) {
    if (bUIActivate && !m_bUIActive && !UIActivate()) {
      DeactivateInPlace();
      return FALSE;
    }
    return TRUE;
  }
  if (!m_pDocTemplate || !m_pDocTemplate->m_pIPFrameClass) return FALSE;
  IOleInPlaceSite* site = nullptr;
  if (FAILED(pClientSite->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&site))) || !site)
    return FALSE;
  if (site->CanInPlaceActivate() != S_OK || FAILED(site->OnInPlaceActivate())) {
    site->Release();
    return FALSE;
  }
  AfxReleaseAndClear(m_pInPlaceSite);
  m_pInPlaceSite = site;

  HWND parent = nullptr;
  IOleInPlaceFrame* containerFrame = nullptr;
  IOleInPlaceUIWindow* docWindow = nullptr;
  RECT pos = {}, clip = {};
  OLEINPLACEFRAMEINFO info = {};
  info.cb = sizeof info;
  COleIPFrameWnd* frame = nullptr;
  if (SUCCEEDED(site->GetWindow(&parent)) &&
      SUCCEEDED(site->GetWindowContext(&containerFrame, &docWindow, &pos, &clip, &info)) && containerFrame)
    frame = CreateInPlaceFrame(m_pDocTemplate, this, parent, pos);
  if (frame) {
    frame->SetContainer(this, containerFrame, docWindow, info);
    m_pInPlaceFrame = frame;
    frame->RepositionFrame(&pos, &clip);
    frame->RecalcLayout();
  }
  if (containerFrame) containerFrame->Release();
  if (docWindow) docWindow->Release();
  if (!m_pInPlaceFrame) {
    site->OnInPlaceDeactivate();
    AfxReleaseAndClear(m_pInPlaceSite);
    return FALSE;
  }
  if (bUIActivate && !UIActivate()) {
    DeactivateInPlace();
    return FALSE;
  }
  if (m_pInPlaceFrame) m_pInPlaceFrame->ShowWindow(SW_SHOW);
  pClientSite->ShowObject();
  return m_pInPlaceFrame != nullptr;
}

BOOL COleServerDoc::UIActivate() {
  if (!m_pInPlaceSite || !m_pInPlaceFrame || FAILED(m_pInPlaceSite->OnUIActivate())) return FALSE;
  m_bUIActive = TRUE;
  CString shortName;
  m_pDocTemplate->GetDocString(shortName, CDocTemplate::fileNewName);
  const std::wstring name = AfxWideFromAnsi(shortName);
  // Each call below reaches the container, which may end the activation meanwhile.
  if (m_pInPlaceFrame) m_pInPlaceFrame->GetContainerFrame()->SetActiveObject(&m_xOleInPlaceActiveObject, name.c_str());
  if (m_pInPlaceFrame && m_pInPlaceFrame->GetContainerDocWindow())
    m_pInPlaceFrame->GetContainerDocWindow()->SetActiveObject(&m_xOleInPlaceActiveObject, name.c_str());
  if (m_pInPlaceFrame) m_pInPlaceFrame->BuildSharedMenu(m_pDocTemplate->m_hMenuInPlace);
  if (!m_pInPlaceFrame || !m_pInPlaceFrame->CreateControlBars()) {
    DeactivateUI(TRUE);
    return FALSE;
  }
  if (CView* view = m_pInPlaceFrame->GetActiveView()) view->SetFocus();
  return TRUE;
}

void COleServerDoc::DeactivateUI(BOOL bUndoable) {
  if (!m_bUIActive) return;
  m_bUIActive = FALSE;
  if (COleIPFrameWnd* frame = m_pInPlaceFrame) {
    frame->DestroyControlBars();
    frame->DestroySharedMenu();
  }
  if (m_pInPlaceFrame && m_pInPlaceFrame->GetContainerDocWindow())
    m_pInPlaceFrame->GetContainerDocWindow()->SetActiveObject(nullptr, nullptr);
  if (m_pInPlaceFrame) m_pInPlaceFrame->GetContainerFrame()->SetActiveObject(nullptr, nullptr);
  if (IOleInPlaceSite* site = m_pInPlaceSite) {
    site->AddRef();
    if (!bUndoable) site->DiscardUndoState();
    site->OnUIDeactivate(FALSE);
    site->Release();
  }
}

void COleServerDoc::OnDeactivateUI(BOOL bUndoable) {
  DeactivateUI(bUndoable);
  DeactivateInPlace();
}

void COleServerDoc::DeactivateInPlace() {
  if (!m_pInPlaceFrame) return;
  DeactivateUI(TRUE);
  if (COleIPFrameWnd* frame = m_pInPlaceFrame) {
    m_pInPlaceFrame = nullptr;
    frame->ShowWindow(SW_HIDE);
    if (CView* view = frame->GetActiveView()) RemoveView(view);
    frame->SetContainer(nullptr, nullptr, nullptr, OLEINPLACEFRAMEINFO());
    // The frame may be handling the command that ended the activation (Esc).
    AfxDestroyWindowLater(frame->m_hWnd);
  }
  if (IOleInPlaceSite* site = m_pInPlaceSite) {
    m_pInPlaceSite = nullptr;
    site->OnInPlaceDeactivate();
    site->Release();
  }
}

void COleServerDoc::OnInPlaceFrameDestroyed(COleIPFrameWnd* pFrame) {
  if (m_pInPlaceFrame == pFrame) DeactivateInPlace();
}

void COleServerDoc::RequestPositionChange(LPCRECT lpPosRect) {
  IOleInPlaceSite* site = m_pInPlaceSite;
  if (!site || !m_pInPlaceFrame) return;
  site->AddRef();
  site->OnPosRectChange(lpPosRect);
  site->Release();
  // The container places the object through SetObjectRects; one that did not keeps it where it was.
  if (COleIPFrameWnd* frame = m_pInPlaceFrame) {
    const RECT pos = frame->GetPosRect(), clip = frame->GetClipRect();
    frame->RepositionFrame(&pos, &clip);
  }
}

// ---- IOleInPlaceObject

STDMETHODIMP COleServerDoc::XOleInPlaceObject::QueryInterface(REFIID riid, void** ppv) {
  return owner->ExternalQueryInterface(riid, ppv);
}
STDMETHODIMP_(ULONG) COleServerDoc::XOleInPlaceObject::AddRef() { return owner->ExternalAddRef(); }
STDMETHODIMP_(ULONG) COleServerDoc::XOleInPlaceObject::Release() { return owner->ExternalRelease(); }

STDMETHODIMP COleServerDoc::XOleInPlaceObject::GetWindow(HWND* phwnd) {
  if (!phwnd) return E_POINTER;
  *phwnd = owner->m_pInPlaceFrame ? owner->m_pInPlaceFrame->m_hWnd : nullptr;
  return *phwnd ? S_OK : E_FAIL;
}

STDMETHODIMP COleServerDoc::XOleInPlaceObject::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

STDMETHODIMP COleServerDoc::XOleInPlaceObject::InPlaceDeactivate() {
  return AfxGuardedCall([this] {
    owner->DeactivateInPlace();
    return S_OK;
  });
}

STDMETHODIMP COleServerDoc::XOleInPlaceObject::UIDeactivate() {
  return AfxGuardedCall([this] {
    owner->DeactivateUI(TRUE);
    return S_OK;
  });
}

STDMETHODIMP COleServerDoc::XOleInPlaceObject::SetObjectRects(LPCRECT lprcPosRect, LPCRECT lprcClipRect) {
  if (!lprcPosRect || !lprcClipRect) return E_POINTER;
  if (!owner->m_pInPlaceFrame) return E_UNEXPECTED;
  owner->m_pInPlaceFrame->RepositionFrame(lprcPosRect, lprcClipRect);
  return S_OK;
}

STDMETHODIMP COleServerDoc::XOleInPlaceObject::ReactivateAndUndo() { return INPLACE_E_NOTUNDOABLE; }

// ---- IOleInPlaceActiveObject

STDMETHODIMP COleServerDoc::XOleInPlaceActiveObject::QueryInterface(REFIID riid, void** ppv) {
  return owner->ExternalQueryInterface(riid, ppv);
}
STDMETHODIMP_(ULONG) COleServerDoc::XOleInPlaceActiveObject::AddRef() { return owner->ExternalAddRef(); }
STDMETHODIMP_(ULONG) COleServerDoc::XOleInPlaceActiveObject::Release() { return owner->ExternalRelease(); }

STDMETHODIMP COleServerDoc::XOleInPlaceActiveObject::GetWindow(HWND* phwnd) {
  return owner->m_xOleInPlaceObject.GetWindow(phwnd);
}

STDMETHODIMP COleServerDoc::XOleInPlaceActiveObject::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

// The program's own message loop translates its keys (the in-place frame's accelerators); a
// container never hands keys to an object of another process.
STDMETHODIMP COleServerDoc::XOleInPlaceActiveObject::TranslateAccelerator(LPMSG) { return S_FALSE; }

STDMETHODIMP COleServerDoc::XOleInPlaceActiveObject::OnFrameWindowActivate(BOOL) { return S_OK; }
STDMETHODIMP COleServerDoc::XOleInPlaceActiveObject::OnDocWindowActivate(BOOL) { return S_OK; }

STDMETHODIMP COleServerDoc::XOleInPlaceActiveObject::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*,
                                                                  BOOL fFrameWindow) {
  return AfxGuardedCall([&] {
    if (owner->m_pInPlaceFrame && owner->m_bUIActive) owner->m_pInPlaceFrame->RecalcContainerBars(fFrameWindow);
    return S_OK;
  });
}

STDMETHODIMP COleServerDoc::XOleInPlaceActiveObject::EnableModeless(BOOL) { return S_OK; }
