// Saving and closing documents for the user: the file commands of an open document (save,
// save as, close, and for a container's object update and save a copy), the question whether
// to save changes, and the file dialogs. Files are written by the document's OnSaveDocument
// (a compound file for a server document).
#pragma once
#include <windows.h>

class CDocument;

// TRUE when the document may go: it was not modified, or the user saved it or chose not to.
BOOL AfxSaveModified(CDocument* pDoc);
// Saves to lpszPathName, or to a file the user picks when it is NULL; bReplace: the document
// takes the new name. FALSE when it was not saved.
BOOL AfxDoSave(CDocument* pDoc, const char* lpszPathName, BOOL bReplace = TRUE);
// The file commands of pDoc (route of OnCmdMsg); TRUE when one ran (or, for a probe, exists).
BOOL AfxOnDocumentFileCommand(CDocument* pDoc, UINT nID, int nCode, void* pExtra);
// A document that a container holds (an embedded server document).
BOOL AfxIsEmbeddedDocument(CDocument* pDoc);
// The file name the user picks in the open (bOpen) or save dialog; FALSE when cancelled, or
// when the name does not fit a path (or cchPath): the user is told "ファイル名が長すぎます。".
BOOL AfxPromptFileName(char* lpszPath, int cchPath, BOOL bOpen);

// Called with the path of every file the user opened or saved (the recent-file list).
void AfxSetRecentFileHook(void (*pfnAdd)(const char* lpszPathName));
void AfxAddToRecentFiles(const char* lpszPathName);
