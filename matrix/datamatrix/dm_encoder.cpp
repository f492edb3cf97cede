/*
 * Turns a request into symbol matrices, one per call. DmCreateWork must run first; the first
 * DmEncodeNextSymbol then checks the input, looks up the size and plans the symbols. Each call
 * writes codewords, adds error correction and builds the matrix, with the read position and symbol
 * index carried over in between. A failure frees the work, so the sequence cannot be resumed.
 */
#include "dm_encoder.h"

#include <cstdlib>
#include <new>

#include "dm_encodation.h"
#include "dm_matrix.h"
#include "dm_plan_text.h"
#include "dm_planning.h"
#include "dm_reed_solomon.h"

int DmCreateWork(DmRequest* req) {
  DmWork* w = new (std::nothrow) DmWork;
  if (!w) return 0;
  w->state = DM_STATE_NEW;
  // A null plan_text lets DmFreeWork run before any plan exists.
  w->read_pos = 0;
  w->plan_text = nullptr;
  req->work = w;
  return 1;
}

void DmFreeWork(DmRequest* req) {
  if (req->work) std::free(req->work->plan_text);
  delete req->work;
  req->work = nullptr;
}

// Since the work is gone afterwards, a further call reports DM_ERR_ENCODE whatever the first error
// was.
static uint16_t* Fail(DmRequest* req, int error) {
  req->error = error;
  DmFreeWork(req);
  return nullptr;
}

template <typename Row>
static void CopySize(DmWork* w, const Row& row) {
  w->data_capacity = row.data;
  w->ecc_count = row.ecc;
  w->map_rows = row.map_rows;
  w->map_cols = row.map_cols;
  w->regions = row.regions;
}

// Looks up the requested size; false when the tables do not hold it.
static bool SetUpSize(DmRequest* req) {
  DmWork* w = req->work;
  w->sym_width = req->width;
  w->sym_height = req->height;
  if (req->shape == 0) {
    // Height 0 names no size: only the capacity is set here, from entry 23, which also sizes the
    // plan buffers.
    if (req->height == 0) {
      w->data_capacity = DmSquareSizes[23].data;
      return true;
    }
    for (const DmSquareSize& s : DmSquareSizes)
      if (s.side == req->height) {
        CopySize(w, s);
        w->sym_width = w->sym_height = s.side;
        return true;
      }
    return false;
  }
  if (req->shape != 1) return false;
  for (const DmRectGroup& g : DmRectSizes)
    if (g.height == req->height)
      for (const DmRectSize& s : g.sizes)
        if (s.width == req->width) {
          CopySize(w, s);
          return true;
        }
  return false;
}

uint16_t* DmEncodeNextSymbol(DmRequest* req) {
  DmWork* w = req->work;
  if (!w) {
    req->error = DM_ERR_ENCODE;
    return nullptr;
  }
  if (w->state == DM_STATE_FINISHED) return Fail(req, DM_ERR_FINISHED);
  if (w->state == DM_STATE_NEW) {
    w->read_pos = 0;
    if (req->length < 0 || (req->length > 0 && !req->data) || !SetUpSize(req))
      return Fail(req, DM_ERR_ENCODE);
    // Plans for one symbol, or for sixteen with structured append.
    const int plans = req->structured_append == 1 ? DM_MAX_SYMBOLS : 1;
    w->plan_chars = DmPlanCharsFor(w->data_capacity);
    w->plan_text = static_cast<char*>(std::malloc(size_t(plans) * (w->plan_chars + 1)));
    if (!w->plan_text) return Fail(req, DM_ERR_NO_MEMORY);
    // Without structured append all sixteen pointers share the one buffer; with it, plan 2 at 100
    // plan_chars starts at offset 202.
    for (int i = 0; i < DM_MAX_SYMBOLS; ++i)
      w->plan[i] = w->plan_text + size_t(i < plans ? i : 0) * (w->plan_chars + 1);
    int r = DmPlanSegments(req);
    // A negative result is a negated error code.
    if (r < 0) return Fail(req, -r);
    req->symbol_count = r;
    req->symbol_index = 0;
    w->read_pos = 0;
    w->state = DM_STATE_ENCODING;
  }
  if (DmEncodeCodewords(req) != 1) return Fail(req, DM_ERR_ENCODE);
  if (!DmAddErrorCorrection(req)) return Fail(req, DM_ERR_NO_MEMORY);
  // Placement and framing in one: the symbol filled through its size's layout.
  uint16_t* matrix = DmBuildMatrix(req);
  if (!matrix) return Fail(req, DM_ERR_NO_MEMORY);
  req->result_width = w->sym_width;
  req->result_height = w->sym_height;
  // With three symbols, the third call still returns a matrix and the fourth fails with
  // DM_ERR_FINISHED.
  if (++req->symbol_index == req->symbol_count) w->state = DM_STATE_FINISHED;
  return matrix;
}
