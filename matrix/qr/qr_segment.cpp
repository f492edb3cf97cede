/*
 * Splits raw input into mode segments in one forward pass, joining neighbouring runs when a shared
 * header costs no more bits than separate ones. SegmentPass reports each change of class through
 * QrWindowOpenSlot; once three runs are closed, QrWindowStepThree merges two or commits the first,
 * and the lower steps drain the window when QR_END enters it. Costs depend on header widths and
 * those on the version, so QrSegmentData repeats the pass under the version just chosen, at most
 * four times. It must set versionInForce and output first, since costs and commits read them.
 */
#include "qr_segment.h"

#include <cstring>

#include "qr_bitstream.h"
#include "qr_tables.h"
#include "qr_version.h"

namespace {
// Runs adjacent in the input, the last one open and those before it closed; a merge can therefore
// add lengths and keep the first data pointer.
QrSegment window[4];
int versionInForce;
QrSegment* output;  // the segment list being filled

int Bits(const QrSegment& s) { return QrSegmentBits(s.mode, s.length); }

void MergeZeroOne(int mode) {
  window[0].mode = static_cast<unsigned char>(mode);
  window[0].length += window[1].length;
  QrCopySegment(&window[1], &window[2]);
  QrCopySegment(&window[2], &window[3]);
}

void MergeOneTwo(int mode) {
  window[1].mode = static_cast<unsigned char>(mode);
  window[1].length += window[2].length;
  QrCopySegment(&window[2], &window[3]);
}

// Classes of single bytes: numeric, alphanumeric, 8-bit byte, or kLead for a byte that starts
// a kanji character when a trail byte follows it.
constexpr unsigned char kLead = 5;
struct ByteClasses {
  unsigned char v[256];
  constexpr ByteClasses() : v() {
    const char alnum[] = " $%*+-./:ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int c = 0; c < 256; ++c) v[c] = QR_BYTE;
    for (int c = '0'; c <= '9'; ++c) v[c] = QR_NUMERIC;
    for (const char* p = alnum; *p; ++p) v[static_cast<unsigned char>(*p)] = QR_ALPHANUMERIC;
    for (int c = 0x81; c <= 0x9F; ++c) v[c] = kLead;
    for (int c = 0xE0; c <= 0xEB; ++c) v[c] = kLead;
  }
};
constexpr ByteClasses kByteClasses;

inline bool KanjiTrail(unsigned char lead, unsigned char trail) {
  return trail >= 0x40 && trail != 0x7F && trail <= (lead == 0xEB ? 0xBF : 0xFC);
}

// Class of the character at raw[pos] (count bytes in all) as a QrMode.
inline int ClassAt(const unsigned char* raw, int pos, int count) {
  const int c = kByteClasses.v[raw[pos]];
  if (c != kLead) return c;
  return pos + 1 < count && KanjiTrail(raw[pos], raw[pos + 1]) ? QR_KANJI : QR_BYTE;
}

// One pass over the input under versionInForce; returns the characters taken. A window
// decision is due only where the class changes, so the rest of each run is passed over in a
// tight loop; the characters taken are the first bytes of the input, copied at the end.
int SegmentPass(const unsigned char* raw, unsigned char* copyArea, int count) {
  qrSegmentCount = 0;
  int pos = 0, taken = 0;
  int j = 0;
  while (pos < count && taken < QR_MAX_CHARACTERS && qrSegmentCount < QR_MAX_ADDED) {
    const int cls = ClassAt(raw, pos, count);
    // The window needs only addresses during the pass: lengths are pointer differences, and the
    // bytes themselves arrive with the memcpy at the end.
    unsigned char* start = copyArea + pos;
    if (taken == 0) {
      window[0].mode = static_cast<unsigned char>(cls);
      window[0].length = 0;
      window[0].data = start;
    } else if (cls != window[j].mode) {
      QrWindowOpenSlot(j, cls, start);
      j = j < 2 ? j + 1 : QrWindowStepThree();
    }
    ++taken;
    // The current character is already counted and is passed before leaving, so the closing steps
    // still include it. They add at most three segments to these 200.
    if (qrSegmentCount >= QR_MAX_ADDED) {
      pos += cls == QR_KANJI ? 2 : 1;  // that decision committed the last segment taken
      break;
    }
    if (cls == QR_KANJI) {
      pos += 2;
      while (pos + 1 < count && taken < QR_MAX_CHARACTERS && kByteClasses.v[raw[pos]] == kLead &&
             KanjiTrail(raw[pos], raw[pos + 1])) {
        pos += 2;
        ++taken;
      }
    } else {
      ++pos;
      int limit = count;
      // Outside kanji a character is one byte, so the characters still allowed also limit the
      // bytes.
      if (limit - pos > QR_MAX_CHARACTERS - taken) limit = pos + (QR_MAX_CHARACTERS - taken);
      const int from = pos;
      while (pos < limit && ClassAt(raw, pos, count) == cls) ++pos;
      taken += pos - from;
    }
  }
  std::memcpy(copyArea, raw, size_t(pos));
  qrCopyCount = pos;
  // No run was opened in this pass, so window[0] still holds whatever an earlier one left.
  if (taken == 0) return 0;
  QrWindowOpenSlot(j, QR_END, copyArea + pos);
  if (j == 0) QrCommitSegment();
  else if (j == 1) QrWindowStepTwo();
  else QrWindowStepThree();
  return taken;
}
}  // namespace

int QrCharClass(const unsigned char* p, int remaining) { return ClassAt(p, 0, remaining); }

int QrSegmentHeaderBits(int mode) {
  if (qrModel == QR_MICRO)
    return QrMicroCountBits(versionInForce, mode) + QrModeIndicatorBits(versionInForce);
  return 4 + QrGroupCountBits(QrCountGroup(versionInForce), mode);
}

int QrSegmentBits(int mode, int length) {
  return QrSegmentHeaderBits(mode) + QrSegmentDataBits(mode, length);
}

// Numeric, alphanumeric and byte are numbered so that the larger code can carry both runs; kanji
// shares only byte mode with the others.
int QrMergeModes(int a, int b) {
  if (a == b) return a;
  if (a == QR_KANJI || b == QR_KANJI) return QR_BYTE;
  return a > b ? a : b;
}

void QrWindowOpenSlot(int j, int mode, unsigned char* start) {
  window[j].length = int(start - window[j].data);
  window[j + 1].mode = static_cast<unsigned char>(mode);
  window[j + 1].length = 0;
  window[j + 1].data = start;
}

void QrCopySegment(QrSegment* to, const QrSegment* from) {
  to->mode = from->mode;
  to->length = from->length;
  to->data = from->data;
}

void QrCommitSegment() {
  QrCopySegment(&output[qrSegmentCount++], &window[0]);
  QrCopySegment(&window[0], &window[1]);
  QrCopySegment(&window[1], &window[2]);
  QrCopySegment(&window[2], &window[3]);
}

int QrWindowStepOne() {
  if (window[1].mode != QR_END) return 1;
  QrCommitSegment();
  return 0;
}

// Acts only once the end is in slot 2, and a tie merges. At Model 2 version 1, byte "a" and
// numeric "123" cost 20 + 24 = 44 bits apart and 12 + 32 = 44 merged, so they join; with "1234" it
// is 48 against 52, so "a" is committed.
int QrWindowStepTwo() {
  if (window[2].mode != QR_END) return 2;
  const int merged = QrMergeModes(window[0].mode, window[1].mode);
  if (QrSegmentBits(merged, window[0].length + window[1].length) > Bits(window[0]) + Bits(window[1]))
    QrCommitSegment();
  else
    MergeZeroOne(merged);
  return QrWindowStepOne();
}

// Weighs one merged run (f), the first two merged (d + c) and the first kept apart (p), then takes
// one run out of the window. The references alias the slots, so every cost is computed before a
// merge moves them. For "a1a" at Model 2 version 1, f = 36, d + c = 48 and p = 48: slots 0 and 1
// merge here, and QrWindowStepTwo joins the last "a" at the end of input.
int QrWindowStepThree() {
  const QrSegment &s0 = window[0], &s1 = window[1], &s2 = window[2];
  const int a = Bits(s0), b = Bits(s1), c = Bits(s2);
  const int m01 = QrMergeModes(s0.mode, s1.mode);
  const int d = QrSegmentBits(m01, s0.length + s1.length);
  const int m12 = QrMergeModes(s1.mode, s2.mode);
  const int e = QrSegmentBits(m12, s1.length + s2.length);
  const int m012 = QrMergeModes(m01, m12);
  const int f = QrSegmentBits(m012, s0.length + s1.length + s2.length);
  const int p = a + (e < b + c ? e : b + c);
  // A byte merge of the last two is put off: committing slot 0 keeps both in the window, to be
  // weighed with the run that follows.
  const bool oneTwoPays = m12 != QR_BYTE && e <= b + c;
  if (f <= d + c) {
    if (f <= p) {
      // When the second, third and still open runs all fit alphanumeric, joining the later pair
      // first keeps them from being absorbed into byte mode too early.
      if (m012 == QR_BYTE && e <= b + c && QrMergeModes(m12, window[3].mode) == QR_ALPHANUMERIC)
        MergeOneTwo(m12);
      else
        MergeZeroOne(m01);
    } else if (oneTwoPays) {
      MergeOneTwo(m12);
    } else {
      QrCommitSegment();
    }
  } else if (d + c <= p) {
    MergeZeroOne(m01);
  } else if (oneTwoPays) {
    MergeOneTwo(m12);
  } else {
    QrCommitSegment();
  }
  return QrWindowStepTwo();
}

int QrSegmentData(QrSegment* segments, const unsigned char* raw, unsigned char* copyArea,
                  int count) {
  output = segments;
  versionInForce = qrModel == QR_MICRO ? 1 : 0;
  int taken = 0;
  // Model 1 and 2 repeat only when the version enters a higher count group, while Micro QR needs
  // an exact match, so the cap bounds its changes. Each pass refills the segment list from the
  // start.
  for (int pass = 0; pass < 4; ++pass) {
    taken = SegmentPass(raw, copyArea, count);
    int chosen;
    if (qrModel == QR_MICRO) {
      chosen = QrChooseMicroVersion(qrSegmentCount, segments, qrLevel);
      // The runs were priced with narrower headers than M4 uses, so M4 gets its own pass before
      // the input is given up.
      if (chosen < 0 && versionInForce != 3) chosen = 3;
    } else {
      chosen = QrChooseVersion(qrSegmentCount, segments, qrLevel);
    }
    qrVersion = chosen;
    if (chosen < 0) break;
    if (qrModel == QR_MICRO ? chosen == versionInForce
                            : QrCountGroup(chosen) <= QrCountGroup(versionInForce))
      break;
    versionInForce = chosen;
  }
  return taken;
}
