// Encodation planning: cuts the input into segments (and, for structured append, into
// symbols) and chooses the automatic square size.
#pragma once
#include "dm_request.h"

enum { DM_PLAN_TOO_LONG = -22101, DM_PLAN_TOO_MANY_SYMBOLS = -22250 };

// Writes one plan per symbol into the work area, planning against data_capacity; returns the
// number of symbols (1 to 16) or a negative error.
int DmPlanSegments(DmRequest* req);
