// DRUV.exe as a user closes it: the window of a document closes the document (asking first
// whether to save its changes; Cancel keeps it open), a second window of the same document
// closes alone, and the program ends with its main window when no client holds an object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "druv_process.h"
#include "druv_server_test.h"
#include "settings_ids.h"
#include "stdids.h"

namespace {

const UINT kBarcodeEdit = 32771;

// The ways a user closes a child frame: its close box (the system command), Ctrl+F4 on the
// keyboard, and the window's close message.
enum class CloseBy { SystemCommand, CtrlF4, Message };

const char* Name(CloseBy way) {
  switch (way) {
    case CloseBy::SystemCommand: return "close box";
    case CloseBy::CtrlF4: return "Ctrl+F4";
    case CloseBy::Message: return "WM_CLOSE";
  }
  return "";
}

void PressCtrlF4(HWND main) {
  SetForegroundWindow(main);
  Sleep(300);
  INPUT keys[4] = {};
  const WORD vk[4] = {VK_CONTROL, VK_F4, VK_F4, VK_CONTROL};
  for (int i = 0; i < 4; ++i) {
    keys[i].type = INPUT_KEYBOARD;
    keys[i].ki.wVk = vk[i];
    keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
  }
  SendInput(4, keys, sizeof(INPUT));
}

void CloseChild(HWND main, HWND child, CloseBy way) {
  switch (way) {
    case CloseBy::SystemCommand: PostMessageA(child, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    case CloseBy::CtrlF4: PressCtrlF4(main); break;
    case CloseBy::Message: PostMessageA(child, WM_CLOSE, 0, 0); break;
  }
}

// Waits until the main window has count child frames.
bool WaitForChildFrames(HWND main, size_t count, DWORD ms) {
  for (DWORD waited = 0; waited <= ms; waited += 100) {
    if (ChildFrames(main).size() == count) return true;
    Sleep(100);
  }
  return false;
}

class DruvClose : public DruvProgramTest {
 protected:

  // Starts the program as a user does: the main window with the new document "DRUV1".
  HWND Start(DruvProcess& druv) {
    HWND main = druv.WaitForWindow(nullptr, 30000);
    EXPECT_NE(nullptr, main);
    if (!main) return nullptr;
    EXPECT_TRUE(WaitForChildFrames(main, 1, 5000));
    EXPECT_EQ("QUOVETBAR - DRUV1", WindowText(main));
    return main;
  }

  // The user's barcode edit with new data, confirmed with OK: the document has changes.
  void Edit(DruvProcess& druv, HWND main) {
    PostMessageA(main, WM_COMMAND, kBarcodeEdit, 0);
    HWND settings = WaitForCaption(druv, "バーコード設定", 20000);
    ASSERT_NE(nullptr, settings) << "no settings dialog";
    SetDlgItemTextA(settings, IDC_BARCODE_DATA, "40156");
    PressButton(settings, IDOK);
    for (int i = 0; i < 100 && IsWindow(settings); ++i) Sleep(100);
    ASSERT_FALSE(IsWindow(settings));
  }

  // The question whether to save the document's changes, shown within ms; NULL when none came.
  static HWND WaitForSaveQuestion(DruvProcess& druv, DWORD ms) {
    HWND ask = druv.WaitForWindow("#32770", ms);
    if (ask) {
      char question[256] = "";
      GetDlgItemTextA(ask, 0xFFFF, question, sizeof question);
      EXPECT_EQ("DRUV1 への変更を保存しますか?", std::string(question));
    }
    return ask;
  }

  // The first child frame closed by its close message, and no question asked; left: the child
  // frames there are afterwards.
  static void CloseWithoutAQuestion(DruvProcess& druv, HWND main, size_t left) {
    PostMessageA(ChildFrames(main)[0], WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitForChildFrames(main, left, 10000));
    EXPECT_EQ(nullptr, druv.WaitForWindow("#32770", 1000)) << "asked to save";
  }

  // No to the question: the changes go with the document, and the main window has none left.
  static void DiscardTheDocument(HWND main, HWND ask) {
    PressButton(ask, IDNO);
    EXPECT_TRUE(WaitForChildFrames(main, 0, 10000));
    EXPECT_EQ("QUOVETBAR", WindowText(main));
  }

  // The main window closed by the user ends the program, with exit code 0.
  static void ExpectTheProgramEndsWithItsMainWindow(DruvProcess& druv, HWND main) {
    PostMessageA(main, WM_CLOSE, 0, 0);
    DWORD code = 1;
    ASSERT_TRUE(druv.WaitExit(30000, &code)) << "the program lives on after its last window";
    EXPECT_EQ(0u, code);
  }

};

TEST_F(DruvClose, TheWindowOfAModifiedDocumentAsksToSaveAndCancelKeepsTheDocument) {
  for (CloseBy way : {CloseBy::SystemCommand, CloseBy::CtrlF4, CloseBy::Message}) {
    SCOPED_TRACE(Name(way));
    DruvProcess druv("");
    HWND main = Start(druv);
    ASSERT_NE(nullptr, main);
    Edit(druv, main);
    HWND child = ChildFrames(main)[0];
    CloseChild(main, child, way);
    HWND ask = WaitForSaveQuestion(druv, 20000);
    ASSERT_NE(nullptr, ask) << "closed without asking";
    PressButton(ask, IDCANCEL);
    Sleep(1000);
    EXPECT_TRUE(IsWindow(child) && IsWindowVisible(child));
    EXPECT_EQ("QUOVETBAR - DRUV1", WindowText(main));
    // Asked again, No discards the changes and closes the document.
    CloseChild(main, child, way);
    ask = WaitForSaveQuestion(druv, 20000);
    ASSERT_NE(nullptr, ask) << "the second close did not ask";
    DiscardTheDocument(main, ask);
    ExpectTheProgramEndsWithItsMainWindow(druv, main);
  }
}

TEST_F(DruvClose, TheWindowOfAnUnmodifiedDocumentClosesItWithoutAQuestion) {
  DruvProcess druv("");
  HWND main = Start(druv);
  ASSERT_NE(nullptr, main);
  CloseWithoutAQuestion(druv, main, 0);
  EXPECT_EQ("QUOVETBAR", WindowText(main));
  ExpectTheProgramEndsWithItsMainWindow(druv, main);
}

TEST_F(DruvClose, ASecondWindowOfTheDocumentClosesAloneAndTheLastOneClosesTheDocument) {
  DruvProcess druv("");
  HWND main = Start(druv);
  ASSERT_NE(nullptr, main);
  Edit(druv, main);
  PostMessageA(main, WM_COMMAND, ID_WINDOW_NEW, 0);
  ASSERT_TRUE(WaitForChildFrames(main, 2, 10000));
  // The document lives on in its other window: no question.
  CloseWithoutAQuestion(druv, main, 1);
  EXPECT_EQ("QUOVETBAR - DRUV1", WindowText(main));
  PostMessageA(ChildFrames(main)[0], WM_CLOSE, 0, 0);
  HWND ask = WaitForSaveQuestion(druv, 20000);
  ASSERT_NE(nullptr, ask) << "the last window closed without asking";
  DiscardTheDocument(main, ask);
  ExpectTheProgramEndsWithItsMainWindow(druv, main);
}

}  // namespace
