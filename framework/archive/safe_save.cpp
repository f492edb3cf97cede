#include "safe_save.h"

#include <string>

HRESULT AfxSaveFileSafely(const char* path, const std::function<HRESULT(const char* tempPath)>& write) {
  if (!path || !*path) return STG_E_INVALIDNAME;
  // The temporary file goes in the target's folder, so that the final move is a rename.
  char full[MAX_PATH];
  char* namePart = nullptr;
  DWORD n = GetFullPathNameA(path, MAX_PATH, full, &namePart);
  if (n == 0 || n >= MAX_PATH || !namePart) return STG_E_INVALIDNAME;
  // Only a file that may be written is replaced: the move would replace a read-only one on
  // Wine, and a folder is no file to save into.
  const DWORD attributes = GetFileAttributesA(full);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return STG_E_ACCESSDENIED;
  const std::string folder(full, size_t(namePart - full));
  char temp[MAX_PATH];
  if (!GetTempFileNameA(folder.c_str(), "sav", 0, temp)) return HRESULT_FROM_WIN32(GetLastError());
  HRESULT hr = write(temp);
  if (SUCCEEDED(hr) && !MoveFileExA(temp, full, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    hr = HRESULT_FROM_WIN32(GetLastError());
  if (FAILED(hr)) DeleteFileA(temp);
  return hr;
}
