// CDRUVApp: the DRUV program, an MDI editor of barcode documents that is at the same time the
// OLE local server of the barcode object "QUOVET.Barcode". CDRUVModule: the program's COM
// module, used for its registry script and type-library registration; its locks are the
// application's OLE locks.
#pragma once
#include "commodule.h"
#include "oletemplateserver.h"
#include "winapp.h"

class CDRUVApp : public CWinApp {
 public:
  CDRUVApp();
  ~CDRUVApp() override;

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override;
  BOOL InitInstance() override;
  int ExitInstance() override;

  BOOL InitATL();
  void OnAppAbout();

  COleTemplateServer m_server;
  BOOL m_bModuleInited = FALSE;
};

class CDRUVModule : public CComModule {
 public:
  LONG Lock() override;
  LONG Unlock() override;
};

extern CDRUVApp theApp;
extern CDRUVModule _Module;
