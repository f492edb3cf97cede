// Reading the input characters of a Data Matrix request and their values in each encodation
// mode; shared by planning and codeword encodation. Both run per character, so the reading
// and the values are inline and the C40 and Text values come from tables.
#pragma once
#include "dm_request.h"

// Character values: the value in bits 0-7, the C40/Text set (0 basic, 1-3 shift sets) in bits
// 8-11, and the upper-shift flag in bit 12; DM_CANNOT_CARRY when the mode has no value for it.
enum { DM_UPPER_SHIFT = 0x1000, DM_CANNOT_CARRY = -1 };
constexpr int DmValueOf(int cv) { return cv & 0xFF; }
constexpr int DmSetOf(int cv) { return (cv >> 8) & 0x0F; }
constexpr bool DmIsShifted(int cv) { return (cv & DM_UPPER_SHIFT) != 0; }

constexpr bool DmIsDigit(int ch) { return ch >= '0' && ch <= '9'; }
constexpr bool DmIsExtended(int ch) { return ch >= 128 && ch != DM_FNC1; }
constexpr bool DmIsX12(int ch) {
  return ch == 13 || ch == '*' || ch == '>' || ch == ' ' || DmIsDigit(ch) || (ch >= 'A' && ch <= 'Z');
}
constexpr bool DmIsEdifact(int ch) { return ch >= 32 && ch <= 94; }

// C40 and Text share everything but the letters and the characters 96 to 127.
constexpr int DmC40TextValue(int ch, bool text) {
  if (ch == DM_FNC1) return (2 << 8) | 27;
  int flag = 0;
  if (ch >= 128) {
    flag = DM_UPPER_SHIFT;
    ch -= 128;
  }
  int set = 0, value = 0;
  if (ch < 32) {
    set = 1, value = ch;
  } else if (ch == ' ') {
    set = 0, value = 3;
  } else if (ch <= 47) {
    set = 2, value = ch - 33;
  } else if (ch <= 57) {
    set = 0, value = ch - 44;
  } else if (ch <= 64) {
    set = 2, value = ch - 43;
  } else if (ch <= 90) {
    if (text)
      set = 3, value = ch - 64;
    else
      set = 0, value = ch - 51;
  } else if (ch <= 95) {
    set = 2, value = ch - 69;
  } else if (text && ch >= 97 && ch <= 122) {
    set = 0, value = ch - 83;
  } else {
    set = 3, value = ch - 96;
  }
  return flag | (set << 8) | value;
}

// The C40 and Text values of the 256 bytes and FNC1, from DmC40TextValue.
struct DmValueTable {
  uint16_t v[257];
};
extern const DmValueTable DmC40Values;
extern const DmValueTable DmTextValues;

// The C40 or Text values of a character in the order they are written: their number in bits
// 0-2, then six bits each (upper shift 1 and 30, the shift set, the value). Each value costs
// 8 twelfths of a codeword.
constexpr uint32_t DmValueRun(int ch, bool text) {
  const int cv = DmC40TextValue(ch, text);
  uint32_t run = 0;
  int k = 0;
  if (DmIsShifted(cv)) run |= (1u << 3) | (30u << 9), k = 2;
  if (DmSetOf(cv) > 0) run |= uint32_t(DmSetOf(cv) - 1) << (3 + 6 * k++);
  run |= uint32_t(DmValueOf(cv)) << (3 + 6 * k++);
  return run | uint32_t(k);
}
constexpr int DmRunLength(uint32_t run) { return int(run & 7); }

struct DmRunTable {
  uint32_t of[257];
};
extern const DmRunTable DmC40Runs;
extern const DmRunTable DmTextRuns;

// The next character of data at *pos (a byte, 27 for ESC ESC, DM_FNC1 for ESC "1"); advances
// past it. Loops that read many characters keep the position in a local.
inline int DmReadCharAt(const unsigned char* data, int length, int* pos) {
  int ch = data[(*pos)++];
  if (ch == 27 && *pos < length) {
    int next = data[*pos];
    if (next == 27) {
      ++*pos;
    } else if (next == '1') {
      ++*pos;
      ch = DM_FNC1;
    }
  }
  return ch;
}

// The next character at read_pos; advances past it.
inline int DmReadChar(DmRequest* req) {
  return DmReadCharAt(req->data, req->length, &req->work->read_pos);
}

// The character's value in the mode. In ASCII a digit takes the next character as its partner
// when that is a digit too (both consumed, value 130 + the pair).
inline int DmCharValue(DmRequest* req, int mode, int ch) {
  switch (mode) {
    case DM_ASCII: {
      if (DmIsDigit(ch)) {
        DmWork* w = req->work;
        if (w->read_pos < req->length) {
          int start = w->read_pos;
          int next = DmReadChar(req);
          if (DmIsDigit(next)) return 130 + 10 * (ch - '0') + (next - '0');
          w->read_pos = start;
        }
        return ch + 1;
      }
      if (ch == DM_FNC1) return 232;
      if (ch < 128) return ch + 1;
      return DM_UPPER_SHIFT | (ch - 128 + 1);
    }
    case DM_C40:
      return DmC40Values.v[ch];
    case DM_TEXT:
      return DmTextValues.v[ch];
    case DM_X12:
      if (ch == 13) return 0;
      if (ch == '*') return 1;
      if (ch == '>') return 2;
      if (ch == ' ') return 3;
      if (DmIsDigit(ch)) return ch - 44;
      if (ch >= 'A' && ch <= 'Z') return ch - 51;
      return DM_CANNOT_CARRY;
    case DM_EDIFACT:
      return DmIsEdifact(ch) ? (ch & 0x3F) : DM_CANNOT_CARRY;
    case DM_BASE256:
      return ch == DM_FNC1 ? DM_CANNOT_CARRY : ch;
  }
  return DM_CANNOT_CARRY;
}
