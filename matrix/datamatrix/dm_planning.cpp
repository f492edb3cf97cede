#include "dm_planning.h"

#include <cstring>

#include "dm_characters.h"
#include "dm_lookahead.h"
#include "dm_plan_text.h"

namespace {

int RoundUp12(int x) { return (x + 11) / 12 * 12; }

bool CanCarry(int mode, int ch) {
  switch (mode) {
    case DM_X12: return DmIsX12(ch);
    case DM_EDIFACT: return DmIsEdifact(ch);
    case DM_BASE256: return ch != DM_FNC1;
  }
  return true;
}

// Codewords of characters written as an ASCII segment of their own.
int AsciiCodewords(const int* chars, int k) {
  int cw = 0;
  for (int i = 0; i < k; ++i) {
    if (DmIsDigit(chars[i]) && i + 1 < k && DmIsDigit(chars[i + 1]))
      ++i;
    else if (DmIsExtended(chars[i]))
      ++cw;
    ++cw;
  }
  return cw;
}

// All costs are in twelfths of a codeword; H is the running cost of the current symbol.
class Planner {
 public:
  explicit Planner(DmRequest* req)
      : req_(req),
        w_(req->work),
        sa_(req->structured_append == 1),
        header_(sa_ ? 48 : 0),
        cap_(w_->data_capacity),
        h_(header_) {}

  int Run();

 private:
  int room() const { return 12 * cap_ - h_; }
  bool hasRoom(int x) const { return room() >= x; }
  bool noRoomLeft() const { return room() <= 0; }
  int& pos() { return w_->read_pos; }
  int ReadChar() {
    int ch = DmReadChar(req_);
    recent_[0] = recent_[1], recent_[1] = recent_[2], recent_[2] = ch;
    return ch;
  }
  int Peek() {
    int start = pos(), ch = DmReadChar(req_);
    pos() = start;
    return ch;
  }
  int LookAhead() {
    int start = pos(), m = DmLookAhead(req_, mode_);
    pos() = start;
    return m;
  }
  void Close() {
    int length = DmAppendSegment(w_->plan[symbol_], w_->plan_chars, planLength_, mode_, count_);
    // The plans are sized to hold every segment a symbol can have; should one not fit, the
    // data would be lost, so planning fails instead.
    if (length == planLength_) failure_ = DM_PLAN_TOO_LONG;
    planLength_ = length;
  }
  void ToAscii() {
    Close();
    count_ = 0;
    mode_ = DM_ASCII;
  }
  bool NewSymbol() {
    if (symbol_ == DM_MAX_SYMBOLS - 1) {
      failure_ = DM_PLAN_TOO_MANY_SYMBOLS;
      return false;
    }
    ToAscii();
    ++symbol_;
    w_->plan[symbol_][0] = '\0';
    planLength_ = 0;
    h_ = header_;
    return true;
  }
  // Leaves X12 or EDIFACT before a character the mode cannot carry; the characters of the open
  // group then go out as the encoder writes a segment's remainder.
  void LeaveBeforeForeignChar() {
    int perChar = mode_ == DM_X12 ? 8 : 9;
    int k = 0;
    while (k < 3 && (h_ - perChar * k) % 12 != 0) ++k;
    int base = h_ - perChar * k;
    int roomCw = cap_ - base / 12;
    int cw;
    if (mode_ == DM_X12)
      cw = (roomCw >= 2 ? 1 : 0) + AsciiCodewords(recent_ + 3 - k, k);
    else
      cw = roomCw >= 3 ? (k <= 1 ? k + 1 : 3) : AsciiCodewords(recent_ + 3 - k, k);
    h_ = base + 12 * cw;
    ToAscii();
  }

  bool StepAscii();
  bool StepC40Text();
  bool StepX12();
  bool StepEdifact();
  bool StepBase256();
  int Finish();

  DmRequest* req_;
  DmWork* w_;
  bool sa_;
  int header_;
  int cap_;
  int h_;
  int mode_ = DM_ASCII;
  int count_ = 0;
  int symbol_ = 0;
  int planLength_ = 0;  // of the current symbol's plan
  int lastCost_ = 0;  // C40/Text: the cost of the segment's last character
  int recent_[3] = {0, 0, 0};
  int failure_ = 0;
};

bool Planner::StepAscii() {
  int start = pos();
  int ch = ReadChar();
  if (DmIsDigit(ch) && pos() < req_->length) {
    int second = pos();
    if (DmIsDigit(ReadChar())) {
      if (sa_ && noRoomLeft() && !NewSymbol()) return false;
      h_ += 12;
      count_ += 2;
      return true;
    }
    pos() = second;
  }
  pos() = start;
  int m = LookAhead();
  int roomNeeded = m == DM_EDIFACT ? 48 : m == DM_BASE256 ? 60 : 36;
  if (m != DM_ASCII && CanCarry(m, ch) && hasRoom(roomNeeded)) {
    Close();
    h_ += m == DM_BASE256 ? 24 : 12;
    count_ = 0;
    mode_ = m;
    return true;
  }
  ReadChar();
  int cost = DmIsExtended(ch) ? 24 : 12;
  if (sa_ && !hasRoom(cost) && !NewSymbol()) return false;
  h_ += cost;
  ++count_;
  return true;
}

bool Planner::StepC40Text() {
  if (h_ % 12 == 0) {
    if (sa_ && noRoomLeft()) return NewSymbol();
    if (LookAhead() != mode_ && hasRoom(36)) {
      ToAscii();
      h_ += 12;
      return true;
    }
  }
  int start = pos();
  int ch = ReadChar();
  int cost = 8 * DmRunLength((mode_ == DM_TEXT ? DmTextRuns : DmC40Runs).of[ch]);
  // An extended basic-set character that leaves one value over needs three more codewords
  // (unlatch, upper shift, value) should the symbol end right after it.
  int needed = cost == 24 && (h_ + cost) % 12 == 8 ? 52 : cost;
  if (sa_ && !hasRoom(needed)) {
    pos() = start;
    return NewSymbol();
  }
  h_ += cost;
  lastCost_ = cost;
  ++count_;
  return true;
}

bool Planner::StepX12() {
  if (h_ % 12 == 0) {
    if (sa_ && noRoomLeft()) return NewSymbol();
    int m = LookAhead();
    if (m != DM_X12 || !DmIsX12(Peek())) {
      if (hasRoom(24)) {
        ToAscii();
        h_ += 12;
        return true;
      }
      int start = pos();
      if (DmIsExtended(ReadChar())) {
        pos() = start;
        ToAscii();
        h_ += 12;
        return true;
      }
      // The last codeword of the symbol: written in ASCII without an unlatch.
      h_ += 12;
      ++count_;
      return true;
    }
  }
  if (sa_ && !hasRoom(8)) return NewSymbol();
  if (!DmIsX12(Peek())) {
    LeaveBeforeForeignChar();
    return true;
  }
  ReadChar();
  h_ += 8;
  ++count_;
  return true;
}

bool Planner::StepEdifact() {
  if (h_ % 12 == 0) {
    if (sa_ && noRoomLeft()) return NewSymbol();
    int m = LookAhead();
    if (m != DM_EDIFACT || !DmIsEdifact(Peek())) {
      if (hasRoom(36)) {
        ToAscii();
        h_ += 12;
        return true;
      }
      int start = pos();
      int ch = ReadChar();
      if (room() == 24) {
        if (DmIsExtended(ch)) {
          h_ += 24;
          ++count_;
        } else if (pos() < req_->length) {
          if (DmIsExtended(ReadChar())) {
            pos() = start;
            ToAscii();
            h_ += 12;
          } else {
            h_ += 24;
            count_ += 2;
          }
        } else {
          h_ += 12;
          ++count_;
        }
        return true;
      }
      if (!DmIsExtended(ch)) {
        h_ += 12;
        ++count_;
      } else {
        pos() = start;
        ToAscii();
        h_ += 12;
      }
      return true;
    }
  }
  if (sa_ && !hasRoom(9)) return NewSymbol();
  if (!DmIsEdifact(Peek())) {
    LeaveBeforeForeignChar();
    return true;
  }
  ReadChar();
  h_ += 9;
  ++count_;
  return true;
}

bool Planner::StepBase256() {
  if (sa_ && noRoomLeft()) return NewSymbol();
  // A segment holds at least one byte, so its length field is never 0; FNC1 has no byte value.
  if (count_ > 0 && (LookAhead() != DM_BASE256 || Peek() == DM_FNC1)) {
    ToAscii();
    return true;
  }
  int start = pos();
  int ch = ReadChar();
  if (count_ == 249) {
    if (sa_ && (room() < 24 || (room() == 24 && DmIsExtended(ch)))) {
      pos() = start;
      return NewSymbol();
    }
    h_ += 24;
  } else {
    h_ += 12;
  }
  ++count_;
  return true;
}

int Planner::Finish() {
  // Segment ends that cost more than their characters' share.
  if ((mode_ == DM_C40 || mode_ == DM_TEXT) && h_ % 12 == 8 && lastCost_ == 24) h_ += 24;
  if (mode_ == DM_X12 && h_ % 12 == 4 && !(DmIsDigit(recent_[1]) && DmIsDigit(recent_[2])))
    h_ += 12;
  Close();
  if (failure_) return failure_;
  int need = RoundUp12(h_) / 12;
  if (req_->shape == 0 && req_->height == 0) {
    // Every symbol but the last was cut at the largest size, so a sequence uses it throughout.
    const DmSquareSize* size = nullptr;
    for (const DmSquareSize& s : DmSquareSizes)
      if (s.data >= need && (symbol_ == 0 || s.side == 144)) {
        size = &s;
        break;
      }
    if (!size) return DM_PLAN_TOO_LONG;
    w_->data_capacity = size->data;
    w_->ecc_count = size->ecc;
    w_->map_rows = size->map_rows;
    w_->map_cols = size->map_cols;
    w_->regions = size->regions;
    w_->sym_width = w_->sym_height = size->side;
  } else if (need > cap_) {
    return DM_PLAN_TOO_LONG;
  }
  return symbol_ + 1;
}

int Planner::Run() {
  w_->plan[0][0] = '\0';  // each further plan starts with its symbol
  pos() = 0;
  while (pos() < req_->length) {
    if (h_ / 12 > cap_) return DM_PLAN_TOO_LONG;
    bool ok = true;
    switch (mode_) {
      case DM_ASCII: ok = StepAscii(); break;
      case DM_C40:
      case DM_TEXT: ok = StepC40Text(); break;
      case DM_X12: ok = StepX12(); break;
      case DM_EDIFACT: ok = StepEdifact(); break;
      case DM_BASE256: ok = StepBase256(); break;
    }
    if (!ok || failure_) return failure_;
  }
  return Finish();
}

}  // namespace

int DmPlanSegments(DmRequest* req) { return Planner(req).Run(); }
