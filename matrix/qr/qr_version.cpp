/*
 * Adds up the bits of a segment list and returns the first version whose data capacity holds them.
 * Count indicators widen with the version, so the sum depends on the answer: QrChooseVersion
 * starts with the narrowest widths and adds the growth per count group, while QrChooseMicroVersion
 * adds it at each step. QrStreamBits gives the sum for a version already known. The model and the
 * append flag come from the shared state.
 */
#include "qr_version.h"

#include "qr_bitstream.h"
#include "qr_tables.h"

namespace {
int CodewordsFor(long bits) { return int((bits + 7) / 8); }
}  // namespace

int QrChooseVersion(int count, const QrSegment* segments, int level) {
  long bits = 0;
  if (qrModel == QR_MODEL1) bits += 4;
  if (qrAppendFlag) bits += 20;
  long growth1 = 0, growth2 = 0;
  for (int s = 0; s < count; ++s) {
    if (!segments[s].length) continue;  // an empty segment is left out of the stream
    const int mode = segments[s].mode;
    bits += 4 + QrGroupCountBits(0, mode) + QrSegmentDataBits(mode, segments[s].length);
    growth1 += QrGroupCountBits(1, mode) - QrGroupCountBits(0, mode);
    growth2 += QrGroupCountBits(2, mode) - QrGroupCountBits(1, mode);
  }
  // Indexes 8 and 25 are the last of their count groups. At Model 2 level L, 400 bytes need 3212
  // bits or 402 codewords, more than the 232 of index 8; the wider count adds 8 bits, and the 403
  // codewords first fit index 12, which holds 428.
  if (CodewordsFor(bits) > QrDataCapacity(qrModel, 8, level)) {
    bits += growth1;
    if (qrModel == QR_MODEL2 && CodewordsFor(bits) > QrDataCapacity(qrModel, 25, level))
      bits += growth2;
  }
  const int versions = QrVersionCount(qrModel);
  for (int v = 0; v < versions; ++v)
    if (QrDataCapacity(qrModel, v, level) >= CodewordsFor(bits)) return v;
  return -1;
}

int QrChooseMicroVersion(int count, const QrSegment* segments, int level) {
  long bits = 0;
  int written = 0;
  for (int s = 0; s < count; ++s) {
    if (!segments[s].length) continue;  // an empty segment is left out of the stream
    const int mode = segments[s].mode;
    bits += QrSegmentDataBits(mode, segments[s].length) + QrMicroCountBits(0, mode);
    ++written;
  }
  for (int v = 0; v < 4; ++v) {
    const int capacity = QrMicroDataBits(v, level);
    if (capacity > 0 && bits <= capacity && QrMicroModesAllowed(v, count, segments)) return v;
    // Each step up widens both the mode and the count indicator by one bit per written segment. It
    // must also happen when a version is skipped for its level or modes.
    bits += 2L * written;
  }
  return -1;
}

bool QrMicroModesAllowed(int version, int count, const QrSegment* segments) {
  if (version >= 2) return true;  // M3 and M4 have all four modes
  for (int s = 0; s < count; ++s)
    if (segments[s].length && segments[s].mode > version) return false;  // M1 numeric, M2 up to alphanumeric
  return true;
}

long QrStreamBits(int count, const QrSegment* segments, int version) {
  long bits = 0;
  if (qrModel == QR_MODEL1) bits += 4;
  if (qrModel != QR_MICRO && qrAppendFlag) bits += 20;
  for (int s = 0; s < count; ++s)
    if (segments[s].length)
      bits += QrModeIndicatorBits(version) + QrCountIndicatorBits(version, segments[s].mode) +
            QrSegmentDataBits(segments[s].mode, segments[s].length);
  return bits;
}

long QrDataBitCapacity(int version, int level) {
  // Codewords times eight would overstate a half codeword: M1 has three data codewords but holds
  // 20 bits, not 24.
  if (qrModel == QR_MICRO) return QrMicroDataBits(version, level);
  return 8L * QrDataCapacity(qrModel, version, level);
}
