/*
 * Keeps the text as counted bytes in a vector with a NUL after them, so the buffer can go straight
 * to C functions. Assign replaces the content and Append extends it, and both set bytes,
 * terminator and length together. GetBuffer opens the buffer for direct writing, and ReleaseBuffer
 * must follow to bring the length back in line. A string may hold a NUL inside its length:
 * equality between two CStrings sees past it, while the orderings and the substring search stop
 * there.
 */
#include "cstring.h"

#include <cstdio>
#include <cstring>

#include "instance.h"

CString::CString() : m_buf(1, '\0') {}

CString::CString(const char* psz) : m_buf(1, '\0') {
  if (psz) Assign(psz, int(std::strlen(psz)));
}

CString::CString(const char* pch, int nLength) : m_buf(1, '\0') {
  if (pch && nLength > 0) Assign(pch, nLength);
}

CString::CString(char ch, int nRepeat) : m_buf(1, '\0') {
  if (nRepeat > 0) {
    m_buf.assign(size_t(nRepeat) + 1, ch);
    m_buf[size_t(nRepeat)] = '\0';
    m_nLength = nRepeat;
  }
}

CString::CString(CString&& other) noexcept : m_buf(1, '\0') { *this = std::move(other); }

CString& CString::operator=(CString&& other) noexcept {
  if (this != &other) {
    m_buf.swap(other.m_buf);
    m_nLength = other.m_nLength;
    // Leaves the source a valid empty string, terminator included. The buffer swapped in holds at
    // least one byte, so this needs no allocation.
    other.m_buf.assign(1, '\0');
    other.m_nLength = 0;
  }
  return *this;
}

CString& CString::operator=(const char* psz) {
  if (!psz) {
    Empty();
  } else if (psz >= m_buf.data() && psz < m_buf.data() + m_buf.size()) {
    // Assigning a part of ourselves: copy first.
    CString copy(psz);
    *this = std::move(copy);
  } else {
    Assign(psz, int(std::strlen(psz)));
  }
  return *this;
}

CString& CString::operator=(char ch) {
  Assign(&ch, 1);
  return *this;
}

void CString::Empty() {
  m_buf.assign(1, '\0');
  m_nLength = 0;
}

// Expects a non-null pch and a length of 0 or more, which the callers check. The new buffer is
// complete before the swap, so pch may point into the old one, and a failed allocation leaves the
// string unchanged.
void CString::Assign(const char* pch, int nLength) {
  std::vector<char> buf(size_t(nLength) + 1);
  std::memcpy(buf.data(), pch, size_t(nLength));
  buf[size_t(nLength)] = '\0';
  m_buf.swap(buf);
  m_nLength = nLength;
}

// Runs the format twice, first to measure and then to write. "%02d|%03d|%d" with 108, -5 and 7
// measures 9, so the buffer gets 10 bytes. Writing to a separate buffer lets an argument be this
// string's own text.
void CString::FormatV(const char* pszFormat, va_list args) {
  va_list probe;
  // The measuring pass uses up its argument list, so it works on a copy and leaves args for the
  // second pass.
  va_copy(probe, args);
  int n = std::vsnprintf(nullptr, 0, pszFormat, probe);
  va_end(probe);
  if (n < 0) {
    Empty();
    return;
  }
  std::vector<char> buf(size_t(n) + 1);
  std::vsnprintf(buf.data(), buf.size(), pszFormat, args);
  m_buf.swap(buf);
  m_nLength = n;
}

void CString::Format(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  FormatV(pszFormat, args);
  va_end(args);
}

void CString::AppendFormat(const char* pszFormat, ...) {
  CString part;
  va_list args;
  va_start(args, pszFormat);
  part.FormatV(pszFormat, args);
  va_end(args);
  *this += part;
}

void CString::Append(const char* pch, int nLength) {
  if (!pch || nLength <= 0) return;
  // pch may point into our own buffer, which the resize can move.
  std::vector<char> add(pch, pch + nLength);
  // Adding "EF" to "ABC" gives 3 + 2 + 1 = 6 bytes: the copy starts at 3, over the old terminator,
  // and the new one goes to 5.
  m_buf.resize(size_t(m_nLength) + size_t(nLength) + 1);
  std::memcpy(m_buf.data() + m_nLength, add.data(), add.size());
  m_nLength += nLength;
  m_buf[size_t(m_nLength)] = '\0';
}

CString& CString::operator+=(const CString& s) {
  Append(s.m_buf.data(), s.m_nLength);
  return *this;
}

CString& CString::operator+=(const char* psz) {
  if (psz) Append(psz, int(std::strlen(psz)));
  return *this;
}

CString& CString::operator+=(char ch) {
  Append(&ch, 1);
  return *this;
}

int CString::Compare(const char* psz) const { return std::strcmp(m_buf.data(), psz ? psz : ""); }

int CString::CompareNoCase(const char* psz) const {
  // Compares by the rules of the user's locale, not by byte value, so the order can differ from
  // that of Compare.
  return lstrcmpiA(m_buf.data(), psz ? psz : "");
}

// Counts are bytes, so a cut can fall between the two bytes of a Japanese character. Counts out of
// range are clamped.
CString CString::Left(int nCount) const {
  if (nCount < 0) nCount = 0;
  if (nCount > m_nLength) nCount = m_nLength;
  return CString(m_buf.data(), nCount);
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, m_nLength); }

CString CString::Mid(int nFirst, int nCount) const {
  if (nFirst < 0) nFirst = 0;
  if (nFirst > m_nLength) nFirst = m_nLength;
  if (nCount < 0) nCount = 0;
  // Comparing with the rest, not adding nFirst and nCount, cannot overflow. Mid(3, 9) of "ABCDEF"
  // has 3 bytes left and gives "DEF".
  if (nCount > m_nLength - nFirst) nCount = m_nLength - nFirst;
  return CString(m_buf.data() + nFirst, nCount);
}

CString CString::Right(int nCount) const {
  if (nCount < 0) nCount = 0;
  if (nCount > m_nLength) nCount = m_nLength;
  return CString(m_buf.data() + m_nLength - nCount, nCount);
}

int CString::Find(char ch, int nStart) const {
  // A negative start counts as 0 here, while the substring search answers -1 for it.
  for (int i = nStart < 0 ? 0 : nStart; i < m_nLength; ++i)
    if (m_buf[size_t(i)] == ch) return i;
  return -1;
}

int CString::Find(const char* pszSub, int nStart) const {
  if (!pszSub || nStart < 0 || nStart > m_nLength) return -1;
  const char* hit = std::strstr(m_buf.data() + nStart, pszSub);
  return hit ? int(hit - m_buf.data()) : -1;
}

BOOL CString::LoadString(UINT nID) {
  // A string-table entry holds at most 4096 UTF-16 units, two bytes each in CP932 at most.
  std::vector<char> buf(256);
  for (;;) {
    int n = ::LoadStringA(AfxGetResourceHandle(), nID, buf.data(), int(buf.size()));
    if (n <= 0) return FALSE;
    // LoadStringA cuts long text to the buffer without an error, so a result of size - 1 may be
    // incomplete: 255 bytes in a buffer of 256 lead to another try with 512.
    if (n < int(buf.size()) - 1 || buf.size() >= 16384) {
      Assign(buf.data(), n);
      return TRUE;
    }
    buf.resize(buf.size() * 2);
  }
}

// Only ever grows the buffer. A later call that changes the string can move it, so the pointer
// must not be kept.
char* CString::GetBuffer(int nMinBufLength) {
  if (nMinBufLength > m_nLength && size_t(nMinBufLength) + 1 > m_buf.size())
    m_buf.resize(size_t(nMinBufLength) + 1, '\0');
  return m_buf.data();
}

char* CString::GetBufferSetLength(int nNewLength) {
  if (nNewLength < 0) nNewLength = 0;
  GetBuffer(nNewLength);
  m_nLength = nNewLength;
  m_buf[size_t(nNewLength)] = '\0';
  return m_buf.data();
}

void CString::ReleaseBuffer(int nNewLength) {
  // The search is bounded by the buffer, so it stops even when the caller wrote over the
  // terminator. An explicit length is cut to the buffer on the next line.
  if (nNewLength < 0) nNewLength = int(strnlen(m_buf.data(), m_buf.size() - 1));
  if (size_t(nNewLength) + 1 > m_buf.size()) nNewLength = int(m_buf.size()) - 1;
  m_nLength = nNewLength;
  m_buf[size_t(nNewLength)] = '\0';
}

CString operator+(const CString& a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, const char* b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const char* a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, char b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(char a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

bool operator==(const CString& a, const CString& b) {
  return a.GetLength() == b.GetLength() &&
         std::memcmp(static_cast<const char*>(a), static_cast<const char*>(b), size_t(a.GetLength())) == 0;
}
// Compare stops at the first NUL; the length check keeps a string with more bytes behind a NUL
// from equalling the shorter text.
bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0 && a.GetLength() == int(std::strlen(b ? b : "")); }
bool operator==(const char* a, const CString& b) { return b == a; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, const char* b) { return !(a == b); }
bool operator!=(const char* a, const CString& b) { return !(b == a); }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
