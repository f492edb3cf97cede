// Shared helpers of the DRUV document tests: memory streams, the stored bytes of a document,
// and loading bytes into one.
#pragma once
#include <windows.h>

#include <string>

#include "druv_doc.h"

// A document on the heap that the test closes (the creator's reference).
struct DocHolder {
  DocHolder() : doc(new CDRUVDoc) { doc->SetClassID(kDocClass()); }
  ~DocHolder() { doc->OnCloseDocument(); }
  DocHolder(const DocHolder&) = delete;
  DocHolder& operator=(const DocHolder&) = delete;
  CDRUVDoc* operator->() const { return doc; }
  static const CLSID& kDocClass();
  CDRUVDoc* doc;
};

struct ComScope {
  ComScope() { OleInitialize(nullptr); }
  ~ComScope() { OleUninitialize(); }
};

IStream* NewMemoryStream(const std::string& bytes = std::string());
std::string BytesOfStream(IStream* stream);
// What Serialize stores.
std::string StoredBytes(CDRUVDoc* doc);
// Serialize loading the bytes; the cause of the archive's exception or CArchiveException::none.
int LoadBytes(CDRUVDoc* doc, const std::string& bytes);
std::string Le16(unsigned v);
std::string Le32(unsigned long v);
// The 60 bytes of the settings block.
std::string SettingsBytes(const SymbolSettings& s);
