// Documents in structured storage: the "Contents" stream that a document's Serialize writes and
// reads, and compound files on disk that hold such a storage with the document's class.
#pragma once
#include <windows.h>
#include <objidl.h>

#include <functional>

#include "archive.h"

// The stream that holds a document's persistent form inside its storage.
extern const wchar_t kContentsStreamName[];

// Runs serialize on an archive over a new "Contents" stream of pStorage (storing) or over its
// existing one (loading). An exception of the framework's or a failing stream ends it with a
// failure result: STG_E_READFAULT for a stream that ends early or is corrupt, the stream's own
// error for a write, E_OUTOFMEMORY when memory runs out. No exception leaves these functions.
HRESULT AfxStoreContents(IStorage* pStorage, const std::function<void(CArchive&)>& serialize);
HRESULT AfxLoadContents(IStorage* pStorage, const std::function<void(CArchive&)>& serialize);

// Writes a compound file at path with clsid as its root class: save fills a new storage in a
// temporary file beside path, which replaces path only when save succeeded and the storage
// was committed. On failure path is left as it was and the temporary file is removed.
HRESULT AfxSaveCompoundFile(const char* path, REFCLSID clsid, const std::function<HRESULT(IStorage*)>& save);
// Opens the compound file at path for reading; STG_E_FILENOTFOUND, STG_E_FILEALREADYEXISTS
// (not a compound file) and the like otherwise.
HRESULT AfxOpenCompoundFile(const char* path, IStorage** ppStorage);

// The result for an exception caught at a storage boundary.
HRESULT AfxResultOfException(CException* e, bool loading);
