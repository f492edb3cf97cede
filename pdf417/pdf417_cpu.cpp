#include "pdf417_cpu.h"

#include <cpuid.h>

namespace {

bool HasSse2() {
  unsigned a, b, c, d;
  return __get_cpuid(1, &a, &b, &c, &d) && (d & bit_SSE2);
}

bool g_sse2 = HasSse2();

}  // namespace

bool Pdf417UseSse2() { return g_sse2; }

void Pdf417AllowSse2(bool allowed) { g_sse2 = allowed && HasSse2(); }
