// Resource ids of the Trellimo module.
#pragma once

#define IDS_TRELLIMO 1               // the control's type name
#define IDS_TRELLIMO_PPG 2           // the property page's name
#define IDS_TRELLIMO_PPG_CAPTION 200  // the property page's caption

#define IDD_ABOUTBOX_TRELLIMO 1
#define IDB_TRELLIMO 1  // toolbox bitmap
#define IDI_ABOUTDLL 1
#define IDD_PROPPAGE_TRELLIMO 200

// Controls of the property page (dialog 200). The page shares the settings dialog's layout
// model; where its ids differ from the dialog's, the page maps them (trellimo_ppg_layout.cpp).
#define IDC_PPG_TYPE 1000
#define IDC_PPG_RESOLUTION 1001
#define IDC_PPG_ROTATION 1002
#define IDC_PPG_DATA 1003
#define IDC_PPG_PARAM1 1004  // edits 1004, 1006 .. 1014; up-downs 1005, 1007 .. 1015
#define IDC_PPG_POSTALCODE 1016
#define IDC_PPG_OPTION 1017
#define IDC_PPG_INPUTMODE 1018
#define IDC_PPG_QRLEVEL 1019
#define IDC_PPG_LABEL0 1020  // row labels 1020 .. 1025
#define IDC_PPG_OPTION_LABEL 1026
#define IDC_PPG_INPUTMODE_LABEL 1027
#define IDC_PPG_UNIT0 1028  // row units 1028 .. 1033
#define IDC_PPG_OPTION_UNIT 1034
#define IDC_PPG_INPUTMODE_UNIT 1035
#define IDC_PPG_QRLEVEL_LABEL 1036
#define IDC_PPG_QRLEVEL_UNIT 1038
#define IDC_PPG_HELP 1039
