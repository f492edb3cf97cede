// Command ids of the DRUV document and view (menus, toolbars and accelerators send them).
#pragma once

#define ID_CANCEL_EDIT_SRVR 32769         // Esc while in-place active: ends in-place editing
#define ID_BARCODE_EDIT 32771             // menu item of the barcode menu
#define ID_BARCODE_EDIT_BUTTON 32772      // button of the in-place toolbar
#define ID_BARCODE_SETTINGS_BUTTON 32773  // button of the main toolbar
