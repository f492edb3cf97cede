/*
 * Packs QR segments into the data codewords of a symbol, bit by bit. QrBuildBitStream writes the
 * optional headers, then hands a byte pointer and a free-bit count from one segment encoder to the
 * next, so segments join without gaps. Model, level and append values come from the shared encoder
 * state and must be set first. The encoders do not check characters; QrSegmentDataValid is the
 * test for that.
 */
#include "qr_bitstream.h"

#include "qr_tables.h"

namespace {

// Gathers fields most significant bit first in an accumulator and stores whole bytes; the
// first byte may already hold bits, the last one is stored with zeros below its bits.
class BitWriter {
 public:
  // With 3 bits free, the 5 bits already in the first byte are taken back into the accumulator.
  // With 8 free the byte is not read.
  BitWriter(unsigned char* out, int* freeBits) : out_(out), freeBits_(freeBits) {
    pending_ = 8 - *freeBits;
    acc_ = pending_ ? unsigned(out[0] >> *freeBits) : 0;
  }
  // Up to seven bits wait between calls, so a field may have at most 25 bits before the 32-bit
  // accumulator loses some. A width of 0 adds nothing, which the empty mode indicator of M1 relies
  // on.
  void Put(unsigned value, int bits) {
    acc_ = (acc_ << bits) | (value & ((1u << bits) - 1));
    pending_ += bits;
    while (pending_ >= 8) {
      pending_ -= 8;
      out_[completed_++] = static_cast<unsigned char>(acc_ >> pending_);
    }
    acc_ &= (1u << pending_) - 1;
  }
  // A partly filled last byte is stored but not counted, so the next writer starts on that same
  // byte and continues it.
  int Finish() {
    if (pending_) out_[completed_] = static_cast<unsigned char>(acc_ << (8 - pending_));
    *freeBits_ = 8 - pending_;
    return completed_;
  }

 private:
  unsigned char* out_;
  int* freeBits_;
  unsigned acc_;
  int pending_;
  int completed_ = 0;
};

void PutHeader(BitWriter& w, int mode, int version, int count) {
  w.Put(unsigned(QrModeIndicator(mode)), QrModeIndicatorBits(version));
  w.Put(unsigned(count), QrCountIndicatorBits(version, mode));
}

unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// The second lead range continues where the first ends: 0x9F gives 30 and 0xE0 gives 31. The
// highest pair, 0xEB 0xBF, gives 42 * 192 + 127 = 8191, the largest 13-bit value.
int KanjiValue(unsigned char lead, unsigned char trail) {
  return (lead < 0xA0 ? lead - 0x81 : lead - 0xC1) * 0xC0 + (trail - 0x40);
}

}  // namespace

int QrModeIndicatorBits(int version) { return qrModel == QR_MICRO ? version : 4; }

// Mode 2 becomes 4 in the larger models, one bit per mode, and stays 2 in Micro QR.
int QrModeIndicator(int mode) { return qrModel == QR_MICRO ? mode : 1 << mode; }

int QrCountIndicatorBits(int version, int mode) {
  return qrModel == QR_MICRO ? QrMicroCountBits(version, mode)
                             : QrGroupCountBits(QrCountGroup(version), mode);
}

// Headers are not included. Eight digits take two groups of 10 bits and 7 for the last pair, 27 in
// all.
int QrSegmentDataBits(int mode, int length) {
  switch (mode) {
    case QR_NUMERIC: return 10 * (length / 3) + (length % 3 == 0 ? 0 : length % 3 == 1 ? 4 : 7);
    case QR_ALPHANUMERIC: return 11 * (length / 2) + 6 * (length % 2);
    case QR_BYTE: return 8 * length;
    default: return 13 * ((length + 1) / 2);
  }
}

int QrAppendNumeric(const unsigned char* data, unsigned char* out, int* freeBits, int version,
                    int count) {
  BitWriter w(out, freeBits);
  PutHeader(w, QR_NUMERIC, version, count);
  int i = 0;
  for (; i + 3 <= count; i += 3)
    w.Put(unsigned((data[i] - '0') * 100 + (data[i + 1] - '0') * 10 + (data[i + 2] - '0')), 10);
  // Leftover digits get shorter fields: 12345 is written as 123 in 10 bits and 45 in 7.
  if (count - i == 2) w.Put(unsigned((data[i] - '0') * 10 + (data[i + 1] - '0')), 7);
  if (count - i == 1) w.Put(unsigned(data[i] - '0'), 4);
  return w.Finish();
}

int QrAppendAlphanumeric(const unsigned char* data, unsigned char* out, int* freeBits,
                         int version, int count) {
  BitWriter w(out, freeBits);
  PutHeader(w, QR_ALPHANUMERIC, version, count);
  int i = 0;
  // A pair is a two-digit number in base 45, at most 44 * 45 + 44 = 2024, which fits 11 bits.
  for (; i + 2 <= count; i += 2)
    w.Put(unsigned(45 * QrAlphanumericValue(Upper(data[i])) + QrAlphanumericValue(Upper(data[i + 1]))),
          11);
  if (i < count) w.Put(unsigned(QrAlphanumericValue(Upper(data[i]))), 6);
  return w.Finish();
}

int QrAppendBytes(const unsigned char* data, unsigned char* out, int* freeBits, int version,
                  int count) {
  BitWriter w(out, freeBits);
  PutHeader(w, QR_BYTE, version, count);
  for (int i = 0; i < count; ++i) w.Put(data[i], 8);
  return w.Finish();
}

int QrAppendKanji(const unsigned char* data, unsigned char* out, int* freeBits, int version,
                  int count) {
  BitWriter w(out, freeBits);
  PutHeader(w, QR_KANJI, version, count);
  // count is in characters here, so 2 * count bytes are read.
  for (int i = 0; i < count; ++i) w.Put(unsigned(KanjiValue(data[2 * i], data[2 * i + 1])), 13);
  return w.Finish();
}

int QrBuildBitStream(int count, const QrSegment* segments, unsigned char* buffer, int version) {
  unsigned char* p = buffer;
  int freeBits = 8;
  {
    BitWriter w(p, &freeBits);
    if (qrModel == QR_MODEL1) w.Put(0, 4);  // every Model 1 stream begins with 0000
    if (qrModel != QR_MICRO && qrAppendFlag) {
      w.Put(0x3, 4);
      w.Put(qrAppendSequence, 8);
      w.Put(qrAppendParity, 8);
    }
    p += w.Finish();
  }
  for (int s = 0; s < count; ++s) {
    const QrSegment& seg = segments[s];
    // An empty segment is left out: in Micro QR its mode indicator and zero count would be the
    // terminator, and everything after it would be lost.
    if (!seg.length) continue;
    switch (seg.mode) {
      case QR_NUMERIC: p += QrAppendNumeric(seg.data, p, &freeBits, version, seg.length); break;
      case QR_ALPHANUMERIC:
        p += QrAppendAlphanumeric(seg.data, p, &freeBits, version, seg.length);
        break;
      case QR_BYTE: p += QrAppendBytes(seg.data, p, &freeBits, version, seg.length); break;
      default: p += QrAppendKanji(seg.data, p, &freeBits, version, seg.length / 2); break;
    }
  }
  const int complete = int(p - buffer);
  // A free count of 8 means that no byte is half filled and adds nothing.
  const int bits = complete * 8 + (8 - freeBits);
  const int dataBytes = QrDataCapacity(qrModel, version, qrLevel);
  int terminator = 4;
  // Micro QR terminators have 3, 5, 7 or 9 bits for version indexes 0 to 3, and none once the
  // whole bytes fill the capacity.
  if (qrModel == QR_MICRO) terminator = complete >= dataBytes ? 0 : 2 * version + 3;
  if (!terminator) return complete;
  // The terminator only counts (its bits are the buffer's zeros) and stops at the data codewords.
  const int streamBytes = (bits + 7) / 8;
  const int bytes = (bits + terminator + 7) / 8;
  if (bytes <= dataBytes) return bytes;
  // A terminator that does not fit is cut at the capacity, but a stream that is too long by itself
  // reports its true size.
  return streamBytes > dataBytes ? streamBytes : dataBytes;
}

bool QrIsKanjiPair(unsigned char lead, unsigned char trail) {
  if (trail < 0x40 || trail == 0x7F) return false;
  if ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEA)) return trail <= 0xFC;
  return lead == 0xEB && trail <= 0xBF;
}

// Length 0 passes for the four modes even with null data. Unknown modes must be refused here,
// because QrBuildBitStream would encode them as kanji.
bool QrSegmentDataValid(int mode, const unsigned char* data, int length) {
  if (length < 0 || length > QR_RAW_BYTES || (length > 0 && !data)) return false;
  switch (mode) {
    case QR_NUMERIC:
      for (int i = 0; i < length; ++i)
        if (data[i] < '0' || data[i] > '9') return false;
      return true;
    case QR_ALPHANUMERIC:
      // Folds case exactly as QrAppendAlphanumeric does; the two must agree, or a value of -1
      // could reach the stream.
      for (int i = 0; i < length; ++i)
        if (QrAlphanumericValue(Upper(data[i])) < 0) return false;
      return true;
    case QR_BYTE: return true;
    case QR_KANJI:
      if (length % 2) return false;
      for (int i = 0; i < length; i += 2)
        if (!QrIsKanjiPair(data[i], data[i + 1])) return false;
      return true;
    default: return false;
  }
}
