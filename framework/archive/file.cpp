#include "file.h"

CFileException::~CFileException() = default;

void AfxThrowFileException(int cause, HRESULT hr) {
  throw static_cast<CException*>(new CFileException(cause, hr));
}

CFile::CFile(IStream* pStream) { Attach(pStream); }

CFile::~CFile() {
  if (m_pStream) m_pStream->Release();
}

void CFile::Attach(IStream* pStream) {
  if (pStream) pStream->AddRef();
  if (m_pStream) m_pStream->Release();
  m_pStream = pStream;
}

IStream* CFile::Detach() {
  IStream* p = m_pStream;
  m_pStream = nullptr;
  return p;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  UINT total = 0;
  // A stream may hand out less than asked before its end; only a read of nothing ends it.
  while (m_pStream && total < nCount) {
    ULONG got = 0;
    HRESULT hr = m_pStream->Read(static_cast<BYTE*>(lpBuf) + total, nCount - total, &got);
    total += got;
    if (FAILED(hr) || got == 0) break;
  }
  return total;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  if (!m_pStream) AfxThrowFileException(CFileException::generic, E_POINTER);
  ULONG written = 0;
  HRESULT hr = m_pStream->Write(lpBuf, nCount, &written);
  if (FAILED(hr) || written != nCount)
    AfxThrowFileException(hr == STG_E_MEDIUMFULL ? CFileException::diskFull
                          : hr == STG_E_ACCESSDENIED ? CFileException::accessDenied
                                                     : CFileException::generic,
                          FAILED(hr) ? hr : STG_E_WRITEFAULT);
}

void CFile::SeekTo(ULONGLONG position) {
  LARGE_INTEGER to;
  to.QuadPart = static_cast<LONGLONG>(position);
  HRESULT hr = m_pStream ? m_pStream->Seek(to, STREAM_SEEK_SET, nullptr) : E_POINTER;
  if (FAILED(hr)) AfxThrowFileException(CFileException::generic, hr);
}
