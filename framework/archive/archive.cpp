#include "archive.h"

#include <string>

#include "olestring.h"

CArchiveException::~CArchiveException() = default;

void AfxThrowArchiveException(int cause) {
  throw static_cast<CException*>(new CArchiveException(cause));
}

UINT CArchive::Read(void* lpBuf, UINT nMax) { return m_pFile->Read(lpBuf, nMax); }

void CArchive::Write(const void* lpBuf, UINT nMax) { m_pFile->Write(lpBuf, nMax); }

void CArchive::ReadExactly(void* lpBuf, UINT nCount) {
  if (Read(lpBuf, nCount) != nCount) AfxThrowArchiveException(CArchiveException::endOfFile);
}

namespace {
// The largest text a CString holds.
const ULONG kMaxTextLength = 0x7FFFFFFE;

void WriteLength(CArchive& ar, ULONG n) {
  if (n < 0xFF) {
    ar << BYTE(n);
  } else if (n < 0xFFFE) {
    ar << BYTE(0xFF) << WORD(n);
  } else {
    ar << BYTE(0xFF) << WORD(0xFFFF) << DWORD(n);
  }
}

// One prefix: 1, 3 or 7 bytes. The UTF-16 marker (0xFFFE after 0xFF) comes back as `wide`,
// and only once: a second marker is a corrupt stream.
ULONG ReadLength(CArchive& ar, bool& wide) {
  BYTE b;
  ar >> b;
  if (b < 0xFF) return b;
  WORD w;
  ar >> w;
  if (w == 0xFFFE) {
    if (wide) AfxThrowArchiveException(CArchiveException::generic);
    wide = true;
    return ReadLength(ar, wide);
  }
  if (w == 0xFFFF) {
    DWORD n;
    ar >> n;
    return n;
  }
  return w;
}

// Reads nBytes in chunks, so that a prefix larger than the stream costs no more memory than
// the stream holds before the end of the file is found.
std::string ReadBytes(CArchive& ar, ULONG nBytes) {
  const ULONG kChunk = 0x10000;
  std::string bytes;
  while (bytes.size() < nBytes) {
    const size_t at = bytes.size();
    const ULONG chunk = nBytes - ULONG(at) < kChunk ? nBytes - ULONG(at) : kChunk;
    bytes.resize(at + chunk);
    ar.ReadExactly(&bytes[at], chunk);
  }
  return bytes;
}
}  // namespace

CArchive& operator<<(CArchive& ar, const CString& s) {
  WriteLength(ar, ULONG(s.GetLength()));
  if (s.GetLength() > 0) ar.Write(static_cast<const char*>(s), UINT(s.GetLength()));
  return ar;
}

CArchive& operator>>(CArchive& ar, CString& s) {
  bool wide = false;
  const ULONG n = ReadLength(ar, wide);
  if (n > (wide ? kMaxTextLength / 2 : kMaxTextLength)) AfxThrowArchiveException(CArchiveException::endOfFile);
  if (!wide) {
    const std::string bytes = ReadBytes(ar, n);
    s = CString(bytes.data(), int(bytes.size()));
    return ar;
  }
  const std::string units = ReadBytes(ar, n * 2);
  s = AfxAnsiFromWide(reinterpret_cast<const wchar_t*>(units.data()), int(n));
  return ar;
}
