#include "oletemplateserver.h"

#include <string>

#include "cstring.h"
#include "doctemplate.h"
#include "oleserverdoc.h"
#include "olestring.h"
#include "registry.h"
#include "stdids.h"
#include "wnd.h"

namespace {
// The program's path as a server command: the short form, which needs no quotes, when the
// system has one; else the long path in quotes.
std::wstring ServerPath() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (!n || n >= MAX_PATH) return std::wstring();
  wchar_t shortPath[MAX_PATH];
  DWORD m = GetShortPathNameW(path, shortPath, MAX_PATH);
  if (m && m < MAX_PATH && !wcschr(shortPath, L' ')) return shortPath;
  return L"\"" + std::wstring(path, n) + L"\"";
}

std::wstring Wide(const CString& text) { return AfxWideFromAnsi(text); }

struct ClassKey {
  const wchar_t* subkey;  // under HKCR\CLSID\{clsid}; NULL: the ProgID key
  const wchar_t* name;    // NULL: the default value
  int value;              // which text of Texts the value holds
};

// The values the keys get.
enum { kLongName, kProgId, kClassId, kServer, kIcon, kShortName, kAppName, kEmpty, kMisc, kEditVerb, kOpenVerb,
       kHandler, kProgEditVerb, kTextCount };

const ClassKey kProgIdKeys[] = {
    {L"", nullptr, kLongName},
    {L"\\CLSID", nullptr, kClassId},
    {L"\\Insertable", nullptr, kEmpty},
    {L"\\protocol\\StdFileEditing\\server", nullptr, kServer},
    {L"\\protocol\\StdFileEditing\\verb\\0", nullptr, kProgEditVerb},
};

const ClassKey kClassKeys[] = {
    {L"", nullptr, kLongName},
    {L"\\ProgID", nullptr, kProgId},
    {L"\\LocalServer32", nullptr, kServer},
    {L"\\InprocHandler32", nullptr, kHandler},
    {L"\\Insertable", nullptr, kEmpty},
    {L"\\DefaultIcon", nullptr, kIcon},
    {L"\\AuxUserType\\2", nullptr, kShortName},
    {L"\\AuxUserType\\3", nullptr, kAppName},
    {L"\\MiscStatus", nullptr, kMisc},
    {L"\\verb\\0", nullptr, kEditVerb},
    {L"\\verb\\1", nullptr, kOpenVerb},
};
}  // namespace

COleTemplateServer::COleTemplateServer() : COleObjectFactory(CLSID_NULL, nullptr, FALSE, nullptr) {}

void COleTemplateServer::ConnectTemplate(REFCLSID clsid, CDocTemplate* pDocTemplate, BOOL bMultiInstance) {
  SetClass(clsid, bMultiInstance);
  m_pDocTemplate = pDocTemplate;
  pDocTemplate->SetServerClassID(clsid);
}

STDMETHODIMP_(ULONG) COleTemplateServer::AddRef() { return ULONG(InterlockedIncrement(&m_refs)); }
STDMETHODIMP_(ULONG) COleTemplateServer::Release() { return ULONG(InterlockedDecrement(&m_refs)); }

BOOL AfxIsClientDocument(CDocument* pDoc) {
  auto* server = dynamic_cast<COleServerDoc*>(pDoc);
  return server && !server->m_bAutoDelete;
}

HRESULT COleTemplateServer::OnCreateObject(IUnknown* outer, IUnknown** inner) {
  if (outer) return CLASS_E_NOAGGREGATION;
  if (!m_pDocTemplate) return E_UNEXPECTED;
  // Out of sight and apart from the user's documents: the user's commands act on what is shown.
  auto* doc = dynamic_cast<COleServerDoc*>(m_pDocTemplate->OpenDocumentFile(nullptr, FALSE));
  if (!doc) return E_OUTOFMEMORY;
  // The creator's reference becomes the client's: its last release ends the document, which
  // marks it as the client's (AfxIsClientDocument).
  doc->m_bAutoDelete = FALSE;
  doc->SetDocTemplate(m_pDocTemplate);
  *inner = doc->GetControllingUnknown();
  return S_OK;
}

BOOL COleTemplateServer::UpdateRegistry(OLE_APPTYPE) {
  if (!m_pDocTemplate) return FALSE;
  CString progId, longName, shortName, appName;
  m_pDocTemplate->GetDocString(progId, CDocTemplate::regFileTypeId);
  m_pDocTemplate->GetDocString(longName, CDocTemplate::regFileTypeName);
  m_pDocTemplate->GetDocString(shortName, CDocTemplate::fileNewName);
  appName.LoadString(AFX_IDS_APP_TITLE);
  if (progId.IsEmpty()) return FALSE;
  const std::wstring server = ServerPath();
  std::wstring texts[kTextCount];
  texts[kLongName] = Wide(longName);
  texts[kProgId] = Wide(progId);
  texts[kClassId] = AfxGuidText(GetClassID());
  texts[kServer] = server;
  // The document icon: the template's place among the program's icons (after the program's).
  texts[kIcon] = server + L",1";
  texts[kShortName] = Wide(shortName);
  texts[kAppName] = Wide(appName);
  texts[kMisc] = L"32";
  texts[kEditVerb] = Wide("編集(&E),0,2");
  texts[kOpenVerb] = Wide("開く(&O),0,2");
  texts[kHandler] = L"ole32.dll";
  texts[kProgEditVerb] = Wide("編集(&E)");
  bool ok = !server.empty();
  for (const ClassKey& key : kProgIdKeys)
    ok = ok && AfxOleSetClassesValue((texts[kProgId] + key.subkey).c_str(), key.name, texts[key.value].c_str());
  const std::wstring classKey = L"CLSID\\" + texts[kClassId];
  for (const ClassKey& key : kClassKeys)
    ok = ok && AfxOleSetClassesValue((classKey + key.subkey).c_str(), key.name, texts[key.value].c_str());
  if (!ok) {
    CString text;
    text.LoadString(AFX_IDP_FAILED_TO_UPDATE_REG);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
  }
  return ok;
}

BOOL COleTemplateServer::UpdateRegistry(BOOL bRegister) {
  if (bRegister || !m_pDocTemplate) return TRUE;
  CString progId;
  m_pDocTemplate->GetDocString(progId, CDocTemplate::regFileTypeId);
  return AfxOleUnregisterClass(GetClassID(), progId);
}
