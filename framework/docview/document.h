// CDocument: the data of one open document, its title and file name, its modified flag and the
// views that show it. Storing and loading go through Serialize on a CArchive.
#pragma once
#include <windows.h>

#include <vector>

#include "archive.h"
#include "cmdtarget.h"
#include "cstring.h"

class CView;

class CDocument : public CCmdTarget {
 public:
  static const CRuntimeClass classCDocument;
  const CRuntimeClass* GetRuntimeClass() const override;

  CDocument();
  // Views still attached lose their document.
  ~CDocument() override;

  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(const char* lpszTitle);
  const CString& GetPathName() const { return m_strPathName; }
  // The full path of the document's file; the title becomes its file name part.
  virtual void SetPathName(const char* lpszPathName);

  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

  void AddView(CView* pView);
  void RemoveView(CView* pView);
  int GetViewCount() const { return int(m_views.size()); }
  CView* GetView(int nIndex) const { return m_views[size_t(nIndex)]; }
  // Every view but pSender is told through its OnUpdate.
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

  // A new, empty document: DeleteContents, not modified, no file. FALSE stops its creation.
  virtual BOOL OnNewDocument();
  // Loads the file through Serialize; FALSE (after ReportSaveLoadException) when it failed,
  // the document then being emptied again.
  virtual BOOL OnOpenDocument(const char* lpszPathName);
  // Stores the document into the file through Serialize; a failure leaves the file as it was.
  virtual BOOL OnSaveDocument(const char* lpszPathName);
  // Closes the views' windows, empties the document and deletes it when m_bAutoDelete.
  virtual void OnCloseDocument();
  virtual void DeleteContents();
  // Tells the user that a load or save failed (a message box owned by the active window).
  virtual void ReportSaveLoadException(const char* lpszPathName, HRESULT hr, BOOL bSaving);

  // OnCloseDocument deletes the document (documents live on the heap).
  BOOL m_bAutoDelete = TRUE;

 protected:
  CString m_strTitle;
  CString m_strPathName;
  BOOL m_bModified = FALSE;
  std::vector<CView*> m_views;
};

// The messages of a failed open and of a failed save.
extern const char kFailedToOpenDocument[];
extern const char kFailedToSaveDocument[];
