#include "dm_characters.h"

int DmReadChar(DmRequest* req) {
  DmWork* w = req->work;
  int ch = req->data[w->read_pos++];
  if (ch == 27 && w->read_pos < req->length) {
    int next = req->data[w->read_pos];
    if (next == 27) {
      ++w->read_pos;
    } else if (next == '1') {
      ++w->read_pos;
      ch = DM_FNC1;
    }
  }
  return ch;
}

// C40 and Text share everything but the letters and the characters 96 to 127.
static int C40TextValue(int ch, bool text) {
  if (ch == DM_FNC1) return (2 << 8) | 27;
  int flag = 0;
  if (ch >= 128) {
    flag = DM_UPPER_SHIFT;
    ch -= 128;
  }
  int set, value;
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

int DmCharValue(DmRequest* req, int mode, int ch) {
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
      return C40TextValue(ch, false);
    case DM_TEXT:
      return C40TextValue(ch, true);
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
