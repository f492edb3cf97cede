// Build tool: sets VARFLAGS on the dispinterface properties of a given member id in an MSFT
// type library, which widl writes without them.
//   typelib_varflags FILE MEMID FLAGS      (numbers in C notation, e.g. -517 0x3C)
// Exit status 0 when at least one property was changed.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Image {
  std::vector<unsigned char> bytes;
  bool ok = true;
  int Int(size_t at) {
    if (at + 4 > bytes.size()) {
      ok = false;
      return 0;
    }
    return static_cast<int>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                            static_cast<unsigned>(bytes[at + 3]) << 24);
  }
  void SetInt(size_t at, int v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(static_cast<unsigned>(v) >> (8 * i));
  }
};

const int kHeaderSize = 0x54;
const int kHelpDllFlag = 0x100;
const int kTypeInfoSize = 0x64;
const int kDispatch = 4;  // TKIND_DISPATCH

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: typelib_varflags FILE MEMID FLAGS\n");
    return 2;
  }
  int memid = static_cast<int>(std::strtol(argv[2], nullptr, 0));
  int flags = static_cast<int>(std::strtol(argv[3], nullptr, 0));
  FILE* f = std::fopen(argv[1], "rb");
  if (!f) {
    std::fprintf(stderr, "typelib_varflags: cannot open %s\n", argv[1]);
    return 1;
  }
  Image tlb;
  unsigned char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) tlb.bytes.insert(tlb.bytes.end(), buffer, buffer + n);
  std::fclose(f);

  if (tlb.Int(0) != 0x5446534D) {
    std::fprintf(stderr, "typelib_varflags: %s is not an MSFT type library\n", argv[1]);
    return 1;
  }
  int typeInfos = tlb.Int(0x20);
  size_t at = kHeaderSize + ((tlb.Int(0x14) & kHelpDllFlag) ? 4 : 0) + 4 * static_cast<size_t>(typeInfos);
  // The segment directory begins with the type-info table: offset, length, two reserved.
  size_t table = static_cast<size_t>(tlb.Int(at));
  int changed = 0;
  for (int t = 0; t < typeInfos && tlb.ok; ++t) {
    size_t info = table + static_cast<size_t>(t) * kTypeInfoSize;
    if ((tlb.Int(info) & 0xF) != kDispatch) continue;
    size_t block = static_cast<size_t>(tlb.Int(info + 4));
    int elements = tlb.Int(info + 0x18);
    int funcs = elements & 0xFFFF, vars = (elements >> 16) & 0xFFFF;
    if (vars == 0) continue;
    int recordsLength = tlb.Int(block);
    // After the records: member ids, name offsets, record offsets (functions, then variables).
    size_t arrays = block + 4 + static_cast<size_t>(recordsLength);
    int total = funcs + vars;
    for (int v = 0; v < vars && tlb.ok; ++v) {
      int id = tlb.Int(arrays + 4 * static_cast<size_t>(funcs + v));
      if (id != memid) continue;
      size_t record = block + 4 + static_cast<size_t>(tlb.Int(arrays + 4 * static_cast<size_t>(2 * total + funcs + v)));
      int old = tlb.Int(record + 8);
      if (!tlb.ok) break;
      tlb.SetInt(record + 8, (old & ~0xFFFF) | ((old | flags) & 0xFFFF));
      ++changed;
    }
  }
  if (!tlb.ok || changed == 0) {
    std::fprintf(stderr, "typelib_varflags: no property with id %d in %s\n", memid, argv[1]);
    return 1;
  }
  f = std::fopen(argv[1], "wb");
  if (!f || std::fwrite(tlb.bytes.data(), 1, tlb.bytes.size(), f) != tlb.bytes.size()) {
    std::fprintf(stderr, "typelib_varflags: cannot write %s\n", argv[1]);
    if (f) std::fclose(f);
    return 1;
  }
  std::fclose(f);
  return 0;
}
