// CFile: a byte file over a COM stream (a stream of a compound file, or one in memory). Reads
// stop at the end of the stream; a write that cannot be completed raises CFileException.
#pragma once
#include <windows.h>
#include <objidl.h>

#include "exceptions.h"

class CFileException : public CException {
 public:
  enum Cause { none = 0, generic = 1, diskFull = 2, accessDenied = 3 };
  CFileException(int cause, HRESULT hr) : m_cause(cause), m_hr(hr) {}
  ~CFileException() override;
  int m_cause;
  HRESULT m_hr;  // what the stream answered
};

[[noreturn]] void AfxThrowFileException(int cause, HRESULT hr);

class CFile : public CObject {
 public:
  CFile() = default;
  // Holds a reference to the stream until it is detached or the file is destroyed.
  explicit CFile(IStream* pStream);
  ~CFile() override;

  void Attach(IStream* pStream);
  // The stream, with the file's reference passed to the caller.
  IStream* Detach();
  IStream* GetStream() const { return m_pStream; }

  // The number of bytes read: fewer than asked only at the end of the stream or when it fails.
  UINT Read(void* lpBuf, UINT nCount);
  void Write(const void* lpBuf, UINT nCount);
  // Moves to an offset from the start.
  void SeekTo(ULONGLONG position);

 private:
  IStream* m_pStream = nullptr;
};
