// Screenshots of the settings dialog for a few types, written to screenshots/ in the build
// tree for a person to look at; the test checks that the Japanese labels are drawn as glyphs.
#include <windows.h>

#include "decoder.h"
#include "settings_fixture.h"

namespace {

void ShowAndSettle(HWND hwnd) {
  SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow(hwnd);
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpMessages(500);
}

}  // namespace

TEST_F(SettingsDialogTest, ScreenshotsShowTheJapaneseLabels) {
  struct Shot {
    int type;
    const char* name;
    int labelA, labelB;  // two labels of one character each, different characters
  } shots[] = {
      {0, "nw7", IDC_LABEL1, IDC_OPTION_LABEL},  // 幅, 比率
      {8, "pdf417", IDC_LABEL1, IDC_LABEL2},     // 横, 縦
      {9, "qr", IDC_OPTION_LABEL, IDC_LABEL1},
      {10, "maxicode", IDC_LABEL1, IDC_LABEL2},
      {11, "datamatrix", IDC_LABEL1, IDC_OPTION_LABEL},
  };
  std::string dir = std::string(SCREENSHOT_DIR);
  CreateDirectoryA(WindowsPathOf(dir).c_str(), nullptr);
  for (const Shot& s : shots) {
    DialogInput in;
    in.type = s.type;
    in.data = "A1234B";
    in.postal = "12345";
    Open(in, true);
    Focus(IDC_PARAM1);  // a help text in the box
    ShowAndSettle(hwnd());
    WindowCapture capture = CaptureWindow(hwnd());
    std::string path = dir + "/settings_" + s.name + ".bmp";
    EXPECT_TRUE(capture.WriteBmp(WindowsPathOf(path))) << path;

    COLORREF face = GetSysColor(COLOR_3DFACE);
    RECT a = RectInWindow(GetDlgItem(hwnd(), s.labelA));
    RECT b = RectInWindow(GetDlgItem(hwnd(), s.labelB));
    // A static whose text is empty draws nothing but its background.
    HWND empty = GetDlgItem(hwnd(), IDC_QR_LEVEL_UNIT);
    ASSERT_EQ("", ControlText(hwnd(), IDC_QR_LEVEL_UNIT));
    RECT e = RectInWindow(empty);
    EXPECT_EQ(0, capture.CountInk(e, face)) << s.name;
    EXPECT_GT(capture.CountInk(a, face), 20) << s.name << ": label A is drawn";
    EXPECT_GT(capture.CountInk(b, face), 20) << s.name << ": label B is drawn";
    // Missing glyphs would draw the same box for both characters.
    RECT sameSize = {b.left, b.top, b.left + (std::min)(a.right - a.left, b.right - b.left),
                     b.top + (std::min)(a.bottom - a.top, b.bottom - b.top)};
    RECT aSized = {a.left, a.top, a.left + (sameSize.right - sameSize.left), a.top + (sameSize.bottom - sameSize.top)};
    EXPECT_NE(capture.Area(aSized), capture.Area(sameSize)) << s.name;
    // The help box text is drawn too.
    EXPECT_GT(capture.CountInk(RectInWindow(GetDlgItem(hwnd(), IDC_HELP_BOX)), GetSysColor(COLOR_3DFACE)), 100);
  }
}

TEST_F(SettingsDialogTest, ScreenshotOfAnErrorShowsItInRed) {
  DialogInput in;
  in.type = 3;
  Open(in, true);
  TypeText(hwnd(), IDC_BARCODE_DATA, "12345678901234");
  ClickButton(hwnd(), IDOK);
  ShowAndSettle(hwnd());
  WindowCapture capture = CaptureWindow(hwnd());
  std::string dir = std::string(SCREENSHOT_DIR);
  CreateDirectoryA(WindowsPathOf(dir).c_str(), nullptr);
  EXPECT_TRUE(capture.WriteBmp(WindowsPathOf(dir + "/settings_jan13_error.bmp")));
  RECT box = RectInWindow(GetDlgItem(hwnd(), IDC_HELP_BOX));
  int red = 0, dark = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      COLORREF c = capture.At(x, y);
      red += GetRValue(c) > 160 && GetGValue(c) < 100 && GetBValue(c) < 100;
      dark += GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60;
    }
  }
  EXPECT_GT(red, 100) << "the error text is drawn in red";
  ASSERT_EQ(Text(61303), ControlText(hwnd(), IDC_HELP_BOX));
}
