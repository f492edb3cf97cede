/*
 * Walks the mapping matrix in diagonal sweeps, up to the right and then down to the left, and puts
 * an eight-module shape at each stop still unmarked. Slots are handed out in the order of the
 * walk, so the order of corner tests and sweeps decides which codeword lands where. Every shape
 * goes through one setter, whose marks keep later stops off modules already taken.
 */
#include "dm_placement.h"

#include <cstdlib>

// The code of bit b of a slot, most significant first.
static int BitCode(int slot, int b) { return slot < 0 ? DM_LIGHT : DM_FIRST_BIT + 8 * slot + b; }

void DmSetModule(DmPlacer* p, int row, int col, int code) {
  // Rows wrap first because their shift can push the column below 0, which the next step then
  // mends. With 10 rows the shift is 4 - 14 % 8 = -2, so (-1, 1) becomes (9, -1) before its column
  // wraps.
  if (row < 0) {
    row += p->rows;
    col += 4 - ((p->rows + 4) % 8);
  }
  if (col < 0) {
    col += p->cols;
    row += 4 - ((p->cols + 4) % 8);
  }
  int i = row * p->cols + col;
  p->marked[i] = 1;
  p->map[i] = uint16_t(code);
}

// Eight modules, most significant bit first.
static void PlaceBits(DmPlacer* p, const int (*rc)[2], int slot) {
  for (int b = 0; b < 8; ++b) DmSetModule(p, rc[b][0], rc[b][1], BitCode(slot, b));
}

void DmPlaceCodeword(DmPlacer* p, int r, int c, int slot) {
  const int rc[8][2] = {{r - 2, c - 2}, {r - 2, c - 1}, {r - 1, c - 2}, {r - 1, c - 1},
                        {r - 1, c},     {r, c - 2},     {r, c - 1},     {r, c}};
  PlaceBits(p, rc, slot);
}

void DmPlaceCorner1(DmPlacer* p, int slot) {
  const int R = p->rows, C = p->cols;
  const int rc[8][2] = {{R - 1, 0}, {R - 1, 1}, {R - 1, 2}, {0, C - 2},
                        {0, C - 1}, {1, C - 1}, {2, C - 1}, {3, C - 1}};
  PlaceBits(p, rc, slot);
}

void DmPlaceCorner2(DmPlacer* p, int slot) {
  const int R = p->rows, C = p->cols;
  const int rc[8][2] = {{R - 3, 0}, {R - 2, 0}, {R - 1, 0}, {0, C - 4},
                        {0, C - 3}, {0, C - 2}, {0, C - 1}, {1, C - 1}};
  PlaceBits(p, rc, slot);
}

void DmPlaceCorner3(DmPlacer* p, int slot) {
  const int R = p->rows, C = p->cols;
  const int rc[8][2] = {{R - 3, 0}, {R - 2, 0}, {R - 1, 0}, {0, C - 2},
                        {0, C - 1}, {1, C - 1}, {2, C - 1}, {3, C - 1}};
  PlaceBits(p, rc, slot);
}

void DmPlaceCorner4(DmPlacer* p, int slot) {
  const int R = p->rows, C = p->cols;
  const int rc[8][2] = {{R - 1, 0}, {R - 1, C - 1}, {0, C - 3}, {0, C - 2},
                        {0, C - 1}, {1, C - 3},     {1, C - 2}, {1, C - 1}};
  PlaceBits(p, rc, slot);
}

int DmPlaceModules(const DmWork* w, uint16_t* map) {
  const int R = w->map_rows, C = w->map_cols;
  if (R < 6 || C < 6) return 0;
  DmPlacer p{map, static_cast<unsigned char*>(std::calloc(size_t(R) * C, 1)), R, C};
  if (!p.marked) return 0;
  for (int i = 0; i < R * C; ++i) map[i] = DM_LIGHT;
  const int total = w->data_capacity + w->ecc_count;
  int next = 0;
  // Past the last codeword a shape would only fill modules that the corner pattern owns.
  auto slot = [&] { return next < total ? next++ : -1; };
  int row = 4, col = 0;
  do {
    if (row == R && col == 0) DmPlaceCorner1(&p, slot());
    if (row == R - 2 && col == 0 && C % 4 != 0) DmPlaceCorner2(&p, slot());
    if (row == R - 2 && col == 0 && C % 8 == 4) DmPlaceCorner3(&p, slot());
    if (row == R + 4 && col == 2 && C % 8 == 0) DmPlaceCorner4(&p, slot());
    do {
      // A sweep can start outside the matrix, so the bounds are tested before the mark is read.
      if (row < R && col >= 0 && !p.marked[row * C + col]) DmPlaceCodeword(&p, row, col, slot());
      row -= 2;
      col += 2;
    } while (row >= 0 && col < C);
    // The sweep has overshot by one step when it ends. In an 8 x 8 matrix it stops at (4, 0), (2,
    // 2) and (0, 4), leaves at (-2, 6) and moves to (-1, 9), so the way down first places at (1,
    // 7).
    row += 1;
    col += 3;
    do {
      if (row >= 0 && col < C && !p.marked[row * C + col]) DmPlaceCodeword(&p, row, col, slot());
      row += 2;
      col -= 2;
    } while (row < R && col >= 0);
    row += 3;
    col += 1;
  } while (row < R || col < C);
  // The fixed pattern of the corner that no codeword reaches.
  if ((R * C) % 8 != 0) {
    // A 10 x 10 matrix has 100 modules for 12 codewords of 8 bits, which leaves four: these two on
    // the diagonal turn dark, the other two stay light.
    map[R * C - 1] = DM_DARK;
    map[(R - 2) * C + C - 2] = DM_DARK;
  }
  std::free(p.marked);
  return 1;
}
