// Published bar/space width tables written as digit strings ("211214": bar 2, space 1, ...)
// become module bit patterns (1 = bar module, first module in the highest bit) at compile time.
#pragma once

// The pattern of alternating bar and space widths, bar first.
constexpr unsigned ModulePattern(const char* widths) {
  unsigned bits = 0;
  bool bar = true;
  for (const char* w = widths; *w; ++w, bar = !bar)
    for (int i = 0; i < *w - '0'; ++i) bits = (bits << 1) | (bar ? 1u : 0u);
  return bits;
}

// The number of modules of such a width string.
constexpr int ModuleCount(const char* widths) {
  int n = 0;
  for (const char* w = widths; *w; ++w) n += *w - '0';
  return n;
}

// The patterns of a whole width table, indexed like it.
template <int N>
struct PatternTable {
  unsigned value[N];
};

template <int N>
constexpr PatternTable<N> MakePatternTable(const char* const (&widths)[N]) {
  PatternTable<N> t{};
  for (int v = 0; v < N; ++v) t.value[v] = ModulePattern(widths[v]);
  return t;
}
