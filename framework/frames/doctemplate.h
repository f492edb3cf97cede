// CDocTemplate and CMultiDocTemplate: what the program makes for a document: the document,
// frame and view classes, the menus and accelerators of the resource id, and the document
// string of that id, whose seven fields ("\n"-separated) name the document and its file type.
// A multiple-document template makes a new child frame with its view for each document and
// names new documents by the document name and a running number from 1 ("DRUV1", "DRUV2" …).
#pragma once
#include <windows.h>

#include "cmdtarget.h"
#include "cstring.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
 public:
  enum DocStringIndex {
    windowTitle,
    docName,
    fileNewName,
    filterName,
    filterExt,
    regFileTypeId,
    regFileTypeName,
  };

  CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
               const CRuntimeClass* pViewClass);
  ~CDocTemplate() override;

  // The field of the document string; FALSE when the string has no such field.
  BOOL GetDocString(CString& rString, DocStringIndex index) const;
  // The resources and in-place frame class of the OLE server states: opened from a container
  // in the program's own window (menu and accelerators nIDOleEmbedding) and in place.
  void SetServerInfo(UINT nIDOleEmbedding, UINT nIDOleInPlaceServer, const CRuntimeClass* pOleFrameClass = nullptr,
                     const CRuntimeClass* pOleViewClass = nullptr);
  // The class that server documents of this template report (their class factory's).
  void SetServerClassID(REFCLSID clsid) { m_clsidServer = clsid; }

  // A new document (no file) or the document of the file, in a new frame, shown when asked.
  // NULL when it cannot be made or the file cannot be read (the user has been told).
  virtual CDocument* OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  CDocument* CreateNewDocument();
  CFrameWnd* CreateNewFrame(CDocument* pDoc);
  void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
  // Gives a new document the next untitled name.
  virtual void SetDefaultTitle(CDocument* pDocument) = 0;

  UINT m_nIDResource;
  UINT m_nIDServerResource = 0;
  UINT m_nIDInPlaceResource = 0;
  HMENU m_hMenuEmbedding = nullptr;
  HACCEL m_hAccelEmbedding = nullptr;
  HMENU m_hMenuInPlace = nullptr;
  HACCEL m_hAccelInPlace = nullptr;
  const CRuntimeClass* m_pDocClass;
  const CRuntimeClass* m_pFrameClass;
  const CRuntimeClass* m_pViewClass;
  const CRuntimeClass* m_pIPFrameClass = nullptr;
  const CRuntimeClass* m_pIPViewClass = nullptr;
  CString m_strDocStrings;
  CLSID m_clsidServer = CLSID_NULL;
};

class CMultiDocTemplate : public CDocTemplate {
 public:
  CMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                    const CRuntimeClass* pViewClass);
  ~CMultiDocTemplate() override;

  CDocument* OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible = TRUE) override;
  void SetDefaultTitle(CDocument* pDocument) override;

  HMENU m_hMenuShared = nullptr;
  HACCEL m_hAccelTable = nullptr;
  UINT m_nUntitledCount = 0;
};
