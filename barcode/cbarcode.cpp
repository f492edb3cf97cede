// CBarCode has no data and no behaviour; it is exported for callers built against it.
#include "barcode.h"

CBarCode::CBarCode() {}

CBarCode& CBarCode::operator=(const CBarCode&) { return *this; }
