// The framework's standard ids: commands of its menus and toolbars, its own strings, the ids of
// the control bars of a frame. Resource scripts include it too, so it holds only #defines.
#pragma once

// File commands.
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_SAVE 0xE103
#define ID_FILE_SAVE_AS 0xE104
#define ID_FILE_UPDATE 0xE10A
#define ID_FILE_SAVE_COPY_AS 0xE10B
#define ID_FILE_PRINT_DIRECT 0xE106
#define ID_FILE_MRU_FILE1 0xE110
#define ID_FILE_MRU_FILE16 0xE11F
// Edit commands (no handler of the framework's own).
#define ID_EDIT_COPY 0xE122
#define ID_EDIT_CUT 0xE123
#define ID_EDIT_PASTE 0xE125
#define ID_EDIT_UNDO 0xE12B
// Window commands of an MDI frame.
#define ID_WINDOW_NEW 0xE130
#define ID_WINDOW_ARRANGE 0xE131
#define ID_WINDOW_CASCADE 0xE132
#define ID_WINDOW_TILE_HORZ 0xE133
#define ID_WINDOW_TILE_VERT 0xE134
// Application commands.
#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141
#define ID_NEXT_PANE 0xE150
#define ID_PREV_PANE 0xE151
// The toolbar toggle.
#define ID_VIEW_TOOLBAR 0xE800

// Window ids inside a frame.
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_RESIZE_BAR 0xE803
#define AFX_IDW_PANE_FIRST 0xE900
// The first MDI child window id (the window menu's list).
#define AFX_IDM_FIRST_MDICHILD 0xFF00

// Strings of the program that the framework loads.
#define AFX_IDS_APP_TITLE 0xE000
#define AFX_IDP_UNREG_DONE 0xF10B
#define AFX_IDP_FAILED_TO_UPDATE_REG 0xF18A
