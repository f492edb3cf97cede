/*
 * Turns documents into bytes and bytes into documents through streams in global memory. Storing
 * runs Serialize over an empty stream and reads the result back whole. Loading runs it over a
 * filled, rewound stream and turns a thrown exception into a number that a test can compare.
 */
#include "druv_test_support.h"

#include "quovet_ids.h"

const CLSID& DocHolder::kDocClass() { return CLSID_DRUVDocument; }

IStream* NewMemoryStream(const std::string& bytes) {
  IStream* s = nullptr;
  CreateStreamOnHGlobal(nullptr, TRUE, &s);
  if (!bytes.empty()) s->Write(bytes.data(), ULONG(bytes.size()), nullptr);
  LARGE_INTEGER zero{};
  s->Seek(zero, STREAM_SEEK_SET, nullptr);
  return s;
}

std::string BytesOfStream(IStream* s) {
  STATSTG st{};
  s->Stat(&st, STATFLAG_NONAME);
  std::string bytes(size_t(st.cbSize.QuadPart), '\0');
  LARGE_INTEGER zero{};
  s->Seek(zero, STREAM_SEEK_SET, nullptr);
  if (!bytes.empty()) s->Read(&bytes[0], ULONG(bytes.size()), nullptr);
  return bytes;
}

std::string StoredBytes(CDRUVDoc* doc) {
  IStream* s = NewMemoryStream();
  {
    // This scope has to end before the stream is read, since the archive hands over its buffered
    // bytes when it is destroyed.
    CFile file(s);
    CArchive ar(&file, CArchive::store);
    doc->Serialize(ar);
  }
  std::string bytes = BytesOfStream(s);
  s->Release();
  return bytes;
}

int LoadBytes(CDRUVDoc* doc, const std::string& bytes) {
  IStream* s = NewMemoryStream(bytes);
  CFile file(s);
  s->Release();
  CArchive ar(&file, CArchive::load);
  try {
    doc->Serialize(ar);
  } catch (CException* e) {
    auto* archive = dynamic_cast<CArchiveException*>(e);
    // -1 stands for an exception of any other kind, so it is not mistaken for an archive cause.
    const int cause = archive ? archive->m_cause : -1;
    e->Delete();
    return cause;
  }
  return CArchiveException::none;
}

std::string Le16(unsigned v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; }
// Low half first: 0x40000000 gives the bytes 00 00 00 40.
std::string Le32(unsigned long v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

std::string SettingsBytes(const SymbolSettings& s) {
  return std::string(reinterpret_cast<const char*>(&s), sizeof s);
}
