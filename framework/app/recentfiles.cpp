#include "recentfiles.h"

#include <shlwapi.h>

#include "cmdui.h"
#include "stdids.h"
#include "winapp.h"

CRecentFileList::CRecentFileList(CWinApp* pApp, const char* lpszSection, const char* lpszEntryFormat, int nSize)
    : m_pApp(pApp), m_strSection(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nSize(nSize) {}

void CRecentFileList::Add(const char* lpszPathName) {
  for (size_t i = 0; i < m_names.size(); ++i) {
    if (m_names[i].CompareNoCase(lpszPathName) == 0) {
      m_names.erase(m_names.begin() + long(i));
      break;
    }
  }
  m_names.insert(m_names.begin(), CString(lpszPathName));
  if (int(m_names.size()) > m_nSize) m_names.resize(size_t(m_nSize));
}

void CRecentFileList::Remove(int nIndex) {
  if (nIndex >= 0 && nIndex < GetCount()) m_names.erase(m_names.begin() + nIndex);
}

void CRecentFileList::ReadList() {
  m_names.clear();
  for (int i = 1; i <= m_nSize; ++i) {
    CString entry;
    entry.Format(m_strEntryFormat, i);
    CString name = m_pApp->GetProfileString(m_strSection, entry, nullptr);
    if (!name.IsEmpty()) m_names.push_back(name);
  }
}

void CRecentFileList::WriteList() {
  // The section is written afresh: entries past the list's end go.
  m_pApp->WriteProfileString(m_strSection, nullptr, nullptr);
  for (int i = 0; i < GetCount(); ++i) {
    CString entry;
    entry.Format(m_strEntryFormat, i + 1);
    m_pApp->WriteProfileString(m_strSection, entry, m_names[size_t(i)]);
  }
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) {
  HMENU menu = pCmdUI->m_hMenu;
  if (!menu) return;
  if (m_strOriginal.IsEmpty()) {
    char text[128] = "";
    GetMenuStringA(menu, pCmdUI->m_nIndex, text, sizeof text, MF_BYPOSITION);
    m_strOriginal = text;
  }
  for (UINT id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE16; ++id) DeleteMenu(menu, id, MF_BYCOMMAND);
  UINT position = pCmdUI->m_nIndex;
  if (m_names.empty()) {
    InsertMenuA(menu, position, MF_BYPOSITION | MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1, m_strOriginal);
    return;
  }
  for (int i = 0; i < GetCount(); ++i) {
    char shown[MAX_PATH];
    lstrcpynA(shown, m_names[size_t(i)], MAX_PATH);
    PathCompactPathExA(shown, m_names[size_t(i)], 40, 0);
    // An ampersand of the path is shown, not taken for a mnemonic.
    CString text;
    text.Format("&%d ", i + 1);
    for (const char* c = shown; *c; ++c) {
      if (*c == '&') text += '&';
      text += *c;
    }
    InsertMenuA(menu, position + UINT(i), MF_BYPOSITION | MF_STRING, ID_FILE_MRU_FILE1 + UINT(i), text);
  }
}
