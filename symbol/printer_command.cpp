// The label-printer command of every symbology, and its invisible text in the drawing.
#include <cstring>

#include "barcode_symbol.h"
#include "invisible_text.h"

namespace {
const int ESC = 27;

// Option letters by PARAM7 of the types whose command carries them.
const char* WideNarrowOption(int p7) {
  switch (p7) {
    case 0: return "D";   // 1:2
    case 1: return "B";   // 1:3
    case 2: return "BD";  // 2:5
    default: return "";   // no ratio that the printer knows
  }
}

// The EAN/UPC commands: format and option letters for PARAM7 0 (text and guard bars),
// 1 (guard bars only) and anything else (neither, as the drawing does).
struct EanUpcCommand {
  const char* format;
  const char* options[3];
};
const EanUpcCommand kJan13 = {"%hc%s3%02d%03d%s", {"BD", "D", "B"}};
const EanUpcCommand kJan8 = {"%hc%s4%02d%03d%s", {"BD", "D", "B"}};
const EanUpcCommand kUpcA = {"%hc%s%02d%03d%s", {"BDh", "Dh", "Bh"}};
const EanUpcCommand kUpcE = {"%hc%s%02d%03d%s", {"BDe", "De", "Be"}};

const char* EanUpcOption(const EanUpcCommand& c, int p7) { return c.options[p7 == 0 ? 0 : p7 == 1 ? 1 : 2]; }

// The text up to its first terminator, as "%s" writes it, without formatting it.
void AppendUpToTerminator(CString& to, const char* text) { to.Append(text, int(strlen(text))); }

char QrLevelLetter(int level) { return "LMQH"[level < 0 ? 0 : level > 3 ? 3 : level]; }
}  // namespace

CString CBarcodeSymbol::Nw7FramedText() const {
  const char first = m_strData.GetLength() > 0 ? m_strData[0] : '\0';
  if (first >= '0' && first <= '9') return "A" + m_strData + "A";
  return m_strData;
}

void CBarcodeSymbol::FormatPrinterCommand(int nDataMatrixSide) {
  const SymbolSettings& s = m_settings;
  const int m = s.PARAM1;
  // %s writes the data up to its terminator: UPC-A sends the check digit its check appended.
  const char* data = m_strData;
  const int length = m_strData.GetLength();
  switch (m_nType) {
    case BarcodeNw7:
    case BarcodeCode39:
    case BarcodeItf: {
      const char digit = char('0' + m_nType);
      const CString text = m_nType == BarcodeNw7 ? Nw7FramedText() : m_strData;
      // The symbology digit follows the option: 0 NW-7, 1 Code39, 2 ITF.
      if (s.PARAM7 == 3)
        m_strCommand.Format("%hc%s%c%02d%02d%02d%02d%hc%s%02d%03d%s", ESC, "BT", digit, s.PARAM3 * m,
                            s.PARAM4 * m, s.PARAM5 * m, s.PARAM6 * m, ESC, "BW", s.PARAM1, s.PARAM2,
                            static_cast<const char*>(text));
      else
        m_strCommand.Format("%hc%s%c%02d%03d%s", ESC, WideNarrowOption(s.PARAM7), digit, s.PARAM1, s.PARAM2,
                            static_cast<const char*>(text));
      break;
    }
    case BarcodeJan13:
    case BarcodeJan8:
    case BarcodeUpcA:
    case BarcodeUpcE: {
      const EanUpcCommand& c = m_nType == BarcodeJan13 ? kJan13
                               : m_nType == BarcodeJan8 ? kJan8
                               : m_nType == BarcodeUpcA ? kUpcA
                                                        : kUpcE;
      m_strCommand.Format(c.format, ESC, EanUpcOption(c, s.PARAM7), s.PARAM1, s.PARAM2, data);
      break;
    }
    case BarcodeCode93:
      m_strCommand.Format("%hcBC%02d%03d%02d%s", ESC, s.PARAM1, s.PARAM2, length, data);
      break;
    case BarcodeCode128:
      m_strCommand.Format("%hcBG%02d%03d%s", ESC, s.PARAM1, s.PARAM2, data);
      break;
    case BarcodeEan128:
      m_strCommand.Format("%hcBI%02d%03d%d%s", ESC, s.PARAM1, s.PARAM2, s.PARAM7, data);
      break;
    case BarcodePdf417:
      m_strCommand.Format("%hc2D10,%02d,%02d,%d,%02d,%02d,%d%hcDN%d,", ESC, s.PARAM1, s.PARAM2, s.PARAM5,
                          s.PARAM4, s.PARAM3, s.PARAM7, ESC, length);
      m_strCommand += m_strData;
      break;
    case BarcodeQr: {
      const char level = QrLevelLetter(s.QRLEVEL);
      if (s.PARAM7 == 0 || s.PARAM7 == 1) {
        const char* name = s.PARAM7 == 0 ? "2D31" : "2D30";
        if (s.PARAM8 >= 2)
          m_strCommand.Format("%hc%s,%hc,%d,0,0%hcDS%d,", ESC, name, level, s.PARAM1, ESC, s.PARAM8 - 1);
        else
          m_strCommand.Format("%hc%s,%hc,%d,1,0%hcDN%d,", ESC, name, level, s.PARAM1, ESC, length);
      } else if (s.PARAM7 == 2) {
        m_strCommand.Format("%hc%s,%hc,%d%hcDS%d,", ESC, "2D32", level, s.PARAM1, ESC, s.PARAM8);
      } else {
        m_strCommand.Empty();  // no model: the data alone
      }
      m_strCommand += m_strData;
      break;
    }
    case BarcodeMaxiCode: {
      // POSTID may come from a file without its terminator: never read past its 16 bytes.
      const CString postId(s.POSTID, int(strnlen(s.POSTID, sizeof s.POSTID)));
      // Service class (PARAM3), then country code (PARAM1), as the symbol's header has them.
      if (s.PARAM7 <= 1)
        m_strCommand.Format("%hc2D20,%d,%03d,%03d,%s%hcDN%d,", ESC, s.PARAM7 + 2, s.PARAM3, s.PARAM1,
                            static_cast<const char*>(postId), ESC, length);
      else
        m_strCommand.Format("%hc2D20,%d%hcDN%d,", ESC, s.PARAM7 + 2, ESC, length);
      AppendUpToTerminator(m_strCommand, data);
      break;
    }
    case BarcodeDataMatrix:
      m_strCommand.Format("%hc2D25,%d,%d,%d%hcDN%d,", ESC, nDataMatrixSide, nDataMatrixSide, s.PARAM1, ESC,
                          length);
      AppendUpToTerminator(m_strCommand, data);
      break;
    default:
      m_strCommand.Empty();
      break;
  }
}

void CBarcodeSymbol::EmitPrinterCommandText() {
  if (m_rect.right == 0 || !m_pDC) return;
  // ESC "%7", "%6" or "%5" before the command and ESC "%0" after it; the command goes in up to
  // its first terminator, as a "%s" of it would.
  const char* head = nullptr;
  switch (m_settings.ROTATION) {
    case Rotation90: head = "\x1b%7"; break;
    case Rotation180: head = "\x1b%6"; break;
    case Rotation270: head = "\x1b%5"; break;
    default: break;
  }
  if (head) {
    CString wrapped(head);
    AppendUpToTerminator(wrapped, m_strCommand);
    wrapped += "\x1b%0";
    m_strCommand = wrapped;
  }
  // The text takes the background colour, so that it cannot be seen.
  const COLORREF textColour = m_pDC->GetTextColor();
  m_pDC->SetTextColor(m_pDC->GetBkColor());
  m_font.CreateFont(1, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma");
  m_pOldFont = m_pDC->SelectObject(&m_font);
  // Where nobody reads the text back (a colour memory bitmap), its pixels suffice; metafiles,
  // printers and windows get the three texts.
  const char* const texts[3] = {"\x02", m_strCommand, "\x03"};
  const int lengths[3] = {1, m_strCommand.GetLength(), 1};
  if (m_pDC->m_hDC != m_pDC->m_hAttribDC ||
      !FillInvisibleText(m_pDC->m_hDC, m_rect.left, m_rect.top, texts, lengths, 3)) {
    for (int i = 0; i < 3; ++i) m_pDC->TextOut(m_rect.left, m_rect.top, texts[i], lengths[i]);
  }
  if (m_pOldFont) m_pDC->SelectObject(m_pOldFont);
  m_pOldFont = nullptr;
  m_font.DeleteObject();
  m_pDC->SetTextColor(textColour);
}
