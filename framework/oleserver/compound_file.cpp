/*
 * Bridges the framework's archives and OLE structured storage. Storing and loading open the
 * contents stream in a given storage and run the caller's function on an archive over it, and
 * exceptions are turned into result codes on the way. Saving to disk wraps a caller's save
 * function in a transacted storage in a temporary file; opening gives the caller a storage to read
 * from and release.
 */
#include "compound_file.h"

#include <new>
#include <string>

#include "olestring.h"
#include "safe_save.h"

const wchar_t kContentsStreamName[] = L"Contents";

// Picks the result from the exception's type; a file exception passes on its own code if that is a
// failure. The exception stays the caller's to delete.
HRESULT AfxResultOfException(CException* e, bool loading) {
  if (dynamic_cast<CMemoryException*>(e)) return E_OUTOFMEMORY;
  if (auto* file = dynamic_cast<CFileException*>(e)) return FAILED(file->m_hr) ? file->m_hr : STG_E_WRITEFAULT;
  return loading ? STG_E_READFAULT : STG_E_WRITEFAULT;
}

namespace {
HRESULT RunArchive(IStream* pStream, UINT mode, const std::function<void(CArchive&)>& serialize) {
  CFile file(pStream);
  try {
    // The archive lives inside the try block, so it is destroyed before the result is returned and
    // before AfxStoreContents commits the stream.
    CArchive ar(&file, mode);
    serialize(ar);
  } catch (CException* e) {
    HRESULT hr = AfxResultOfException(e, mode == CArchive::load);
    e->Delete();
    return hr;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}
}  // namespace

HRESULT AfxStoreContents(IStorage* pStorage, const std::function<void(CArchive&)>& serialize) {
  if (!pStorage) return E_POINTER;
  IStream* stream = nullptr;
  HRESULT hr = pStorage->CreateStream(kContentsStreamName, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                      0, 0, &stream);
  if (FAILED(hr)) return hr;
  hr = RunArchive(stream, CArchive::store, serialize);
  if (SUCCEEDED(hr)) hr = stream->Commit(STGC_DEFAULT);
  stream->Release();
  return hr;
}

HRESULT AfxLoadContents(IStorage* pStorage, const std::function<void(CArchive&)>& serialize) {
  if (!pStorage) return E_POINTER;
  IStream* stream = nullptr;
  HRESULT hr = pStorage->OpenStream(kContentsStreamName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
  if (FAILED(hr)) return hr;
  hr = RunArchive(stream, CArchive::load, serialize);
  stream->Release();
  return hr;
}

HRESULT AfxSaveCompoundFile(const char* path, REFCLSID clsid, const std::function<HRESULT(IStorage*)>& save) {
  return AfxSaveFileSafely(path, [&](const char* temp) {
    IStorage* storage = nullptr;
    const std::wstring tempWide = AfxWideFromAnsi(temp);
    HRESULT hr = StgCreateDocfile(tempWide.c_str(),
                                  STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED, 0, &storage);
    if (FAILED(hr)) return hr;
    hr = WriteClassStg(storage, clsid);
    if (SUCCEEDED(hr)) hr = save(storage);
    if (SUCCEEDED(hr)) hr = storage->Commit(STGC_DEFAULT);
    // The storage holds the temporary file open for exclusive use, so it must go before
    // AfxSaveFileSafely can put the file in place of the old one.
    storage->Release();
    return hr;
  });
}

HRESULT AfxOpenCompoundFile(const char* path, IStorage** ppStorage) {
  if (!ppStorage) return E_POINTER;
  *ppStorage = nullptr;
  if (!path || !*path) return STG_E_INVALIDNAME;
  const std::wstring wide = AfxWideFromAnsi(path);
  // Other readers may have the file open at the same time; writers are kept out until the storage
  // is released.
  return StgOpenStorage(wide.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE | STGM_TRANSACTED, nullptr, 0,
                        ppStorage);
}
