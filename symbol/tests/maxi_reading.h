// MaxiCode read back as the symbol object draws it. DrawMaxiCode copies the painter's 300 x 300
// picture without its outermost pixel frame, so row 0 and column 0 are cut in half and
// ZXingReader, which finds a MaxiCode by the bounding box of its dark pixels, has nothing whole
// to bound. A drawn symbol is therefore compared pixel for pixel with the painter's picture of a
// symbol text, and that text is read from the painter's picture drawn 5 pixels in.
#pragma once
#include <string>

#include "decoder.h"
#include "raster.h"

// The side of a target on which DrawMaxiCode's copy is one to one.
const int kMaxiDrawnSide = 298;

// What DrawMaxiCode shows of a symbol text (the 15-character header, then the data) in
// maxi_mode and rotation on a kMaxiDrawnSide square target.
Raster DrawnMaxiCode(const std::string& text, int mode, int rotation = 0);

// ZXingReader's reading of the painter's picture of the text, turned back upright; empty unless
// exactly one symbol is found.
ZxingResult ReadMaxiCode(const std::string& text, int mode, int rotation = 0);

// The bytes ZXingReader gives for a mode 2 or 3 symbol: the postal code, country code and
// service class, each ended by GS, then the message.
std::string MaxiCarrierBytes(const std::string& postal, const std::string& country, const std::string& service,
                             const std::string& message);
