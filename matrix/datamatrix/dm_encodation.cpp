#include "dm_encodation.h"

#include "dm_characters.h"
#include "dm_plan_text.h"

namespace {

enum {
  kPad = 129,
  kLatchC40 = 230,
  kLatchBase256 = 231,
  kStructuredAppend = 233,
  kUpperShift = 235,
  kLatchX12 = 238,
  kLatchText = 239,
  kLatchEdifact = 240,
  kUnlatch = 254,
  kEdifactUnlatch = 124,  // the 6-bit value 31 followed by zero bits
};

// Every write checks the room, so a plan that does not fit fails instead of spilling over.
bool Put(DmWork* w, int* pos, int value) {
  if (*pos >= w->data_capacity) return false;
  w->codewords[(*pos)++] = uint16_t(value);
  return true;
}

// Base256 codewords are randomised by their 1-based position in the symbol.
bool PutRandomised255(DmWork* w, int* pos, int value) {
  int p = *pos + 1;
  int v = value + (149 * p) % 255 + 1;
  return Put(w, pos, v > 255 ? v - 256 : v);
}

bool PutTriplet(DmWork* w, int* pos, int a, int b, int c) {
  int v = 1600 * a + 40 * b + c + 1;
  return Put(w, pos, v >> 8) && Put(w, pos, v & 0xFF);
}

// The ASCII codewords of one character taken alone (no digit pair).
bool PutAsciiAlone(DmWork* w, int* pos, int ch) {
  if (ch == DM_FNC1) return Put(w, pos, 232);
  if (ch >= 128) return Put(w, pos, kUpperShift) && Put(w, pos, ch - 128 + 1);
  return Put(w, pos, ch + 1);
}

// n characters as an ASCII segment: digits pair only when both belong to the segment.
bool PutAsciiChars(DmRequest* req, int n, int* pos) {
  DmWork* w = req->work;
  while (n > 0) {
    int ch = DmReadChar(req);
    if (n == 1 || !DmIsDigit(ch)) {
      if (!PutAsciiAlone(w, pos, ch)) return false;
      --n;
      continue;
    }
    int cv = DmCharValue(req, DM_ASCII, ch);
    n -= cv >= 130 ? 2 : 1;
    if (!Put(w, pos, cv)) return false;
  }
  return true;
}

bool PutX12(DmRequest* req, int n, int* pos) {
  DmWork* w = req->work;
  for (int g = 0; g < n / 3; ++g) {
    int v[3];
    for (int& x : v)
      if ((x = DmCharValue(req, DM_X12, DmReadChar(req))) == DM_CANNOT_CARRY) return false;
    if (!PutTriplet(w, pos, v[0], v[1], v[2])) return false;
  }
  if (*pos + 2 <= w->data_capacity && !Put(w, pos, kUnlatch)) return false;
  return PutAsciiChars(req, n % 3, pos);
}

bool PutEdifact(DmRequest* req, int n, int* pos) {
  DmWork* w = req->work;
  for (int g = 0; g < n / 4; ++g) {
    long bits = 0;
    for (int i = 0; i < 4; ++i) {
      int v = DmCharValue(req, DM_EDIFACT, DmReadChar(req));
      if (v == DM_CANNOT_CARRY) return false;
      bits = (bits << 6) | v;
    }
    if (!Put(w, pos, int(bits >> 16)) || !Put(w, pos, int(bits >> 8) & 0xFF) ||
        !Put(w, pos, int(bits) & 0xFF))
      return false;
  }
  int k = n % 4;
  // With fewer than three codewords left a reader returns to ASCII by itself.
  if (*pos + 3 > w->data_capacity) return PutAsciiChars(req, k, pos);
  long bits = 0;
  for (int i = 0; i < k; ++i) {
    int v = DmCharValue(req, DM_EDIFACT, DmReadChar(req));
    if (v == DM_CANNOT_CARRY) return false;
    bits = (bits << 6) | v;
  }
  bits = (bits << 6) | 31;
  int nbits = 6 * (k + 1);
  int bytes = (nbits + 7) / 8;
  bits <<= bytes * 8 - nbits;
  for (int i = bytes - 1; i >= 0; --i)
    if (!Put(w, pos, int(bits >> (8 * i)) & 0xFF)) return false;
  return true;
}

bool PutBase256(DmRequest* req, int n, int* pos) {
  DmWork* w = req->work;
  if (n <= 249) {
    if (!PutRandomised255(w, pos, n)) return false;
  } else if (!PutRandomised255(w, pos, n / 250 + 249) || !PutRandomised255(w, pos, n % 250)) {
    return false;
  }
  for (int i = 0; i < n; ++i) {
    int v = DmCharValue(req, DM_BASE256, DmReadChar(req));
    if (v == DM_CANNOT_CARRY || !PutRandomised255(w, pos, v)) return false;
  }
  return true;
}

void PutPads(DmWork* w, int* pos) {
  if (*pos < w->data_capacity) Put(w, pos, kPad);
  while (*pos < w->data_capacity) {
    int p = *pos + 1;
    int v = kPad + (149 * p) % 253 + 1;
    Put(w, pos, v > 254 ? v - 254 : v);
  }
}

int LatchCodeword(int mode) {
  switch (mode) {
    case DM_C40: return kLatchC40;
    case DM_TEXT: return kLatchText;
    case DM_X12: return kLatchX12;
    case DM_EDIFACT: return kLatchEdifact;
    case DM_BASE256: return kLatchBase256;
  }
  return 0;
}

int ModeOfLetter(int letter) {
  switch (letter) {
    case 'A': return DM_ASCII;
    case 'C': return DM_C40;
    case 'T': return DM_TEXT;
    case 'X': return DM_X12;
    case 'E': return DM_EDIFACT;
    case 'B': return DM_BASE256;
  }
  return 0;
}

}  // namespace

int DmPackTriplets(DmRequest* req, int mode, int count, int* pos, int* unlatched) {
  DmWork* w = req->work;
  int pending[3];
  int np = 0;
  // Values are collected in threes, a triplet spanning characters where it falls.
  auto push = [&](int v) {
    pending[np++] = v;
    if (np < 3) return true;
    np = 0;
    return PutTriplet(w, pos, pending[0], pending[1], pending[2]);
  };
  // Every character but the last goes out whole: its values straight from the table, read
  // with a local position.
  const uint32_t* runs = mode == DM_TEXT ? DmTextRuns.of : DmC40Runs.of;
  int read = w->read_pos;
  for (int i = 0; i < count - 1; ++i) {
    const uint32_t run = runs[DmReadCharAt(req->data, req->length, &read)];
    for (int k = DmRunLength(run), shift = 3; k > 0; --k, shift += 6)
      if (!push(int(run >> shift) & 63)) return 0;
  }
  w->read_pos = read;
  if (count > 0) {
    const int ch = DmReadChar(req);
    const int cv = DmCharValue(req, mode, ch);
    int v[4], k = 0;
    if (DmIsShifted(cv)) v[k++] = 1, v[k++] = 30;
    if (DmSetOf(cv) > 0) v[k++] = DmSetOf(cv) - 1;
    v[k++] = DmValueOf(cv);
    if ((np + k) % 3 == 1 && k > 1) {
      // The last character would be split, its final value left alone for ASCII. An
      // extended character needs its upper shift in ASCII too: four values are dropped
      // whole, three keep their shift in the last triplet; both then need the unlatch.
      if (k == 4) {
        *unlatched = 1;
        return Put(w, pos, kUnlatch) && PutAsciiAlone(w, pos, ch);
      }
      for (int j = 0; j < k - 1; ++j)
        if (!push(v[j])) return 0;
      if (k == 3 || *pos + 2 <= w->data_capacity) {
        if (!Put(w, pos, kUnlatch)) return 0;
        *unlatched = 1;
      }
      return PutAsciiAlone(w, pos, ch) ? 1 : 0;
    }
    for (int j = 0; j < k; ++j)
      if (!push(v[j])) return 0;
    if (np == 1) {
      // A single basic-set character is left: it goes out in ASCII, after the unlatch when
      // the symbol has room for both.
      if (*pos + 2 <= w->data_capacity) {
        Put(w, pos, kUnlatch);
        *unlatched = 1;
      }
      return PutAsciiAlone(w, pos, ch) ? 1 : 0;
    }
  }
  if (np == 2 && !PutTriplet(w, pos, pending[0], pending[1], 0)) return 0;
  return 1;
}

int DmEncodeCodewords(DmRequest* req) {
  DmWork* w = req->work;
  int pos = 0;
  if (req->structured_append == 1 && req->symbol_count > 1) {
    Put(w, &pos, kStructuredAppend);
    Put(w, &pos, req->symbol_index * 16 + (17 - req->symbol_count) % 16);
    Put(w, &pos, req->file_id >> 8);
    if (!Put(w, &pos, req->file_id & 0xFF)) return DM_ENCODE_FAILED;
  }
  const char* plan = w->plan[req->symbol_index];
  int planPos = 0;
  int mode = DM_ASCII;
  int unlatched = 1;
  for (int e; (e = DmParseSegment(plan, &planPos)) != 0;) {
    if (e < 0) {
      int next = ModeOfLetter(-e);
      if (mode == DM_ASCII) {
        if (next != DM_ASCII) {
          if (!Put(w, &pos, LatchCodeword(next))) return DM_ENCODE_FAILED;
          mode = next;
          unlatched = 0;
        }
        continue;
      }
      if (next != DM_ASCII) return DM_ENCODE_FAILED;
      // An unlatch is only needed while codewords follow it.
      if (!unlatched && mode != DM_BASE256 && pos < w->data_capacity)
        Put(w, &pos, mode == DM_EDIFACT ? kEdifactUnlatch : kUnlatch);
      mode = DM_ASCII;
      unlatched = 1;
      continue;
    }
    bool ok = true;
    switch (mode) {
      case DM_ASCII: ok = PutAsciiChars(req, e, &pos); break;
      case DM_C40:
      case DM_TEXT: ok = DmPackTriplets(req, mode, e, &pos, &unlatched) == 1; break;
      case DM_X12: ok = PutX12(req, e, &pos); break;
      case DM_EDIFACT: ok = PutEdifact(req, e, &pos); break;
      case DM_BASE256: ok = PutBase256(req, e, &pos); break;
    }
    if (!ok) return DM_ENCODE_FAILED;
    if (mode == DM_X12 || mode == DM_EDIFACT || mode == DM_BASE256) {
      mode = DM_ASCII;
      unlatched = 1;
    }
  }
  if (!unlatched && pos < w->data_capacity)
    Put(w, &pos, mode == DM_EDIFACT ? kEdifactUnlatch : kUnlatch);
  PutPads(w, &pos);
  return 1;
}
