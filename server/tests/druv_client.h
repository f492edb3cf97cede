// An automation client of DRUV.exe: it creates objects of "QUOVET.Barcode" in the local server
// and sets and reads their BARCODEDATA by name, as scripts do.
#pragma once
#include <ole2.h>

#include <string>

// A new object of the ProgID from the local server; NULL when it could not be made (*hr says why).
IDispatch* CreateBarcodeObject(HRESULT* hr = nullptr);
HRESULT PutBarcodeData(IDispatch* object, const wchar_t* text);
// The object's BARCODEDATA; "<none>" when the call failed (*hr says why).
std::wstring GetBarcodeData(IDispatch* object, HRESULT* hr = nullptr);
