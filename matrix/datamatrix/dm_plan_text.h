// Segment plans as text: each segment is its mode letter ("ACTXEB") and its character count in
// decimal, the count left out when it is 0 (e.g. "A2C12A").
#pragma once

// Appends the segment to the plan of length characters that has room for size characters and
// its terminator; returns the new length. A plan without room for the segment stays as it was.
int DmAppendSegment(char* plan, int size, int length, int mode, int count);
// Room a plan needs in a symbol of capacity codewords: every segment but an ASCII one costs a
// latch codeword, so there are at most 2 x capacity + 2 segments, each of at most five characters.
inline int DmPlanCharsFor(int capacity) { return 10 * capacity + 16; }
// The next element at *pos (advanced): a letter as its character code negated, a number as its
// value, the end of the plan as 0.
int DmParseSegment(const char* plan, int* pos);
