/*
 * Writes segments into a text plan and reads them back one element at a time, the sign telling
 * letters from counts.
 */
#include "dm_plan_text.h"

#include <cstdio>
#include <cstring>

#include "dm_request.h"

static const char kModeLetters[] = "ACTXEB";

int DmAppendSegment(char* plan, int size, int length, int mode, int count) {
  if (mode < DM_ASCII || mode > DM_BASE256) return length;
  char element[16];
  int n = count > 0 ? std::snprintf(element, sizeof element, "%c%d", kModeLetters[mode - 1], count)
                    : std::snprintf(element, sizeof element, "%c", kModeLetters[mode - 1]);
  if (length + n > size) return length;
  std::memcpy(plan + length, element, size_t(n) + 1);
  return length + n;
}

// "A2C" gives -65, 2, -67 and then 0. Appending leaves out a count of 0, so 0 can stand for the
// end.
int DmParseSegment(const char* plan, int* pos) {
  char c = plan[*pos];
  if (c == '\0') return 0;
  if (c < '0' || c > '9') {
    ++*pos;
    return -int((unsigned char)c);
  }
  int value = 0;
  while (plan[*pos] >= '0' && plan[*pos] <= '9') value = value * 10 + (plan[(*pos)++] - '0');
  return value;
}
