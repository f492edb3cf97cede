// CRecentFileList: the most recently opened or saved files, newest first, kept in a section
// of the application's registry profile as values "File1", "File2" … and shown in the file
// menu in place of its first recent-file item.
#pragma once
#include <windows.h>

#include <vector>

#include "cstring.h"

class CCmdUI;
class CWinApp;

class CRecentFileList {
 public:
  CRecentFileList(CWinApp* pApp, const char* lpszSection, const char* lpszEntryFormat, int nSize);

  int GetSize() const { return m_nSize; }
  int GetCount() const { return int(m_names.size()); }
  const CString& operator[](int nIndex) const { return m_names[size_t(nIndex)]; }

  // The path comes first; an equal path (any case) that was already in the list moves there.
  void Add(const char* lpszPathName);
  void Remove(int nIndex);
  void ReadList();
  void WriteList();
  // Replaces the menu's recent-file items (from pCmdUI's item on) with the list.
  void UpdateMenu(CCmdUI* pCmdUI);

 private:
  CWinApp* m_pApp;
  CString m_strSection;
  CString m_strEntryFormat;
  int m_nSize;
  std::vector<CString> m_names;
  CString m_strOriginal;  // the menu's placeholder text, shown while the list is empty
};
