#include "pdf417_compact.h"

#include <cstdint>
#include <cstring>

namespace {

// Stretches shorter than these stay in the surrounding compaction: a switch costs codewords.
const int kMinNumericRun = 13;
const int kMinTextRun = 5;

// Text compaction sub-modes and their switch values.
enum SubMode { kAlpha, kLower, kMixed, kPunct };
const int kToLower = 27;       // latch to lower case (from alpha and mixed)
const int kShiftAlpha = 27;    // one upper-case letter from lower case
const int kToMixed = 28;       // latch to mixed (from alpha and lower case)
const int kMixedToAlpha = 28;  // latch to alpha from mixed
const int kMixedToPunct = 25;  // latch to punctuation from mixed
const int kShiftPunct = 29;    // one punctuation character (from alpha, lower case and mixed)
const int kPunctToAlpha = 29;  // latch to alpha from punctuation
const int kSpace = 26;         // space in alpha, lower case and mixed

// Characters of the mixed sub-mode by value 0 to 24 and of punctuation by value 0 to 28.
const char kMixedChars[] = "0123456789&\r\t,:#-.$/+%*=^";
const char kPunctChars[] = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";

int IndexIn(const char* table, int length, unsigned char c) {
  const void* p = c ? std::memchr(table, c, length) : nullptr;
  return p ? int(static_cast<const char*>(p) - table) : -1;
}
int MixedValue(unsigned char c) { return c == ' ' ? kSpace : IndexIn(kMixedChars, 25, c); }
int PunctValue(unsigned char c) { return IndexIn(kPunctChars, 29, c); }
bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsText(unsigned char c) { return (c >= ' ' && c <= '~') || c == '\t' || c == '\n' || c == '\r'; }
bool IsPunctOnly(unsigned char c) { return PunctValue(c) >= 0 && MixedValue(c) < 0; }

// Length of the run of digits at p, counted up to cap.
long DigitRun(const unsigned char* p, long n, long cap) {
  long k = 0;
  while (k < n && k < cap && IsDigit(p[k])) ++k;
  return k;
}

// Length of the text run at p: text characters up to a digit run long enough for numeric
// compaction, counted up to cap.
long TextRun(const unsigned char* p, long n, long cap) {
  long k = 0;
  while (k < n && k < cap) {
    if (IsDigit(p[k])) {
      long d = DigitRun(p + k, n - k, kMinNumericRun);
      if (d >= kMinNumericRun) break;
      k += d;
    } else if (IsText(p[k])) {
      ++k;
    } else {
      break;
    }
  }
  return k < cap ? k : cap;
}

// Length of the byte run at p: up to where numeric or text compaction pays again.
long ByteRun(const unsigned char* p, long n) {
  long k = 0;
  while (k < n) {
    if (DigitRun(p + k, n - k, kMinNumericRun) >= kMinNumericRun) break;
    if (TextRun(p + k, n - k, kMinTextRun) >= kMinTextRun) break;
    ++k;
  }
  return k > 0 ? k : 1;
}

// Text compaction of n text characters, continuing in sub-mode *mode.
void EncodeText(const unsigned char* p, long n, SubMode* mode, std::vector<int>& out) {
  std::vector<int> v;
  SubMode m = *mode;
  for (long i = 0; i < n; ++i) {
    const unsigned char c = p[i];
    const bool nextPunct = i + 1 < n && IsPunctOnly(p[i + 1]);
    switch (m) {
      case kAlpha:
      case kLower:
        if (c == ' ') {
          v.push_back(kSpace);
        } else if (IsUpper(c)) {
          if (m == kAlpha) {
            v.push_back(c - 'A');
          } else if (i + 1 < n && IsUpper(p[i + 1])) {
            v.insert(v.end(), {kToMixed, kMixedToAlpha, c - 'A'});
            m = kAlpha;
          } else {
            v.insert(v.end(), {kShiftAlpha, c - 'A'});
          }
        } else if (IsLower(c)) {
          if (m == kAlpha) v.push_back(kToLower);
          v.push_back(c - 'a');
          m = kLower;
        } else if (MixedValue(c) >= 0) {
          v.insert(v.end(), {kToMixed, MixedValue(c)});
          m = kMixed;
        } else if (nextPunct) {
          v.insert(v.end(), {kToMixed, kMixedToPunct, PunctValue(c)});
          m = kPunct;
        } else {
          v.insert(v.end(), {kShiftPunct, PunctValue(c)});
        }
        break;
      case kMixed:
        if (MixedValue(c) >= 0) {
          v.push_back(MixedValue(c));
        } else if (IsUpper(c)) {
          v.insert(v.end(), {kMixedToAlpha, c - 'A'});
          m = kAlpha;
        } else if (IsLower(c)) {
          v.insert(v.end(), {kToLower, c - 'a'});
          m = kLower;
        } else if (nextPunct) {
          v.insert(v.end(), {kMixedToPunct, PunctValue(c)});
          m = kPunct;
        } else {
          v.insert(v.end(), {kShiftPunct, PunctValue(c)});
        }
        break;
      case kPunct:
        if (PunctValue(c) >= 0) {
          v.push_back(PunctValue(c));
        } else {
          v.push_back(kPunctToAlpha);
          m = kAlpha;
          --i;  // encode c again from alpha
        }
        break;
    }
  }
  if (v.size() % 2) v.push_back(kShiftPunct);  // pad to a whole codeword
  for (size_t i = 0; i < v.size(); i += 2) out.push_back(v[i] * 30 + v[i + 1]);
  *mode = m;
}

// Byte compaction: groups of 6 bytes as 5 base-900 codewords, the rest one codeword a byte.
void EncodeBytes(const unsigned char* p, long n, std::vector<int>& out) {
  out.push_back(n % 6 == 0 ? kPdf417LatchByte6 : kPdf417LatchByte);
  long i = 0;
  for (; i + 6 <= n; i += 6) {
    uint64_t v = 0;
    for (int k = 0; k < 6; ++k) v = (v << 8) | p[i + k];
    int group[5];
    for (int k = 4; k >= 0; --k) {
      group[k] = int(v % 900);
      v /= 900;
    }
    out.insert(out.end(), group, group + 5);
  }
  for (; i < n; ++i) out.push_back(p[i]);
}

// Numeric compaction: groups of up to 44 digits, each as the base-900 digits of "1" + digits.
void EncodeDigits(const unsigned char* p, long n, std::vector<int>& out) {
  for (long start = 0; start < n; start += 44) {
    const long len = n - start < 44 ? n - start : 44;
    std::vector<int> decimal(1, 1);
    for (long k = 0; k < len; ++k) decimal.push_back(p[start + k] - '0');
    std::vector<int> group;  // least significant first
    while (!decimal.empty()) {
      std::vector<int> quotient;
      int remainder = 0;
      for (int d : decimal) {
        remainder = remainder * 10 + d;
        if (!quotient.empty() || remainder >= 900) quotient.push_back(remainder / 900);
        remainder %= 900;
      }
      group.push_back(remainder);
      decimal.swap(quotient);
    }
    out.insert(out.end(), group.rbegin(), group.rend());
  }
}

}  // namespace

bool Pdf417Compact(const unsigned char* data, long count, bool forceBytes, int limit,
                   std::vector<int>& out) {
  if (forceBytes) {
    if (count > 0) EncodeBytes(data, count, out);
    return int(out.size()) <= limit;
  }
  enum { kText, kByte, kNumeric } mode = kText;  // a symbol starts in text compaction, alpha
  SubMode sub = kAlpha;
  long p = 0;
  while (p < count) {
    if (int(out.size()) > limit) return false;
    const unsigned char* s = data + p;
    const long rest = count - p;
    const long digits = DigitRun(s, rest, rest);
    if (digits >= kMinNumericRun) {
      if (mode != kNumeric) out.push_back(kPdf417LatchNumeric);
      EncodeDigits(s, digits, out);
      mode = kNumeric;
      p += digits;
      continue;
    }
    const long text = TextRun(s, rest, rest);
    if (text >= kMinTextRun || (text > 0 && (mode == kText || text == rest))) {
      if (mode != kText) {
        out.push_back(kPdf417LatchText);
        sub = kAlpha;
      }
      EncodeText(s, text, &sub, out);
      mode = kText;
      p += text;
      continue;
    }
    const long bytes = ByteRun(s, rest);
    EncodeBytes(s, bytes, out);
    mode = kByte;
    p += bytes;
  }
  return int(out.size()) <= limit;
}
