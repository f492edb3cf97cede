/*
 * Reads and writes properties as bare values, with no names or types in the stream, so loading
 * must ask for them in the order and types in which they were saved. Each transfer goes through
 * Read or Write, where the first failure blocks the later ones.
 */
#include "propexchange.h"

#include <algorithm>

BOOL CStreamPropExchange::Read(void* data, ULONG size) {
  ULONG done = 0;
  // A short read counts as a failure even when the stream reports success. After one, m_bOk keeps
  // later reads from taking bytes at a wrong position.
  if (!m_bOk || FAILED(m_stream->Read(data, size, &done)) || done != size) return Fail();
  return TRUE;
}

BOOL CStreamPropExchange::Write(const void* data, ULONG size) {
  ULONG done = 0;
  if (!m_bOk || FAILED(m_stream->Write(data, size, &done)) || done != size) return Fail();
  return TRUE;
}

BOOL CStreamPropExchange::ExchangeProp(LPCSTR, VARTYPE vtProp, void* pvProp, const void*) {
  switch (vtProp) {
    case VT_I2: {
      // Fixed widths on disk, whatever the compiler's types.
      INT16 v = *static_cast<short*>(pvProp);
      if (m_bLoading) {
        if (!Read(&v, sizeof v)) return FALSE;
        *static_cast<short*>(pvProp) = v;
        return TRUE;
      }
      return Write(&v, sizeof v);
    }
    case VT_I4: {
      INT32 v = *static_cast<long*>(pvProp);
      if (m_bLoading) {
        if (!Read(&v, sizeof v)) return FALSE;
        *static_cast<long*>(pvProp) = v;
        return TRUE;
      }
      return Write(&v, sizeof v);
    }
    case VT_BSTR: {
      CString& s = *static_cast<CString*>(pvProp);
      if (m_bLoading) {
        BYTE b = 0;
        WORD w = 0;
        DWORD length = 0;
        if (!Read(&b, 1)) return FALSE;
        length = b;
        // 0xFF marks a longer length: FF 2C 01 gives 0x012C, or 300.
        if (b == 0xFF) {
          if (!Read(&w, 2)) return FALSE;
          length = w;
          if (w == 0xFFFF && !Read(&length, 4)) return FALSE;
        }
        // Grow as the bytes arrive, so that a corrupt length cannot ask for gigabytes at once.
        CString text;
        char chunk[4096];
        while (static_cast<DWORD>(text.GetLength()) < length) {
          // A length of 10000 arrives as 4096, 4096 and 1808 bytes.
          ULONG n = std::min<ULONG>(sizeof chunk, length - static_cast<DWORD>(text.GetLength()));
          if (!Read(chunk, n)) return FALSE;
          text.Append(chunk, static_cast<int>(n));
        }
        // Assigned only once complete, so a failed read leaves the old string.
        s = std::move(text);
        return TRUE;
      }
      DWORD length = static_cast<DWORD>(s.GetLength());
      BOOL ok;
      // Strictly less, because 0xFF is the marker: 254 fits in one byte, 255 needs the 16-bit
      // form, and 65535 needs the 32-bit one.
      if (length < 0xFF) {
        BYTE b = static_cast<BYTE>(length);
        ok = Write(&b, 1);
      } else if (length < 0xFFFF) {
        BYTE b = 0xFF;
        WORD w = static_cast<WORD>(length);
        ok = Write(&b, 1) && Write(&w, 2);
      } else {
        BYTE b = 0xFF;
        WORD w = 0xFFFF;
        ok = Write(&b, 1) && Write(&w, 2) && Write(&length, 4);
      }
      return ok && Write(static_cast<const char*>(s), length);
    }
    default:
      return Fail();
  }
}
