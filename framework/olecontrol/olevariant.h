// VARIANTs that the control hands to other objects.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <cstring>

// Zeroes the whole VARIANT: VT_EMPTY with a null value. VariantInit sets only the type, and
// an object given a typed VARIANT (a property bag asked for a type, a caller's result) may
// read or free the value beside it.
inline void ZeroVariant(VARIANT* v) { std::memset(v, 0, sizeof *v); }
