// Resource ids of the Trellimo module.
#pragma once

#define IDS_TRELLIMO 1               // the control's type name
#define IDS_TRELLIMO_PPG 2           // the property page's name
#define IDS_TRELLIMO_PPG_CAPTION 200  // the property page's caption

#define IDD_ABOUTBOX_TRELLIMO 1
#define IDB_TRELLIMO 1  // toolbox bitmap
#define IDI_ABOUTDLL 1
#define IDD_PROPPAGE_TRELLIMO 200
