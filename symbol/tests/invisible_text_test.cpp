// The printer command's invisible text on memory bitmaps: the same pixels and the same DC state as
// the three TextOut calls it replaces where it fills the cell box, over a table of commands,
// targets, background modes, colours, alignments, clip regions and mappings.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "invisible_text.h"
#include "symbol_fixture.h"

namespace {
// The digits come from a formula, so a failing case repeats exactly. The i / 3 term shifts the
// step of seven every third digit: Digits(7) gives 0742964.
std::string Digits(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += char('0' + (i * 7 + i / 3) % 10);
  return s;
}

// Shift JIS pairs, half-width katakana, a lead byte before a byte that is no trail byte and a
// lead byte at the very end, among ASCII.
std::string Mixed(int n) {
  static const char* const kFragments[] = {"\x8a\xbf", "AB", "\x82\xa0", "\xb1", "\x81\x20", "9", "\x88\x9f", "\x1b", "~\\"};
  std::string s;
  for (int i = 0; s.size() < size_t(n); ++i) s += kFragments[i % 9];
  // The loop stops once n bytes are reached and may overshoot by one, so the cut here can split a
  // pair.
  s.resize(size_t(n));
  // Mixed(40) takes two rounds of the 15-byte table plus six fragments, so the final "9" becomes a
  // lead byte with nothing after it. Mixed(7100) is cut inside the pair \x82\xa0, and its stranded
  // first half is what gets replaced.
  if (n > 1) s[size_t(n - 1)] = '\x93';
  return s;
}

// The literal is split after \x1b because B and D are hexadecimal digits and would otherwise be
// read as part of the escape.
const std::string kEan = "\x1b" "BD303100490123456789";

// The DC state a host can see afterwards.
struct DcState {
  COLORREF text, back, dcBrush;
  // Compared by handle, so the caller's own font object has to be selected again, not just an
  // equal one.
  HGDIOBJ font;
  POINT position;
  bool operator==(const DcState& o) const {
    return text == o.text && back == o.back && dcBrush == o.dcBrush && font == o.font &&
           position.x == o.position.x && position.y == o.position.y;
  }
};

// The position starts at zero, so the comparison never reads an uninitialised point.
DcState StateOf(HDC dc) {
  DcState s{GetTextColor(dc), GetBkColor(dc), GetDCBrushColor(dc), GetCurrentObject(dc, OBJ_FONT), {}};
  GetCurrentPositionEx(dc, &s.position);
  return s;
}

// The three TextOut calls of the printer command, as they have always been written.
void ThreeTextOuts(HDC dc, int x, int y, const std::string& command) {
  const COLORREF text = GetTextColor(dc);
  // With text and background the same colour the glyphs vanish, but in opaque mode their cell
  // boxes are still painted, and those are the pixels the tests compare.
  SetTextColor(dc, GetBkColor(dc));
  HFONT font = CreateFontA(1, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma");
  HGDIOBJ old = SelectObject(dc, font);
  // The three texts start at the same point and overlap, unless the alignment is TA_UPDATECP,
  // where the DC's current position replaces x and y and advances after each call.
  TextOutA(dc, x, y, "\x02", 1);
  TextOutA(dc, x, y, command.data(), int(command.size()));
  TextOutA(dc, x, y, "\x03", 1);
  // The font must leave the DC before it is deleted.
  SelectObject(dc, old);
  DeleteObject(font);
  SetTextColor(dc, text);
}

// Fills in the members the emitter needs by hand, so the command is written without a Measure or
// Render and at exactly x, y, the rectangle's top left corner.
void EmitThroughSymbol(HDC dc, int x, int y, const std::string& command) {
  CBarcodeSymbol s;
  CDC target;
  target.Attach(dc);
  s.m_pDC = &target;
  s.m_rect = RECT{x, y, x + 1000, y + 40};
  s.m_strCommand = CString(command.data(), int(command.size()));
  s.EmitPrinterCommandText();
  // A CDC deletes the DC it still holds when it is destroyed. Detaching leaves the DC alive for
  // the caller, who goes on to read its pixels and state.
  target.Detach();
}

struct Case {
  const char* name;
  PixelTarget::Kind kind;
  int depth;
  std::string command;
  int x, y;
  bool fast;  // whether the cells are filled (else the TextOuts are written)
  std::function<void(HDC)> setUp;
  int width = 160, height = 12;
};

void Plain(HDC) {}
// The colour is captured by value because the returned function runs long after this call has
// ended.
auto Back(COLORREF c) {
  return [c](HDC dc) { SetBkColor(dc, c); };
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  // Every command length on the plain 32-bit target, wide enough for the longest.
  const std::pair<const char*, std::string> commands[] = {
      {"empty", ""},
      {"one byte", "A"},
      {"EAN-13", kEan},
      {"300 mixed", Mixed(300)},
      {"7100 digits", "\x1b" "2D30,L,40,1,0\x1b" "DN7089," + Digits(7089)},
      {"7100 mixed", Mixed(7100)},
      {"lone lead byte", "\x88"},
      {"control bytes", std::string("\x01\x7f\x80\xa0\xfd\xfe\xff", 7)},
  };
  // The longest command has just over 7100 bytes, so 15000 pixels leave about two per byte.
  for (const auto& c : commands) cases.push_back({c.first, PixelTarget::Dib, 32, c.second, 3, 2, true, Plain, 15000, 5});
  const std::string dbcs = Mixed(40);
  // Each setting below runs with a pure single-byte command and with one that mixes in double-byte
  // characters.
  for (const std::string* cmd : {&kEan, &dbcs}) {
    const std::string& c = *cmd;
    cases.push_back({"24-bit", PixelTarget::Dib, 24, c, 1, 1, true, Plain});
    cases.push_back({"screen bitmap", PixelTarget::ScreenDdb, 0, c, 1, 1, true, Plain});
    cases.push_back({"16-bit", PixelTarget::Dib, 16, c, 1, 1, false, Plain});
    cases.push_back({"8-bit palette", PixelTarget::Dib, 8, c, 1, 1, false, Back(RGB(200, 100, 50))});
    cases.push_back({"1-bit", PixelTarget::Dib, 1, c, 1, 1, false, Back(RGB(90, 200, 40))});
    cases.push_back({"mono bitmap", PixelTarget::MonoDdb, 0, c, 1, 1, false, Back(RGB(90, 200, 40))});
    cases.push_back({"colour background", PixelTarget::Dib, 32, c, 4, 3, true, Back(RGB(200, 100, 50))});
    cases.push_back({"black background", PixelTarget::Dib, 32, c, 4, 3, true, Back(RGB(0, 0, 0))});
    cases.push_back({"palette index background", PixelTarget::Dib, 32, c, 4, 3, false, Back(PALETTEINDEX(3))});
    // Transparent text paints no cell background, so a fill would add pixels that the TextOuts do
    // not.
    cases.push_back({"transparent", PixelTarget::Dib, 32, c, 4, 3, false, [](HDC dc) { SetBkMode(dc, TRANSPARENT); }});
    // The start is 7, 2 and not 4, 3 here, and the moved position is part of the compared state.
    cases.push_back({"update current position", PixelTarget::Dib, 32, c, 4, 3, false, [](HDC dc) {
                       SetTextAlign(dc, TA_UPDATECP);
                       MoveToEx(dc, 7, 2, nullptr);
                     }});
    cases.push_back({"baseline", PixelTarget::Dib, 32, c, 4, 3, false, [](HDC dc) { SetTextAlign(dc, TA_BASELINE); }});
    cases.push_back({"right bottom", PixelTarget::Dib, 32, c, 90, 9, false,
                     [](HDC dc) { SetTextAlign(dc, TA_RIGHT | TA_BOTTOM); }});
    cases.push_back({"clip rectangle", PixelTarget::Dib, 32, c, 4, 3, true, [](HDC dc) {
                       HRGN r = CreateRectRgn(10, 0, 30, 12);
                       SelectClipRgn(dc, r);
                       DeleteObject(r);
                     }});
    // The region has a gap from x 9 to 14, and its second piece covers row 3 alone, so a fill of
    // the bounding box would show.
    cases.push_back({"clip two rectangles", PixelTarget::Dib, 32, c, 4, 3, true, [](HDC dc) {
                       HRGN a = CreateRectRgn(0, 0, 9, 12), b = CreateRectRgn(14, 3, 40, 4);
                       CombineRgn(a, a, b, RGN_OR);
                       SelectClipRgn(dc, a);
                       DeleteObject(a);
                       DeleteObject(b);
                     }});
    // Nothing is visible, yet the fill still has to report the text as handled.
    cases.push_back({"clipped away", PixelTarget::Dib, 32, c, 4, 3, true,
                     [](HDC dc) { IntersectClipRect(dc, 100, 0, 120, 12); }});
    // The logical point 4, 3 lands on device pixel 4 + 2 + 5 = 11, 3 - 1 + 3 = 5.
    cases.push_back({"origins", PixelTarget::Dib, 32, c, 4, 3, true, [](HDC dc) {
                       SetViewportOrgEx(dc, 5, 3, nullptr);
                       SetWindowOrgEx(dc, -2, 1, nullptr);
                     }});
    // The y axis points up in this mode, so -3 lies below the top edge.
    cases.push_back({"lometric", PixelTarget::Dib, 32, c, 4, -3, false, [](HDC dc) { SetMapMode(dc, MM_LOMETRIC); }});
    cases.push_back({"anisotropic", PixelTarget::Dib, 32, c, 4, 3, false, [](HDC dc) {
                       // The mapping mode comes first because the extents are ignored in the fixed
                       // modes.
                       SetMapMode(dc, MM_ANISOTROPIC);
                       SetWindowExtEx(dc, 1, 1, nullptr);
                       SetViewportExtEx(dc, 3, 2, nullptr);
                     }});
    cases.push_back({"advanced graphics", PixelTarget::Dib, 32, c, 4, 3, false,
                     [](HDC dc) { SetGraphicsMode(dc, GM_ADVANCED); }});
    cases.push_back({"character extra", PixelTarget::Dib, 32, c, 4, 3, false, [](HDC dc) { SetTextCharacterExtra(dc, 2); }});
    cases.push_back({"bounds", PixelTarget::Dib, 32, c, 4, 3, false, [](HDC dc) { SetBoundsRect(dc, nullptr, DCB_ENABLE); }});
    cases.push_back({"left of and above", PixelTarget::Dib, 32, c, -7, -1, true, Plain});
    // Five columns and one row remain inside the 160 by 12 bitmap.
    cases.push_back({"at the right edge", PixelTarget::Dib, 32, c, 155, 11, true, Plain});
    cases.push_back({"outside", PixelTarget::Dib, 32, c, 400, 40, true, Plain});
  }
  // Justification widens only break characters: a command without one keeps the fast path.
  auto justified = [](HDC dc) { SetTextJustification(dc, 9, 1); };
  cases.push_back({"justified, no break character", PixelTarget::Dib, 32, kEan, 2, 2, true, justified});
  cases.push_back({"justified, break character", PixelTarget::Dib, 32, "AB CD", 2, 2, false, justified});
  cases.push_back({"justified narrower", PixelTarget::Dib, 32, "AB CD EF", 2, 2, false,
                   [](HDC dc) { SetTextJustification(dc, -1, 2); }});
  cases.push_back({"break character", PixelTarget::Dib, 32, "AB CD", 2, 2, true, Plain});
  return cases;
}
}  // namespace

TEST(InvisibleText, EmitGivesThePixelsAndStateOfTheThreeTextOuts) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.command.size()) + " bytes");
    PixelTarget before(c.kind, c.depth, c.width, c.height), after(c.kind, c.depth, c.width, c.height);
    ASSERT_TRUE(before.bitmap() && after.bitmap());
    // Both targets get the same setup before drawing, so any difference afterwards comes from the
    // drawing itself.
    c.setUp(before.dc());
    c.setUp(after.dc());
    ThreeTextOuts(before.dc(), c.x, c.y, c.command);
    EmitThroughSymbol(after.dc(), c.x, c.y, c.command);
    EXPECT_TRUE(before.Bits() == after.Bits());
    EXPECT_TRUE(StateOf(before.dc()) == StateOf(after.dc()));
  }
}

TEST(InvisibleText, FillsTheCellsExactlyWhereItIsCertainAndNothingElsewhere) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.command.size()) + " bytes");
    PixelTarget reference(c.kind, c.depth, c.width, c.height), filled(c.kind, c.depth, c.width, c.height);
    c.setUp(reference.dc());
    c.setUp(filled.dc());
    // Taken before the fill, as the reference for cases where it must decline.
    const std::vector<BYTE> ground = filled.Bits();
    ThreeTextOuts(reference.dc(), c.x, c.y, c.command);

    HFONT font = CreateFontA(1, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma");
    HGDIOBJ old = SelectObject(filled.dc(), font);
    // The font and the hidden text colour are set before the call, matching the DC state in which
    // the TextOuts run.
    const COLORREF text = SetTextColor(filled.dc(), GetBkColor(filled.dc()));
    const char* const texts[3] = {"\x02", c.command.data(), "\x03"};
    const int lengths[3] = {1, int(c.command.size()), 1};
    const bool fast = FillInvisibleText(filled.dc(), c.x, c.y, texts, lengths, 3);
    SetTextColor(filled.dc(), text);
    SelectObject(filled.dc(), old);
    DeleteObject(font);

    // Checks the decision itself: a needless refusal would still give correct pixels in the test
    // above, through the TextOuts.
    EXPECT_EQ(c.fast, fast);
    if (fast)
      EXPECT_TRUE(reference.Bits() == filled.Bits());
    else
      EXPECT_TRUE(ground == filled.Bits()) << "nothing is drawn when the texts are left to TextOut";
  }
}
