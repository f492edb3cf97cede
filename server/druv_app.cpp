#include "druv_app.h"

#include "about_dlg.h"
#include "child_frame.h"
#include "druv_doc.h"
#include "druv_resource.h"
#include "druv_view.h"
#include "inplace_frame.h"
#include "main_frame.h"
#include "oleinit.h"
#include "olemodule.h"
#include "quovet_ids.h"
#include "stdids.h"
#include "doctemplate.h"

CDRUVApp theApp;
CDRUVModule _Module;

namespace {
// The program defines no objects of the COM module.
_ATL_OBJMAP_ENTRY ObjectMap[] = {{nullptr, nullptr, 0}};

const MessageMapEntry appMessages[] = {
    OnCommandEntry(ID_APP_ABOUT, &CDRUVApp::OnAppAbout),
    OnCommandEntry(ID_FILE_NEW, &CWinApp::OnFileNew),
    OnCommandEntry(ID_FILE_OPEN, &CWinApp::OnFileOpen),
    MessageMapEnd(),
};
}  // namespace

const MessageMap CDRUVApp::messageMap = {&CWinApp::messageMap, appMessages};
const MessageMap* CDRUVApp::GetMessageMap() const { return &messageMap; }

LONG CDRUVModule::Lock() {
  AfxOleLockApp();
  return 1;
}

LONG CDRUVModule::Unlock() {
  AfxOleUnlockApp();
  return 0;
}

CDRUVApp::CDRUVApp() = default;
CDRUVApp::~CDRUVApp() = default;

BOOL CDRUVApp::InitATL() {
  m_bModuleInited = TRUE;
  _Module.Init(ObjectMap, m_hInstance);
  return TRUE;
}

BOOL CDRUVApp::InitInstance() {
  if (!AfxOleInit()) {
    AfxMessageBox(IDP_OLE_INIT_FAILED);
    return FALSE;
  }
  if (!InitATL()) return FALSE;
  AfxEnableControlContainer();
  Enable3dControlsStatic();
  SetRegistryKey("Local AppWizard-Generated Applications");
  LoadStdProfileSettings(4);

  auto* pDocTemplate = new CMultiDocTemplate(IDR_DRUVTYPE, &CDRUVDoc::classCDRUVDoc, &CChildFrame::classCChildFrame,
                                             &CDRUVView::classCDRUVView);
  pDocTemplate->SetServerInfo(IDR_SRVR_EMBEDDED, IDR_SRVR_INPLACE, &CInPlaceFrame::classCInPlaceFrame);
  AddDocTemplate(pDocTemplate);
  // One running program serves every object: the factory is registered for multiple use.
  m_server.ConnectTemplate(CLSID_DRUVDocument, pDocTemplate, FALSE);
  COleTemplateServer::RegisterAll();
  _Module.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE);

  auto* pMainFrame = new CMainFrame;
  if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
    // No window was left that would delete it (no display, or its toolbar failed).
    delete pMainFrame;
    return FALSE;
  }
  m_pMainWnd = pMainFrame;

  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  // Started by OLE: hidden, unregistered, alive while OLE holds objects of it.
  if (cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated) return TRUE;

  // Every ordinary start registers again; nothing here stops the start.
  m_server.UpdateRegistry(OAT_INPLACE_SERVER);
  _Module.UpdateRegistryFromResource(IDR_DRUV, TRUE);
  _Module.RegisterServer(TRUE);
  COleObjectFactory::UpdateRegistryAll(TRUE);

  if (!ProcessShellCommand(cmdInfo)) return FALSE;
  pMainFrame->ShowWindow(m_nCmdShow);
  pMainFrame->UpdateWindow();
  return TRUE;
}

int CDRUVApp::ExitInstance() {
  if (m_bModuleInited) {
    _Module.RevokeClassObjects();
    _Module.Term();
  }
  return CWinApp::ExitInstance();
}

void CDRUVApp::OnAppAbout() {
  CAboutDlg aboutDlg;
  aboutDlg.DoModal();
}
