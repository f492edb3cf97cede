// CArchive: the binary persistent form of objects over a CFile, either storing or loading.
// Numbers are little-endian. A load that runs out of bytes raises CArchiveException with
// endOfFile; the framework catches it where it started the load and reports the failure.
#pragma once
#include <windows.h>

#include "cstring.h"
#include "exceptions.h"
#include "file.h"

class CDocument;

class CArchiveException : public CException {
 public:
  enum Cause { none = 0, generic = 1, endOfFile = 3 };
  explicit CArchiveException(int cause) : m_cause(cause) {}
  ~CArchiveException() override;
  int m_cause;
};

[[noreturn]] void AfxThrowArchiveException(int cause);

class CArchive {
 public:
  enum Mode { store = 0, load = 1 };
  CArchive(CFile* pFile, UINT nMode) : m_pFile(pFile), m_nMode(nMode) {}
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return m_nMode == load; }
  BOOL IsStoring() const { return m_nMode == store; }
  CFile* GetFile() const { return m_pFile; }

  // The bytes read, fewer at the end of the file (not an error here: callers decide).
  UINT Read(void* lpBuf, UINT nMax);
  void Write(const void* lpBuf, UINT nMax);
  // Reads exactly nCount bytes or raises endOfFile.
  void ReadExactly(void* lpBuf, UINT nCount);

  CArchive& operator<<(BYTE b) { return WriteValue(b); }
  CArchive& operator<<(WORD w) { return WriteValue(w); }
  CArchive& operator<<(short n) { return WriteValue(n); }
  CArchive& operator<<(DWORD dw) { return WriteValue(dw); }
  CArchive& operator<<(LONG l) { return WriteValue(l); }
  CArchive& operator<<(int n) { return WriteValue(n); }
  CArchive& operator>>(BYTE& b) { return ReadValue(b); }
  CArchive& operator>>(WORD& w) { return ReadValue(w); }
  CArchive& operator>>(short& n) { return ReadValue(n); }
  CArchive& operator>>(DWORD& dw) { return ReadValue(dw); }
  CArchive& operator>>(LONG& l) { return ReadValue(l); }
  CArchive& operator>>(int& n) { return ReadValue(n); }

  // The document being stored or loaded, for objects that need it; set by the framework.
  CDocument* m_pDocument = nullptr;

 private:
  template <class T>
  CArchive& WriteValue(T value) {
    Write(&value, sizeof value);
    return *this;
  }
  template <class T>
  CArchive& ReadValue(T& value) {
    ReadExactly(&value, sizeof value);
    return *this;
  }

  CFile* m_pFile;
  UINT m_nMode;
};

// The string form: a length prefix of 1, 3 or 7 bytes, then the text's bytes, no terminator.
// Loading also accepts the UTF-16 form (marker 0xFF 0xFFFE, then a prefix counting code units)
// and converts it to the ANSI code page.
CArchive& operator<<(CArchive& ar, const CString& s);
CArchive& operator>>(CArchive& ar, CString& s);
