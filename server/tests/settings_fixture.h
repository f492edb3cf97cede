// A settings dialog opened modeless, as the document would fill it, for tests that drive it
// through window messages.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "barcode_settings_dlg.h"
#include "dialog_driver.h"

struct DialogInput {
  int type = 0;
  int option = 0;
  int inputMode = 0;
  int qrLevel = 0;
  int params[6] = {3, 100, 1, 3, 1, 3};
  const char* data = "";
  const char* postal = "";
};

class SettingsDialogTest : public ::testing::Test {
 protected:
  // Hidden unless asked: showing and activating a window under Wine takes seconds.
  void Open(const DialogInput& in = DialogInput(), bool show = false);
  void TearDown() override { dlg_.reset(); }

  HWND hwnd() const { return dlg_->m_hWnd; }
  void Focus(int id) { SetFocus(GetDlgItem(hwnd(), id)); }
  // Shown by the dialog (the dialog itself may be hidden).
  bool Visible(int id) const { return (GetWindowLongA(GetDlgItem(hwnd(), id), GWL_STYLE) & WS_VISIBLE) != 0; }
  bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(hwnd(), id)) != FALSE; }
  int Selection(int id) const { return static_cast<int>(SendDlgItemMessageA(hwnd(), id, CB_GETCURSEL, 0, 0)); }
  // Presses the mouse button on the up or down arrow of up-down id and lets it go.
  void ClickArrow(int id, bool up);
  // The help box's text colour as the dialog sets it for the box's paint.
  COLORREF HelpColour() const;
  // A string of the dialog's string table, as code page 932 bytes.
  static std::string Text(int id);
  // The visible parameter rows, in screen order: "label(unit)[min..max]=edit text" for edits,
  // "label{entries}=selection" for lists, with "!" when greyed.
  std::string Rows() const;

  std::unique_ptr<CBarcodeSettingsDlg> dlg_;
};
