// String-table ids of the texts that the symbol object loads. The resource script of every
// program that links the symbol library includes symbol_strings.rc.
#pragma once

#define IDS_BARCODE_DATA_ERROR 61266
