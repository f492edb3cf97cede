// Saving a file without ever leaving a half-written one in its place: the new content goes to
// a temporary file in the same folder, which replaces the file only when it is complete.
#pragma once
#include <windows.h>

#include <functional>

// write fills the (empty) temporary file at tempPath; on its success the temporary file
// replaces path, on any failure it is removed and path stays as it was. A read-only file (or a
// folder) at path is refused with STG_E_ACCESSDENIED before anything is written.
HRESULT AfxSaveFileSafely(const char* path, const std::function<HRESULT(const char* tempPath)>& write);
