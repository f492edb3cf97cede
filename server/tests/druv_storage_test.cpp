// DRUV documents in compound files: on disk (read back by an independent reader), through
// IPersistStorage in a container's storage, and loads and saves that fail cleanly.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "compound_file.h"
#include "decoder.h"
#include "druv_test_support.h"
#include "modal_answer.h"
#include "quovet_ids.h"

namespace {
// The process id keeps test programs that run at the same time apart; within one process the same
// name gives the same path. The result is a Unix path, so callers pass it through WindowsPathOf
// before handing it to the program's own calls.
std::string UnixTestPath(const std::string& name) {
  return TestOutputDir() + "/" + name + "-" + std::to_string(GetCurrentProcessId());
}

// Binary mode keeps every byte as stored. A file that cannot be opened gives "", the same as an
// empty one.
std::string ReadWholeFile(const std::string& windowsPath) {
  std::ifstream in(windowsPath, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// A compound file of the document class whose "Contents" stream holds bytes.
void WriteCompoundFile(const std::string& path, const std::string& bytes) {
  // The bytes go in raw, with no length put before them, so a test can store cut or malformed
  // documents. A failed ASSERT here leaves only this helper; the calling test goes on.
  ASSERT_EQ(S_OK, AfxSaveCompoundFile(path.c_str(), CLSID_DRUVDocument, [&](IStorage* stg) {
              return AfxStoreContents(stg, [&](CArchive& ar) { ar.Write(bytes.data(), UINT(bytes.size())); });
            }));
}

// Its stream refuses the bytes after the document, as a full disk would.
class FullDiskDoc : public CDRUVDoc {
 public:
  // The base class writes first, so the whole document has reached the archive before the
  // exception. Loading is left as it is.
  void Serialize(CArchive& ar) override {
    CDRUVDoc::Serialize(ar);
    if (ar.IsStoring()) AfxThrowFileException(CFileException::diskFull, STG_E_MEDIUMFULL);
  }
};

// A document with every field set away from its default.
void Fill(CDRUVDoc* doc) {
  doc->m_nBarType = BarcodeCode128;
  doc->SyncBarcodeType();
  doc->m_pSymbol->m_settings.PARAM1 = 2;
  doc->m_pSymbol->m_settings.RESOLUTION = Resolution12;
  // The text is held twice, in the symbol and in the document; both get the same value.
  doc->m_pSymbol->m_strData = "CODE128";
  doc->m_strBarData = "CODE128";
}
}  // namespace

TEST(DruvStorage, ASavedDocumentIsACompoundFileOfTheDocumentClass) {
  // Declared before the document holders, so it is destroyed after them.
  ComScope com;
  DocHolder d;
  Fill(d.doc);
  d->SetModifiedFlag();
  const std::string unixPath = UnixTestPath("druv-saved");
  const std::string path = WindowsPathOf(unixPath);
  ASSERT_TRUE(d->OnSaveDocument(path.c_str()));
  EXPECT_FALSE(d->IsModified());

  // Prints three lines: the class id of the root, the list of streams and the bytes of "Contents"
  // in hex. Python runs on the Unix side and so takes unixPath.
  const std::string out = RunUnixCommand(
      "/usr/bin/python3 -c \"import olefile,sys; o=olefile.OleFileIO(sys.argv[1]); print(o.root.clsid); "
      "print(o.listdir()); print(o.openstream('Contents').read().hex())\" '" + unixPath + "'");
  std::string hex;
  // Unsigned, because a negative char would be widened with its sign: 0xFF would print as
  // "ffffffff" and overrun two, which has room for two digits and the terminator.
  for (unsigned char c : StoredBytes(d.doc)) {
    char two[3];
    sprintf(two, "%02x", c);
    hex += two;
  }
  EXPECT_EQ(std::string(QUOVET_ID_TEXT(QUOVET_CLSID_DRUVDOCUMENT)) + "\n[['Contents']]\n" + hex + "\n", out);

  DocHolder back;
  ASSERT_TRUE(back->OnOpenDocument(path.c_str()));
  EXPECT_EQ(BarcodeCode128, back->m_pSymbol->m_nType);
  EXPECT_EQ(CString("CODE128"), back->m_strBarData);
  EXPECT_EQ(StoredBytes(d.doc), StoredBytes(back.doc));
  DeleteFileA(path.c_str());
}

TEST(DruvStorage, BadFilesFailTheOpenWithTheFrameworksReport) {
  ComScope com;
  const std::string good = StoredBytes(DocHolder().doc);
  const std::string path = WindowsPathOf(UnixTestPath("druv-bad"));
  // The text's length prefix starts at offset 62. A cut at 50 ends before it; 0x09 promises nine
  // characters where three follow; FF FF FF is the archive's escape to a 32-bit length, here
  // 0x40000000 with one byte behind it. The literal is split after \x09 because a, b and c would
  // be read as further hex digits.
  struct Case {
    const char* what;
    std::string contents;  // empty: a file that is no compound file
  } const cases[] = {
      {"truncated", good.substr(0, 50)},
      {"text shorter than its prefix", good.substr(0, 62) + "\x09" "abc"},
      {"a lying prefix", good.substr(0, 62) + "\xFF\xFF\xFF" + Le32(0x40000000) + "x"},
      {"not a compound file", ""},
  };
  for (const Case& c : cases) {
    if (c.contents.empty()) {
      // The temporary stream is closed at the end of this statement, so the text is on disk before
      // the open.
      std::ofstream(path, std::ios::binary) << "plain text, no storage";
    } else {
      WriteCompoundFile(path, c.contents);
    }
    DocHolder d;
    // Must stand before the open: the report is modal and would otherwise wait for a user.
    ModalAnswer answer(IDOK);
    EXPECT_FALSE(d->OnOpenDocument(path.c_str())) << c.what;
    EXPECT_TRUE(answer.answered) << c.what;
    EXPECT_NE(std::string::npos, answer.texts.find(kFailedToOpenDocument)) << c.what;
    EXPECT_EQ(good, StoredBytes(d.doc)) << c.what << ": the document stays new";
  }
  DeleteFileA(path.c_str());
}

TEST(DruvStorage, BytesAfterTheDocumentAreReadPast) {
  ComScope com;
  DocHolder written;
  Fill(written.doc);
  const std::string document = StoredBytes(written.doc);
  const std::string path = WindowsPathOf(UnixTestPath("druv-more"));
  WriteCompoundFile(path, document + "\x05" "added by another writer");
  DocHolder d;
  ASSERT_TRUE(d->OnOpenDocument(path.c_str()));
  EXPECT_EQ(CString("CODE128"), d->m_strBarData);
  // Storing again gives the document alone; the bytes read past are not carried along.
  EXPECT_EQ(document, StoredBytes(d.doc));
  DeleteFileA(path.c_str());
}

TEST(DruvStorage, AFailedSaveKeepsTheGoodFile) {
  ComScope com;
  // A folder of its own: other tests save beside it at the same time.
  const std::string folder = WindowsPathOf(UnixTestPath("druv-keep"));
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string path = folder + "\\kept";
  DocHolder d;
  ASSERT_TRUE(d->OnSaveDocument(path.c_str()));
  const std::string before = ReadWholeFile(path);

  // The disk fills up right after the whole document was written.
  FullDiskDoc* full = new FullDiskDoc;
  full->SetClassID(CLSID_DRUVDocument);
  // Makes the new contents differ from the kept file, so the byte comparison below would notice a
  // replacement.
  Fill(full);
  full->SetModifiedFlag();
  {
    ModalAnswer answer(IDOK);
    EXPECT_FALSE(full->OnSaveDocument(path.c_str()));
    EXPECT_TRUE(answer.answered);
    EXPECT_NE(std::string::npos, answer.texts.find(kFailedToSaveDocument)) << answer.texts;
  }
  EXPECT_TRUE(full->IsModified());
  full->OnCloseDocument();
  EXPECT_EQ(before, ReadWholeFile(path));
  WIN32_FIND_DATAA found;
  const std::string temps = folder + "\\sav*.tmp";
  HANDLE h = FindFirstFileA(temps.c_str(), &found);
  // The message is built only when the check fails, that is when a file was found and found is
  // filled in.
  EXPECT_EQ(INVALID_HANDLE_VALUE, h) << "a temporary file was left: " << found.cFileName;
  if (h != INVALID_HANDLE_VALUE) FindClose(h);
  DeleteFileA(path.c_str());
  RemoveDirectoryA(folder.c_str());
}

TEST(DruvStorage, EmbeddedInAContainersStorage) {
  ComScope com;
  IStorage* stg = nullptr;
  // With no name given the system picks a temporary file, which goes with the last release of the
  // storage.
  ASSERT_EQ(S_OK, StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE,
                                   0, &stg));
  DocHolder d;
  IPersistStorage* persist = nullptr;
  ASSERT_EQ(S_OK, d->GetControllingUnknown()->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist)));
  ASSERT_EQ(S_OK, persist->InitNew(stg));
  EXPECT_TRUE(d->IsEmbedded());
  Fill(d.doc);
  d->SetModifiedFlag();
  EXPECT_EQ(S_OK, persist->IsDirty());
  ASSERT_EQ(S_OK, OleSave(persist, stg, TRUE));
  // OleSave leaves this call to its caller. NULL says that the object keeps the storage it has.
  EXPECT_EQ(S_OK, persist->SaveCompleted(nullptr));
  EXPECT_EQ(S_FALSE, persist->IsDirty());
  persist->Release();
  CLSID stored;
  EXPECT_EQ(S_OK, ReadClassStg(stg, &stored));
  EXPECT_TRUE(IsEqualCLSID(CLSID_DRUVDocument, stored));

  DocHolder back;
  ASSERT_EQ(S_OK, back->GetControllingUnknown()->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist)));
  ASSERT_EQ(S_OK, persist->Load(stg));
  EXPECT_EQ(StoredBytes(d.doc), StoredBytes(back.doc));
  persist->Release();

  // A container's storage with a cut stream does not load the embedding.
  IStream* contents = nullptr;
  ASSERT_EQ(S_OK, stg->OpenStream(L"Contents", nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &contents));
  ULARGE_INTEGER size;
  // Keeps the 62 bytes before the text and drops the length prefix, so the load runs out of data
  // there.
  size.QuadPart = 62;
  contents->SetSize(size);
  contents->Release();
  DocHolder cut;
  ASSERT_EQ(S_OK, cut->GetControllingUnknown()->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist)));
  EXPECT_EQ(STG_E_READFAULT, persist->Load(stg));
  EXPECT_FALSE(cut->IsEmbedded());
  persist->Release();
  stg->Release();
}
