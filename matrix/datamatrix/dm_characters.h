// Reading the input characters of a Data Matrix request and their values in each encodation
// mode; shared by planning and codeword encodation.
#pragma once
#include "dm_request.h"

// Character values: the value in bits 0-7, the C40/Text set (0 basic, 1-3 shift sets) in bits
// 8-11, and the upper-shift flag in bit 12; DM_CANNOT_CARRY when the mode has no value for it.
enum { DM_UPPER_SHIFT = 0x1000, DM_CANNOT_CARRY = -1 };
inline int DmValueOf(int cv) { return cv & 0xFF; }
inline int DmSetOf(int cv) { return (cv >> 8) & 0x0F; }
inline bool DmIsShifted(int cv) { return (cv & DM_UPPER_SHIFT) != 0; }

inline bool DmIsDigit(int ch) { return ch >= '0' && ch <= '9'; }
inline bool DmIsExtended(int ch) { return ch >= 128 && ch != DM_FNC1; }
inline bool DmIsX12(int ch) {
  return ch == 13 || ch == '*' || ch == '>' || ch == ' ' || DmIsDigit(ch) || (ch >= 'A' && ch <= 'Z');
}
inline bool DmIsEdifact(int ch) { return ch >= 32 && ch <= 94; }

// The next character at read_pos (a byte, 27 for ESC ESC, DM_FNC1 for ESC "1"); advances past it.
int DmReadChar(DmRequest* req);
// The character's value in the mode. In ASCII a digit takes the next character as its partner
// when that is a digit too (both consumed, value 130 + the pair).
int DmCharValue(DmRequest* req, int mode, int ch);
