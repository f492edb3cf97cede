// CString: a byte string in the ANSI code page (932: Shift JIS), with value semantics.
// The buffer is always NUL-terminated; the length counts bytes, not characters.
#pragma once
#include <windows.h>

#include <cstdarg>
#include <vector>

class CString {
 public:
  CString();
  CString(const char* psz);  // NULL gives an empty string
  CString(const char* pch, int nLength);
  CString(char ch, int nRepeat = 1);
  CString(const CString&) = default;
  CString(CString&&) noexcept;
  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept;
  CString& operator=(const char* psz);
  CString& operator=(char ch);

  int GetLength() const { return m_nLength; }
  BOOL IsEmpty() const { return m_nLength == 0; }
  void Empty();

  operator const char*() const { return m_buf.data(); }
  char GetAt(int nIndex) const { return m_buf[nIndex]; }
  char operator[](int nIndex) const { return m_buf[nIndex]; }
  void SetAt(int nIndex, char ch) { m_buf[nIndex] = ch; }

  // printf-style formatting of the C runtime (%hc writes one byte, %s a string's bytes).
  void Format(const char* pszFormat, ...);
  void FormatV(const char* pszFormat, va_list args);
  void AppendFormat(const char* pszFormat, ...);

  CString& operator+=(const CString& s);
  CString& operator+=(const char* psz);
  CString& operator+=(char ch);
  void Append(const char* pch, int nLength);

  // Byte-wise comparison (unsigned bytes, like strcmp): <0, 0, >0.
  int Compare(const char* psz) const;
  int CompareNoCase(const char* psz) const;

  CString Left(int nCount) const;
  CString Mid(int nFirst) const;
  CString Mid(int nFirst, int nCount) const;
  CString Right(int nCount) const;
  int Find(char ch, int nStart = 0) const;
  int Find(const char* pszSub, int nStart = 0) const;

  // Loads a string-table entry from AfxGetResourceHandle() through LoadStringA; FALSE (and
  // the string left unchanged) when the module has no such string.
  BOOL LoadString(UINT nID);

  // Direct access to the buffer: room for at least nMinBufLength bytes plus a terminator.
  // The current content stays; the length changes only at ReleaseBuffer.
  char* GetBuffer(int nMinBufLength);
  char* GetBufferSetLength(int nNewLength);
  // Ends direct access: the length becomes nNewLength, or strlen of the buffer when -1.
  void ReleaseBuffer(int nNewLength = -1);

 private:
  void Assign(const char* pch, int nLength);

  std::vector<char> m_buf;  // at least m_nLength + 1 bytes, m_buf[m_nLength] == 0
  int m_nLength = 0;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

// Equality compares the counted bytes; the orderings compare like strcmp.
bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const char* b);
bool operator==(const char* a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const char* b);
bool operator!=(const char* a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator>=(const CString& a, const CString& b);
