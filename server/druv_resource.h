// Resource ids of DRUV.exe (druv.rc) besides the document's command ids (druv_commands.h).
#pragma once

#define IDR_MAINFRAME 128       // main frame: menu, accelerators, icon, title, toolbar
#define IDR_DRUVTYPE 129        // document template: menu, document icon, document string
#define IDR_SRVR_EMBEDDED 5     // embedded object open in its own window: menu, accelerators
#define IDR_SRVR_INPLACE 4      // in place in a container: menu, accelerators, toolbar
#define IDP_OLE_INIT_FAILED 100 // message when OLE cannot be initialised
#define IDD_ABOUTBOX 100        // the about box
#define IDR_DRUV 102            // the "REGISTRY" script of the AppID keys
#define IDC_VERSION 1041        // the about box's version line
