// The ECC 200 minimal-encodation look-ahead, counted in twelfths of a codeword.
#pragma once
#include "dm_request.h"

// The mode in which the character at read_pos should be encoded, seen from the current mode.
// Reads ahead; the caller sets read_pos back.
int DmLookAhead(DmRequest* req, int mode);
