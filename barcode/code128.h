// What the Code 128 and EAN-128 drawers share: the symbol characters and the check sum.
#pragma once

enum Code128Value {
  kC128Fnc1 = 102,
  kC128StartA = 103,
  kC128StartB = 104,
  kC128StartC = 105,
};

// Lays Start A, B or C for 103, 104 or 105 and the Stop for any other value.
void paint_c128_start_stop(int value);

// Lays symbol characters after a start character and keeps the modulo-103 check sum.
class Code128Writer {
 public:
  explicit Code128Writer(int start);
  // One symbol character 0..102 at the next weight.
  void put(int value);
  // The check character and the Stop.
  void finish();

 private:
  int sum_;
  int weight_ = 1;
};
