#include "pdf417_compact.h"

#include <cstddef>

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

// Values of every byte in the mixed and punctuation sub-modes (-1 = none) and its classes,
// looked up once per byte instead of searched for; and its value in each sub-mode that holds
// it without a latch or shift (-1 = none), the common case of text compaction.
enum { kIsUpper = 1, kIsLower = 2, kIsDigit = 4, kIsText = 8 };
struct CharTable {
  signed char mixed[256], punct[256];
  signed char inMode[4][256];  // by SubMode
  unsigned char classes[256];
  CharTable() {
    for (int c = 0; c < 256; ++c) {
      mixed[c] = punct[c] = -1;
      classes[c] = 0;
      if (c >= 'A' && c <= 'Z') classes[c] |= kIsUpper;
      if (c >= 'a' && c <= 'z') classes[c] |= kIsLower;
      if (c >= '0' && c <= '9') classes[c] |= kIsDigit;
      if ((c >= ' ' && c <= '~') || c == '\t' || c == '\n' || c == '\r') classes[c] |= kIsText;
    }
    for (int v = 0; v < 25; ++v) mixed[static_cast<unsigned char>(kMixedChars[v])] = static_cast<signed char>(v);
    mixed[' '] = kSpace;
    for (int v = 0; v < 29; ++v) punct[static_cast<unsigned char>(kPunctChars[v])] = static_cast<signed char>(v);
    for (int c = 0; c < 256; ++c) {
      const bool space = c == ' ';
      inMode[kAlpha][c] = (classes[c] & kIsUpper) ? c - 'A' : space ? kSpace : -1;
      inMode[kLower][c] = (classes[c] & kIsLower) ? c - 'a' : space ? kSpace : -1;
      inMode[kMixed][c] = mixed[c];
      inMode[kPunct][c] = punct[c];
    }
  }
};
const CharTable kChars;

int MixedValue(unsigned char c) { return kChars.mixed[c]; }
int PunctValue(unsigned char c) { return kChars.punct[c]; }
bool IsUpper(unsigned char c) { return kChars.classes[c] & kIsUpper; }
bool IsLower(unsigned char c) { return kChars.classes[c] & kIsLower; }
bool IsDigit(unsigned char c) { return kChars.classes[c] & kIsDigit; }
bool IsText(unsigned char c) { return kChars.classes[c] & kIsText; }
bool IsPunctOnly(unsigned char c) { return PunctValue(c) >= 0 && MixedValue(c) < 0; }

// Where the codewords go: a buffer that holds up to capacity of them and counts the rest, so
// that a compaction running past the limit needs no checks on its way.
struct Codewords {
  int* data;
  int size, capacity;
  void push_back(int v) {
    if (size < capacity) data[size] = v;
    ++size;
  }
};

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

// Text compaction values, two to a codeword: 30 x the first + the second.
class TextValues {
 public:
  explicit TextValues(Codewords& out) : out_(out) {}
  void Add(int v) {
    if (first_ < 0) {
      first_ = v;
    } else {
      out_.push_back(first_ * 30 + v);
      first_ = -1;
    }
  }
  void Add(int a, int b) {
    Add(a);
    Add(b);
  }
  void Add(int a, int b, int c) {
    Add(a);
    Add(b);
    Add(c);
  }
  // An odd value left over is padded to a whole codeword.
  void Finish() {
    if (first_ >= 0) Add(kShiftPunct);
  }

 private:
  Codewords& out_;
  int first_ = -1;
};

// Text compaction of n text characters, continuing in sub-mode *mode.
void EncodeText(const unsigned char* p, long n, SubMode* mode, Codewords& out) {
  TextValues v(out);
  SubMode m = *mode;
  for (long i = 0; i < n; ++i) {
    const unsigned char c = p[i];
    const int same = kChars.inMode[m][c];
    if (same >= 0) {
      v.Add(same);
      continue;
    }
    const auto nextPunct = [&] { return i + 1 < n && IsPunctOnly(p[i + 1]); };
    switch (m) {
      case kAlpha:
      case kLower:
        if (c == ' ') {
          v.Add(kSpace);
        } else if (IsUpper(c)) {
          if (m == kAlpha) {
            v.Add(c - 'A');
          } else if (i + 1 < n && IsUpper(p[i + 1])) {
            v.Add(kToMixed, kMixedToAlpha, c - 'A');
            m = kAlpha;
          } else {
            v.Add(kShiftAlpha, c - 'A');
          }
        } else if (IsLower(c)) {
          if (m == kAlpha) v.Add(kToLower);
          v.Add(c - 'a');
          m = kLower;
        } else if (MixedValue(c) >= 0) {
          v.Add(kToMixed, MixedValue(c));
          m = kMixed;
        } else if (nextPunct()) {
          v.Add(kToMixed, kMixedToPunct, PunctValue(c));
          m = kPunct;
        } else {
          v.Add(kShiftPunct, PunctValue(c));
        }
        break;
      case kMixed:
        if (MixedValue(c) >= 0) {
          v.Add(MixedValue(c));
        } else if (IsUpper(c)) {
          v.Add(kMixedToAlpha, c - 'A');
          m = kAlpha;
        } else if (IsLower(c)) {
          v.Add(kToLower, c - 'a');
          m = kLower;
        } else if (nextPunct()) {
          v.Add(kMixedToPunct, PunctValue(c));
          m = kPunct;
        } else {
          v.Add(kShiftPunct, PunctValue(c));
        }
        break;
      case kPunct:
        if (PunctValue(c) >= 0) {
          v.Add(PunctValue(c));
        } else {
          v.Add(kPunctToAlpha);
          m = kAlpha;
          --i;  // encode c again from alpha
        }
        break;
    }
  }
  v.Finish();
  *mode = m;
}

// Byte compaction: groups of 6 bytes as 5 base-900 codewords, the rest one codeword a byte.
void EncodeBytes(const unsigned char* p, long n, Codewords& out) {
  out.push_back(n % 6 == 0 ? kPdf417LatchByte6 : kPdf417LatchByte);
  long i = 0;
  for (; i + 6 <= n; i += 6) {
    // The 48-bit group as three 16-bit limbs, divided by 900 in 32-bit steps.
    unsigned limbs[3] = {unsigned(p[i]) << 8 | p[i + 1], unsigned(p[i + 2]) << 8 | p[i + 3],
                         unsigned(p[i + 4]) << 8 | p[i + 5]};
    int group[5];
    for (int k = 4; k >= 0; --k) {
      unsigned remainder = 0;
      for (unsigned& limb : limbs) {
        const unsigned value = remainder << 16 | limb;
        limb = value / 900;
        remainder = value % 900;
      }
      group[k] = int(remainder);
    }
    for (int v : group) out.push_back(v);
  }
  for (; i < n; ++i) out.push_back(p[i]);
}

// Numeric compaction: groups of up to 44 digits, each as the base-900 digits of "1" + digits.
void EncodeDigits(const unsigned char* p, long n, Codewords& out) {
  for (long start = 0; start < n; start += 44) {
    const int len = int(n - start < 44 ? n - start : 44);
    int decimal[45];  // most significant first, divided by 900 in place
    decimal[0] = 1;
    for (int k = 0; k < len; ++k) decimal[k + 1] = p[start + k] - '0';
    int group[15];  // least significant first
    int count = 0;
    for (int first = 0; first <= len;) {
      int remainder = 0;
      for (int k = first; k <= len; ++k) {
        remainder = remainder * 10 + decimal[k];
        decimal[k] = remainder / 900;
        remainder %= 900;
      }
      group[count++] = remainder;
      while (first <= len && decimal[first] == 0) ++first;
    }
    while (count > 0) out.push_back(group[--count]);
  }
}

bool Compact(const unsigned char* data, long count, bool forceBytes, int limit, Codewords& out) {
  if (forceBytes) {
    if (count > 0) EncodeBytes(data, count, out);
    return out.size <= limit;
  }
  enum { kText, kByte, kNumeric } mode = kText;  // a symbol starts in text compaction, alpha
  SubMode sub = kAlpha;
  long p = 0;
  while (p < count) {
    if (out.size > limit) return false;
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
  return out.size <= limit;
}

}  // namespace

bool Pdf417Compact(const unsigned char* data, long count, bool forceBytes, int limit,
                   std::vector<int>& codewords) {
  const int base = int(codewords.size());
  codewords.resize(size_t(base > limit ? base : limit + 1));
  Codewords out{codewords.data(), base, int(codewords.size())};
  const bool fits = Compact(data, count, forceBytes, limit, out);
  codewords.resize(size_t(out.size < out.capacity ? out.size : out.capacity));
  return fits;
}
