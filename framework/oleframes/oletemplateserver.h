// COleTemplateServer: the class factory of a server program's documents. Each object it makes
// is a new document of its template (with a frame and view, hidden until a container shows
// it); registered for multiple use, one running program serves every object. It writes the
// registry keys of an insertable in-place server and removes them on unregistration.
#pragma once
#include "olefactory.h"

class CDocTemplate;
class CDocument;

enum OLE_APPTYPE {
  OAT_UNKNOWN = -1,
  OAT_INPLACE_SERVER = 0,
  OAT_SERVER = 1,
  OAT_CONTAINER = 2,
  OAT_DISPATCH_OBJECT = 3,
  OAT_DOC_OBJECT_SERVER = 4,
};

// A document that the class factory made for an OLE client (an embedding or an automation
// object): the client's last release ends it, not the user's windows.
BOOL AfxIsClientDocument(CDocument* pDoc);

class COleTemplateServer : public COleObjectFactory {
 public:
  COleTemplateServer();

  // Makes documents of pDocTemplate for clsid; bMultiInstance: one program per object.
  void ConnectTemplate(REFCLSID clsid, CDocTemplate* pDocTemplate, BOOL bMultiInstance);
  // Writes the server's keys (type names and ProgID from the template's document string);
  // when that fails the user is told (string AFX_IDP_FAILED_TO_UPDATE_REG) and FALSE results.
  BOOL UpdateRegistry(OLE_APPTYPE nAppType = OAT_INPLACE_SERVER);
  // Unregistration (FALSE) removes the keys; registration is UpdateRegistry(OLE_APPTYPE)'s.
  BOOL UpdateRegistry(BOOL bRegister) override;
  static BOOL RegisterAll() { return COleObjectFactory::RegisterAll(); }

  // The system's reference on a registered class object does not keep the program alive.
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;

 protected:
  HRESULT OnCreateObject(IUnknown* outer, IUnknown** inner) override;

 private:
  CDocTemplate* m_pDocTemplate = nullptr;
  LONG m_refs = 0;
};
