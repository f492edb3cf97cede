// The resources of the built DRUV.exe, read as the system reads them: the strings as code
// page 932 bytes, every menu with its items, every accelerator table, both toolbars, the
// registry script, the about box's version line and the version block.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "about_dlg.h"
#include "druv_process.h"
#include "quovet_ids.h"

namespace {

// Loads the built program once for the whole suite and lends the handle to every test through the
// static module, so the tests only read it and must not free it.
class DruvResources : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // As a data file with image layout the program is only mapped: its code does not run, yet the
    // resource functions can find and load what it holds.
    module = LoadLibraryExA(DruvExePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  }
  static void TearDownTestSuite() { FreeLibrary(module); }
  static HMODULE module;
};
HMODULE DruvResources::module = nullptr;

TEST_F(DruvResources, StringsAreCodePage932Text) {
  struct Case {
    UINT id;
    const char* text;
  } const cases[] = {
      {57344, "QUOVETBAR"},
      {128, "QUOVETBAR"},
      {129, "\nDRUV\nDRUV\n\n\nQUOVET.Barcode\nQUOVET Barcode"},
      {100, "OLE の初期化に失敗しました。 OLE ﾗｲﾌﾞﾗﾘのﾊﾞｰｼﾞｮﾝが正しいことを確認してください。"},
      {61834, "ｼｽﾃﾑ ﾚｼﾞｽﾄﾘの更新に失敗しました。\nREGEDIT を使って更新してください。"},
      {61707, "ｼｽﾃﾑ ﾚｼﾞｽﾄﾘ ｴﾝﾄﾘは削除されています。また、INI ﾌｧｲﾙがある場合は、INI ﾌｧｲﾙも削除されました。"},
      {32771, "ﾊﾞｰｺｰﾄﾞ設定"},
      {32772, "バーコード編集"},
      {32773, "バーコード設定"},
  };
  // A null module must stop here, because LoadStringA would then read the strings of the test
  // program itself.
  ASSERT_NE(nullptr, module);
  // The bytes of one literal, checked once: "ﾊ" is the single byte 0xCA in code page 932.
  ASSERT_EQ('\xCA', cases[6].text[0]);
  for (const Case& c : cases) {
    // Starts empty, so an id that is not in the string table compares as "" and fails with its
    // number.
    char text[512] = "";
    LoadStringA(module, c.id, text, sizeof text);
    EXPECT_STREQ(c.text, text) << c.id;
  }
  // 32769 is the command that accelerator table 4 binds to Esc. LoadStringA returns 0 when there
  // is no such string.
  char none[8] = "";
  EXPECT_EQ(0, LoadStringA(module, 32769, none, sizeof none)) << "Esc has no prompt";
}

// The items of a menu as "text=id" lines, popups as "[text]" followed by their items, "-" for a
// separator.
std::vector<std::string> MenuLines(HMENU menu) {
  // Walks the menu by position, since popups and separators have no command id to look them up by.
  // Each level of recursion puts two more spaces before the lines of a popup, so nesting shows in
  // the text.
  std::vector<std::string> lines;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[128] = "";
    GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
    // The popup test comes first because a popup has no command id of its own; the id is read only
    // for an item that is neither popup nor separator.
    if (HMENU popup = GetSubMenu(menu, i)) {
      lines.push_back(std::string("[") + text + "]");
      for (const std::string& line : MenuLines(popup)) lines.push_back("  " + line);
    } else if (GetMenuState(menu, i, MF_BYPOSITION) & MF_SEPARATOR) {
      lines.push_back("-");
    } else {
      lines.push_back(std::string(text) + "=" + std::to_string(GetMenuItemID(menu, i)));
    }
  }
  return lines;
}

TEST_F(DruvResources, MenusHoldTheirPopupsAndCommands) {
  // The expected menus are put together from runs of lines. Only a run that begins with a "[...]"
  // line opens a popup; the indented runs, such as tail and doc, continue the popup opened before
  // them.
  const std::vector<std::string> file = {"[ﾌｧｲﾙ(&F)]", "  新規作成(&N)\tCtrl+N=57600", "  開く(&O)...\tCtrl+O=57601"};
  const std::vector<std::string> tail = {"  -", "  最近使ったﾌｧｲﾙ=57616", "  -", "  ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)=57665"};
  const std::vector<std::string> barcode = {"[ﾊﾞｰｺｰﾄﾞ(&B)]", "  ﾊﾞｰｺｰﾄﾞ編集=32771"};
  const std::vector<std::string> window = {"[ｳｨﾝﾄﾞｳ(&W)]", "  新しいｳｨﾝﾄﾞｳを開く(&N)=57648", "  重ねて表示(&C)=57650",
                                           "  並べて表示(&T)=57651", "  ｱｲｺﾝの整列(&A)=57649"};
  const std::vector<std::string> help = {"[ﾍﾙﾌﾟ(&H)]", "  ﾊﾞｰｼﾞｮﾝ情報(&A)...=57664"};
  // Joins the runs in the order given. Menu 128 becomes 3 lines of file, 4 of tail, 2 of view and
  // 2 of help, 11 in all, with the tail still inside the file popup.
  auto join = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  const std::vector<std::string> view = {"[表示(&V)]", "  ﾂｰﾙ ﾊﾞｰ(&T)=59392"};
  const std::vector<std::string> doc = {"  閉じる(&C)=57602", "  上書き保存(&S)\tCtrl+S=57603", "  名前を付けて保存(&A)...=57604"};
  const std::vector<std::string> embedded = {"  閉じる(&C)=57602", "  更新(&U)\tCtrl+S=57610",
                                             "  ｺﾋﾟｰに名前を付けて保存(&A)...=57611"};
  struct Case {
    UINT id;
    std::vector<std::string> lines;
  } const cases[] = {
      {128, join({file, tail, view, help})},
      {129, join({file, doc, tail, barcode, window, help})},
      {5, join({file, embedded, tail, barcode, window, help})},
      {4, join({barcode, {"-", "-"}, help})},
  };
  for (const Case& c : cases) {
    HMENU menu = LoadMenuA(module, MAKEINTRESOURCEA(c.id));
    ASSERT_NE(nullptr, menu) << c.id;
    EXPECT_EQ(c.lines, MenuLines(menu)) << c.id;
    // A loaded menu that is attached to no window has to be destroyed by its loader.
    DestroyMenu(menu);
  }
}

TEST_F(DruvResources, AcceleratorTablesBindTheirKeys) {
  using Key = std::tuple<int, int, int>;  // modifiers (FCONTROL, FSHIFT, FALT), key, command
  // The eight editing keys that all three tables share. A set is used, so the order of entries in
  // the resource does not matter and a repeated entry would not show.
  const std::set<Key> edit = {{FCONTROL, 'Z', 57643}, {FALT, VK_BACK, 57643},   {FCONTROL, 'X', 57635},
                              {FSHIFT, VK_DELETE, 57635}, {FCONTROL, 'C', 57634}, {FCONTROL, VK_INSERT, 57634},
                              {FCONTROL, 'V', 57637}, {FSHIFT, VK_INSERT, 57637}};
  // Takes the set by value, so the shared edit set stays as it is and calls can be nested. Table
  // 128 is 8 + 3 + 2 = 13 keys.
  auto with = [](std::set<Key> keys, std::initializer_list<Key> more) {
    keys.insert(more);
    return keys;
  };
  struct Case {
    UINT id;
    std::set<Key> keys;
  } const cases[] = {
      {128, with(with(edit, {Key{FCONTROL, 'N', 57600}, Key{FCONTROL, 'O', 57601}, Key{FCONTROL, 'S', 57603}}),
                 {Key{0, VK_F6, 57680}, Key{FSHIFT, VK_F6, 57681}})},
      {5, with(with(edit, {Key{FCONTROL, 'N', 57600}, Key{FCONTROL, 'O', 57601}, Key{FCONTROL, 'S', 57610}}),
               {Key{0, VK_F6, 57680}, Key{FSHIFT, VK_F6, 57681}})},
      {4, with(edit, {Key{0, VK_ESCAPE, 32769}})},
  };
  for (const Case& c : cases) {
    HACCEL table = LoadAcceleratorsA(module, MAKEINTRESOURCEA(c.id));
    ASSERT_NE(nullptr, table) << c.id;
    ACCEL entries[64];
    // Copies at most 64 entries and returns how many it copied; a longer table would be compared
    // only in part.
    int n = CopyAcceleratorTableA(table, entries, 64);
    std::set<Key> keys;
    for (int i = 0; i < n; ++i) {
      // With FVIRTKEY the key is a virtual key code; without it the same number would mean a
      // character, and 'N' or VK_F6 would not compare rightly.
      EXPECT_TRUE(entries[i].fVirt & FVIRTKEY) << c.id;
      // The mask keeps only the modifiers. A Ctrl entry with fVirt FVIRTKEY | FCONTROL = 0x09
      // becomes 0x08, which equals FCONTROL in the expected key.
      keys.insert(Key(entries[i].fVirt & (FCONTROL | FSHIFT | FALT), entries[i].key, entries[i].cmd));
      // FNOINVERT is masked out of the compared key, so it needs a check of its own for the Esc
      // command.
      if (entries[i].cmd == 32769) EXPECT_TRUE(entries[i].fVirt & FNOINVERT);
    }
    EXPECT_EQ(c.keys, keys) << c.id;
  }
}

TEST_F(DruvResources, ToolbarsListTheirButtonsOverBitmapsOfTheirImages) {
  // A 0 among the buttons is a separator and has no image: toolbar 128 lists six entries but its
  // bitmap holds five images.
  struct Case {
    UINT id;
    std::vector<WORD> buttons;
    int images;
  } const cases[] = {
      {128, {57600, 57601, 57603, 0, 32773, 57664}, 5},
      {4, {32772, 57664}, 2},
  };
  for (const Case& c : cases) {
    // 241 is the resource type RT_TOOLBAR. Its data is a row of WORDs: version, button width,
    // button height, number of entries, then the command ids from data[4] on.
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(c.id), MAKEINTRESOURCEA(241));
    ASSERT_NE(nullptr, found) << c.id;
    const WORD* data = static_cast<const WORD*>(LockResource(LoadResource(module, found)));
    EXPECT_EQ(1, data[0]);
    EXPECT_EQ(16, data[1]);
    EXPECT_EQ(15, data[2]);
    // The stored count must match before it is used as the length of the range read on the next
    // line.
    ASSERT_EQ(c.buttons.size(), data[3]);
    EXPECT_EQ(c.buttons, std::vector<WORD>(data + 4, data + 4 + data[3])) << c.id;
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(module, MAKEINTRESOURCEA(c.id), IMAGE_BITMAP, 0, 0, 0));
    ASSERT_NE(nullptr, bitmap) << c.id;
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    // The images lie side by side, 16 pixels each: five images make a bitmap 80 pixels wide, two
    // make 32.
    EXPECT_EQ(16 * c.images, info.bmWidth) << c.id;
    EXPECT_EQ(15, info.bmHeight) << c.id;
    DeleteObject(bitmap);
  }
  EXPECT_NE(nullptr, LoadIconA(module, MAKEINTRESOURCEA(128)));
  EXPECT_NE(nullptr, LoadIconA(module, MAKEINTRESOURCEA(129)));
}

TEST_F(DruvResources, TheRegistryScriptWritesTheAppIdKeys) {
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(102), "REGISTRY");
  ASSERT_NE(nullptr, found);
  // Resource data has no terminating zero, so the length has to come from SizeofResource.
  std::string script(static_cast<const char*>(LockResource(LoadResource(module, found))), SizeofResource(module, found));
  // The id is built from the same macro as the server's identifiers, so script and code cannot
  // drift apart unnoticed.
  const std::string appId = std::string("{") + QUOVET_ID_TEXT(QUOVET_APPID_DRUV) + "}";
  EXPECT_NE(std::string::npos, script.find("NoRemove AppID"));
  EXPECT_NE(std::string::npos, script.find("'" + appId + "' = s 'DRUV'"));
  EXPECT_NE(std::string::npos, script.find("'DRUV.EXE'"));
  EXPECT_NE(std::string::npos, script.find("val AppID = s '" + appId + "'"));
}

TEST_F(DruvResources, TheVersionBlockCarriesTheJapaneseProductVersion) {
  // The version functions take a path and read the file themselves, so this test does not use the
  // shared module.
  const std::string path = DruvExePath();
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
  ASSERT_NE(0u, size);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, block.data()));
  // VerQueryValueA sets this to a place inside block, so block must live as long as value is read.
  void* value = nullptr;
  UINT length = 0;
  // The table is named "041104b0"; the query finds it in any case.
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\StringFileInfo\\041104B0\\ProductVersion", &value, &length));
  EXPECT_STREQ("2.00.0072", static_cast<const char*>(value));
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length));
  // Four bytes are exactly one pair of language and code page. 0x0411 and 1200, which is 0x04B0,
  // together spell the name of the string table queried above.
  ASSERT_EQ(4u, length);
  EXPECT_EQ(0x0411, static_cast<const WORD*>(value)[0]);
  EXPECT_EQ(1200, static_cast<const WORD*>(value)[1]);
}

TEST(DruvAboutLine, LongVersionsAreCutAtAWholeCharacterWithinTheLine) {
  EXPECT_EQ(CString("Barcode OLE Server Version 2.00.0072"), AfxAboutVersionLine("2.00.0072"));
  // The fixed text "Barcode OLE Server Version " is 27 characters long, so this version fills the
  // line exactly and nothing is cut.
  const std::string fits(kVersionLineMax - 27, '9');
  EXPECT_EQ(kVersionLineMax, AfxAboutVersionLine(fits.c_str()).GetLength());
  const std::string longer(200, '9');
  EXPECT_EQ(kVersionLineMax, AfxAboutVersionLine(longer.c_str()).GetLength());
  // A double-byte character across the limit is left out whole.
  std::string kanji(kVersionLineMax - 27 - 1, '9');
  // The text before it ends one byte short of the limit and the character needs two. Keeping one
  // byte would leave half a character, so the line ends at kVersionLineMax - 1.
  kanji += "版";
  const CString line = AfxAboutVersionLine(kanji.c_str());
  EXPECT_EQ(kVersionLineMax - 1, line.GetLength());
}

}  // namespace
