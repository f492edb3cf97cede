// The kit's whole output, pinned: for a table of cases the codewords of every row and every
// byte the kit writes (size record, headers, rows, closing byte) must hash to the values
// recorded from the straightforward implementation the fast paths replaced, on the SSE2 paths
// and on the plain ones. A mismatch prints the case and the new fingerprints.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "kit_run.h"
#include "pdf417_cpu.h"
#include "pdf417_state.h"

namespace {

struct Fingerprint {
  uint64_t value = 1469598103934665603ull;  // FNV-1a, 64 bits
  void Add(const void* data, size_t n) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) value = (value ^ p[i]) * 1099511628211ull;
  }
  void Add(long v) {
    const unsigned char b[4] = {(unsigned char)v, (unsigned char)(v >> 8), (unsigned char)(v >> 16),
                                (unsigned char)(v >> 24)};
    Add(b, 4);
  }
};

std::string Text(size_t n) {
  const std::string sentence = "Label 42: ship to Osaka, 3 cartons (fragile) - order no. 2024/117. ";
  std::string s;
  while (s.size() < n) s += sentence;
  return s.substr(0, n);
}

std::string Bytes(size_t n, uint32_t seed) {
  std::mt19937 random(seed);
  std::string s;
  for (size_t i = 0; i < n; ++i) s += char(random() & 0xff);
  return s;
}

std::string Digits(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += char('0' + (i * 7 + i / 9) % 10);
  return s;
}

std::string AllBytes() {
  std::string s;
  for (int i = 0; i < 256; ++i) s += char(i);
  return s;
}

// Runs of text, digits, punctuation and bytes of random lengths, drawn from seed.
std::string Mixture(size_t n, uint32_t seed) {
  std::mt19937 random(seed);
  const std::string pieces[] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz",
                                "0123456789", "&\r\t,:#-.$/+%*=^ ", ";<>@[\\]_`~!\n\"|()?{}'",
                                "\x80\xff\x01\x7f\xa5\x00\x1b\xc8"};
  std::string s;
  while (s.size() < n) {
    const std::string& piece = pieces[random() % 6];
    const size_t run = 1 + random() % 20;
    for (size_t k = 0; k < run && s.size() < n; ++k) s += piece[random() % piece.size()];
  }
  return s;
}

struct Case {
  const char* name;
  std::string data;
  int eccLevel, rows, columns, kind;
  const char* moduleRatio;
  int scale, flags;
  bool forceBytes;
  uint64_t codewords, image;  // recorded fingerprints
};

// Runs the case on the SSE2 paths and on the plain ones.
void ExpectUnchanged(const Case& c) {
  KitRequest r;
  r.data = c.data;
  r.eccLevel = c.eccLevel;
  r.rows = c.rows;
  r.columns = c.columns;
  r.kind = c.kind;
  r.moduleRatio = c.moduleRatio;
  r.scale = c.scale;
  r.flags = c.flags;
  r.forceBytes = c.forceBytes;
  for (bool sse2 : {true, false}) {
    Pdf417AllowSse2(sse2);
    const KitImage img = RunKit(r);
    Pdf417AllowSse2(true);

    Fingerprint codewords;
    codewords.Add(img.encodeResult);
    const Pdf417Symbol& s = g_pdf417Symbol;
    if (s.valid) {
      codewords.Add(s.rows);
      codewords.Add(s.columns);
      codewords.Add(s.eccLevel);
      codewords.Add(s.kind);
      for (int i = 0; i < s.rows * (s.columns + 2); ++i) codewords.Add(long(s.cells[i]));
    }
    Fingerprint image;
    const Pdf417SizeInfo& info = img.info;
    for (long v : {info.bytes, info.width, info.height, long(info.rows), long(info.columns),
                   long(info.eccLevel), long(info.kind)})
      image.Add(v);
    image.Add(img.dib.data(), img.dib.size());

    const char* path = sse2 ? "SSE2" : "plain";
    EXPECT_EQ(c.codewords, codewords.value) << c.name << ", " << path;
    EXPECT_EQ(c.image, image.value) << c.name << ", " << path;
    if (c.codewords != codewords.value || c.image != image.value)
      std::printf("FINGERPRINT|%s|0x%016" PRIx64 "ull|0x%016" PRIx64 "ull\n", c.name,
                  codewords.value, image.value);
  }
}

TEST(Pdf417Fingerprint, TextBytesDigitsAndMixturesAtEveryLevel) {
  const Case cases[] = {
      {"text 1000", Text(1000), -1, 0, 0, 0, "9:3", 3, 0, false, 0x5e5fa3dc13f84450ull, 0x9667b092a788cac4ull},
      {"text 100", Text(100), -1, 0, 0, 0, "9:3", 3, 0, false, 0x282bd152a48a3473ull, 0x84d4d6d6e1c2e41bull},
      {"text 1000 level 5", Text(1000), 5, 0, 0, 0, "9:3", 3, 0, false, 0x5e5fa3dc13f84450ull, 0x9667b092a788cac4ull},
      {"upper lower shifts", "the Quick bROWN fox JUMPS oVER tHe LAZY dog", 2, 0, 0, 0, "", 2, 0,
       false, 0x5d7a2fe33aec58a9ull, 0xeb74e456f40df95bull},
      {"mixed and punctuation", "a&b\r\n\t,:#-.$/+%*=^;<>@[\\]_`~!\"|()?{}' end ((([[[]]])))", 3,
       0, 0, 0, "", 2, 0, false, 0x62c3bf592a569e2bull, 0x82bd7df587d0d295ull},
      {"all bytes", AllBytes(), 4, 0, 0, 0, "", 1, 0, false, 0xebbfd72975f1862aull, 0x76c5bdc5d6f41c44ull},
      {"random bytes 1000", Bytes(1000, 7), 0, 0, 0, 0, "3:1", 1, 0, false, 0xeb391a1756b1b5b0ull, 0x22fb3d2c0e9f3a8eull},
      {"random bytes 600", Bytes(600, 8), 3, 0, 0, 0, "3:1", 2, 0, false, 0x97d16242f7d56433ull, 0xaa2c375755b1c46full},
      {"six byte groups", std::string(36, '\x9c'), 1, 0, 0, 0, "", 2, 0, false, 0xd32bd1dc0dfab09aull, 0x9a6e5817eda1a1acull},
      {"seven bytes", "\x80\x81\x82\x83\x84\x85\x86", 0, 0, 0, 0, "", 2, 0, false, 0xcb98725d0a1b3548ull, 0x13f34dc967c053c7ull},
      {"digits 13", Digits(13), 0, 0, 0, 0, "", 2, 0, false, 0xadc5c29b8cd871baull, 0x9de91fd006663dc0ull},
      {"digits 44", Digits(44), 1, 0, 0, 0, "", 2, 0, false, 0x0d1a9c086be3c668ull, 0xe390de01258f7a8cull},
      {"digits 45", Digits(45), 2, 0, 0, 0, "", 2, 0, false, 0x5d0cc45780979004ull, 0x701298cbdc2ed4e5ull},
      {"digits 2000", Digits(2000), 0, 0, 0, 0, "", 1, 0, false, 0x16ff50e752ae5263ull, 0xd46f3a2c6fd4934bull},
      {"leading zeros", "0000000000000000000001", 2, 0, 0, 0, "", 2, 0, false, 0x2abf4ac13f3407faull, 0xb40cc358251af9b9ull},
      {"digits in text", "Order 123456789012 / Lot 98765432109876543210 done", 2, 0, 0, 0, "",
       2, 0, false, 0xe20aa7f3535805eeull, 0x3fd510dca65b566full},
      {"mixture 300", Mixture(300, 1), 3, 0, 0, 0, "", 2, 0, false, 0xd841e29e8a736a4aull, 0xe8bca721e9975d55ull},
      {"mixture 800", Mixture(800, 2), 1, 0, 0, 0, "", 1, 0, false, 0xecb0e7cbff0516eeull, 0xa869cf01d7e45d0dull},
      {"mixture 150 level 6", Mixture(150, 3), 6, 0, 0, 0, "", 2, 0, false, 0x8863e33e88e1571full, 0x2b31c85dcd983d29ull},
      {"mixture 60 level 7", Mixture(60, 4), 7, 0, 0, 0, "", 2, 0, false, 0xf3f2c7cf0bd8f3e1ull, 0x1d92f98e8ab7d4e6ull},
      {"mixture 20 level 8", Mixture(20, 5), 8, 0, 0, 0, "", 1, 0, false, 0x3b5ebad31c6b27d9ull, 0x4974307eb5062fa3ull},
      {"forced bytes", Text(200), 4, 0, 0, 0, "", 2, 0, true, 0x5642efda414b2d17ull, 0xcffa15b3e4978d8aull},
      {"forced bytes empty", "", 2, 0, 0, 0, "", 2, 0, true, 0xe20e07b226de2ddbull, 0xce56acf566ce34b6ull},
      {"empty", "", -1, 0, 0, 0, "", 2, 0, false, 0xe20e07b226de2ddbull, 0xce56acf566ce34b6ull},
      {"one character", "A", -1, 0, 0, 0, "", 2, 0, false, 0x8dd5095cef871e11ull, 0x0203e743a956a4fdull},
      {"too long", Bytes(1200, 9), -1, 0, 0, 0, "", 2, 0, false, 0x1b5d186f730673feull, 0x659510a7d145e893ull},
      {"does not fit the shape", Text(200), 2, 3, 3, 0, "", 2, 0, false, 0x1b5d186f730673feull, 0x659510a7d145e893ull},
  };
  for (const Case& c : cases) ExpectUnchanged(c);
}

TEST(Pdf417Fingerprint, ShapesKindsScalesRatiosAndTurns) {
  const std::string data = Mixture(120, 11);
  const Case cases[] = {
      {"truncated", data, 2, 0, 0, 1, "", 2, 0, false, 0x51d78c202b443aa2ull, 0x45b9c12511265567ull},
      {"truncated 1000 text", Text(1000), 5, 0, 0, 1, "9:3", 3, 0, false, 0xcf1b350e8d5a551bull, 0x7d36baad8b8b7deeull},
      {"rows and columns", data, 2, 12, 8, 0, "", 2, 0, false, 0x36a78a5ef15a300cull, 0x07f15e9b6e29aaaaull},
      {"3 rows 30 columns", data, 1, 3, 30, 0, "", 1, 0, false, 0x4055b11ae8b2cc9dull, 0xaf8d595ecc66181aull},
      {"90 rows 10 columns", data, 3, 90, 10, 1, "", 1, 0, false, 0x296f0ff8df8f178eull, 0x210094cdf6e85f0aull},
      {"rows only", data, 2, 20, 0, 0, "", 2, 0, false, 0xd5b8da60f8e39f3eull, 0xc27303d96283c9e3ull},
      {"columns only", data, 2, 0, 1, 0, "", 2, 0, false, 0x0351093f33e3e309ull, 0x3ff876f2e5ef5d48ull},
      {"columns only truncated", data, 2, 0, 7, 1, "", 2, 0, false, 0x636d6cc44a039bb5ull, 0xf1fc68317c592840ull},
      {"scale 0", data, 2, 0, 0, 0, "", 0, 0, false, 0x8b25b9ff44508626ull, 0x208da3741af4479aull},
      {"scale 1 ratio 1:1", data, 2, 0, 0, 0, "1:1", 1, 0, false, 0x0e4a7d50a87dc41full, 0x087feafde29fd344ull},
      {"scale 7 ratio 25:1", data, 2, 0, 0, 0, "25:1", 7, 0, false, 0xc220a4881635701full, 0xde21895ff88cdcfbull},
      {"scale 5 ratio 1:25", data, 2, 0, 0, 0, "1:25", 5, 0, false, 0x0351093f33e3e309ull, 0x17a6cca0bbac13daull},
      {"scale 20 ratio 7:4", data, 2, 0, 0, 0, "7:4", 20, 0, false, 0xcc64b9d449e92b5full, 0x5edea833bd456946ull},
      {"scale 21 refused", data, 2, 0, 0, 0, "", 21, 0, false, 0x8b25b9ff44508626ull, 0x2ca2f8a6869a9000ull},
      {"turn 256", data, 2, 0, 0, 0, "9:3", 3, 256, false, 0x8b25b9ff44508626ull, 0x053846a60813c969ull},
      {"turn 512", data, 2, 0, 0, 0, "9:3", 3, 512, false, 0x8b25b9ff44508626ull, 0x765a0a94d6a8728cull},
      {"turn 768", data, 2, 0, 0, 0, "9:3", 3, 768, false, 0x8b25b9ff44508626ull, 0xfd4521d8c15edbf0ull},
      {"turn 256 truncated scale 1", data, 2, 0, 0, 1, "1:1", 1, 256, false, 0xb984b9aaeafc4dceull, 0xddb45307a50fa160ull},
      {"turn 512 truncated scale 5", data, 2, 0, 0, 1, "4:5", 5, 512, false, 0xb984b9aaeafc4dceull, 0x350298914e49e31cull},
      {"turn 768 scale 2 ratio 5:2", data, 2, 0, 0, 0, "5:2", 2, 768, false, 0xcc64b9d449e92b5full, 0xfa62e98c46549b21ull},
      {"file header", data, 2, 0, 0, 0, "", 2, 1, false, 0x8b25b9ff44508626ull, 0x2085882111d55cfbull},
      {"file header turn 768", data, 2, 0, 0, 1, "", 3, 769, false, 0x51d78c202b443aa2ull, 0x380879ed39ecbbcbull},
      {"text 1000 turn 256", Text(1000), 5, 0, 0, 0, "9:3", 3, 256, false, 0x5e5fa3dc13f84450ull, 0x454db467b88c831full},
      {"bytes 1000 turn 768", Bytes(1000, 12), 0, 0, 0, 0, "9:3", 3, 768, false, 0xda5abefaf3e80c77ull, 0xaa9bf6c28ad7885aull},
      // Rows wider than the widening table (more than 20 pixels), and rows that fill no
      // whole byte of cells.
      {"turn 256 rows 125 pixels high", data, 2, 0, 0, 0, "25:1", 5, 256, false,
       0xc220a4881635701full, 0x3d4b2f5ece3386e9ull},
      {"turn 768 rows 500 pixels high", "PDF417", 0, 3, 3, 1, "25:1", 20, 768, false,
       0x9ceb9d2572d9cf1dull, 0x4fd29971350c8db1ull},
      {"turn 768 rows 21 pixels high", Text(300), 4, 0, 0, 0, "21:20", 20, 768, false,
       0x298ab537b94102efull, 0xa49b5ed580564a91ull},
      {"text 1000 turn 768", Text(1000), 5, 0, 0, 0, "9:3", 3, 768, false, 0x5e5fa3dc13f84450ull,
       0x01efc6b1a8e1e4c6ull},
      {"90 rows turn 256", data, 3, 90, 10, 1, "", 1, 256, false, 0x296f0ff8df8f178eull,
       0x85da002bffaa8052ull},
  };
  for (const Case& c : cases) ExpectUnchanged(c);
}

// Random requests over every setting, drawn from fixed seeds.
TEST(Pdf417Fingerprint, RandomRequests) {
  static const uint64_t recorded[][2] = {
      {0x3ac81ad9f40aa380ull, 0x44e30c3456214eabull},
      {0x7542f043c6b080b6ull, 0x2d61395269125befull},
      {0xcf08e53ce2b056f8ull, 0x390810cd6c250843ull},
      {0x94424769c4882334ull, 0x5a27258f4a8abf66ull},
      {0x4117fc986d67f8bbull, 0xe946801e28cf042bull},
      {0x188fc7a98c4c3d2dull, 0x914456d5cbb8baf2ull},
      {0x1b5d186f730673feull, 0x659510a7d145e893ull},
      {0x07c3d7983148e2cbull, 0x0adec50e69bb9d8cull},
      {0x1a52e80226833596ull, 0x6c6c994109a47db5ull},
      {0x2c23b3beafaf291eull, 0x5d07ac918ea140cfull},
      {0x1b5d186f730673feull, 0x659510a7d145e893ull},
      {0xf8227eec304bfdeaull, 0xa43468bba401ca7dull},
      {0x1b5d186f730673feull, 0x659510a7d145e893ull},
      {0x827f854c7d56f770ull, 0x8c34091266aa9d42ull},
      {0xb1fce91ec674aa93ull, 0x7a8fc86de80e3ca1ull},
      {0xcf0ddb392d29154eull, 0xc9a65acff192ae50ull},
      {0x1b5d186f730673feull, 0x659510a7d145e893ull},
      {0x1b5d186f730673feull, 0x659510a7d145e893ull},
      {0x1b5d186f730673feull, 0x659510a7d145e893ull},
      {0xcfb35f877e506493ull, 0xfdf0c66453011b8dull},
      {0x7f15dc64fecf4aadull, 0xabcba5e6dc6cb181ull},
      {0x26ce53afc946dc01ull, 0xd98d09a46e059284ull},
      {0x4dbbc19f6b1144a2ull, 0xdd717e9b800070deull},
      {0x847ab1b5d6d7d0eeull, 0x0eaa5dc0da923817ull},
      {0x9a1121a4a6714edaull, 0x8b94be1f59417703ull},
      {0x2b472a974fa071f2ull, 0x990dd2d3f3d2c083ull},
      {0x1b0052e9f071eaffull, 0xc3358078046a76b7ull},
      {0x9592efa91445f2f0ull, 0x1c8cd32e89535158ull},
      {0x1b5d186f730673feull, 0x659510a7d145e893ull},
      {0x353df3b8cf70c547ull, 0x956c68283594eea7ull},
      {0x82212fc795572630ull, 0xbd3d3fd025ee4f73ull},
      {0x1b5d186f730673feull, 0x659510a7d145e893ull},
      {0x69855308a1d2913full, 0x59e9f0e89a2b275bull},
      {0x90fcebc3d0f247c5ull, 0x7908b7673c0001e8ull},
      {0x918518eba7c69d17ull, 0x5a7cbee9986506efull},
      {0x8072f4a2f3d106e9ull, 0xb7863b2e26146476ull},
      {0x60d8817a1a5f2270ull, 0xc93a3fbd705d600full},
      {0x4ab6eac613d70675ull, 0x2617d9c04facd442ull},
      {0x2dfb734f4e63f16eull, 0xeccf54312c7bd54dull},
      {0x1b5d186f730673feull, 0x659510a7d145e893ull},
  };
  const char* ratios[] = {"", "1:1", "3:1", "9:3", "2:3", "25:7", "13:2"};
  for (uint32_t seed = 0; seed < sizeof recorded / sizeof recorded[0]; ++seed) {
    std::mt19937 random(seed + 100);
    Case c{};
    const std::string name = "random " + std::to_string(seed);
    c.name = name.c_str();
    const size_t n = random() % 700;
    switch (random() % 4) {
      case 0: c.data = Text(n); break;
      case 1: c.data = Bytes(n, seed); break;
      case 2: c.data = Digits(n * 2); break;
      default: c.data = Mixture(n, seed); break;
    }
    c.eccLevel = int(random() % 10) - 1;
    c.kind = int(random() % 2);
    if (random() % 2) {
      c.rows = int(random() % 30);
      c.columns = int(random() % 31);
    }
    c.moduleRatio = ratios[random() % 7];
    c.scale = int(random() % 8);
    c.flags = int(random() % 4) << 8;
    c.forceBytes = random() % 8 == 0;
    c.codewords = recorded[seed][0];
    c.image = recorded[seed][1];
    ExpectUnchanged(c);
  }
}

}  // namespace
