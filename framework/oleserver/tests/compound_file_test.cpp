// The "Contents" stream of a storage and compound files on disk: written with their class,
// read back by an independent reader, and never left half written by a failed save.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "compound_file.h"
#include "decoder.h"

namespace {
const CLSID kClass = {0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};

struct ComScope {
  ComScope() { CoInitialize(nullptr); }
  ~ComScope() { CoUninitialize(); }
};

std::string UnixTestPath(const std::string& name) {
  return TestOutputDir() + "/" + name + "-" + std::to_string(GetCurrentProcessId());
}

std::string ReadWholeFile(const std::string& windowsPath) {
  std::ifstream in(windowsPath, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

HRESULT SaveBytes(const std::string& path, const std::string& bytes) {
  return AfxSaveCompoundFile(path.c_str(), kClass, [&](IStorage* stg) {
    return AfxStoreContents(stg, [&](CArchive& ar) { ar.Write(bytes.data(), UINT(bytes.size())); });
  });
}

// A folder of the test's own (tests run in parallel processes) for the files of one save.
std::string PrivateFolder(const std::string& name) {
  const std::string unixPath = UnixTestPath(name);
  CreateDirectoryA(WindowsPathOf(unixPath).c_str(), nullptr);
  return unixPath;
}

// Files in the folder of unixPath whose names begin with "sav" (the temporary files of a save).
int TemporaryFilesBeside(const std::string& unixPath) {
  std::string pattern = WindowsPathOf(unixPath.substr(0, unixPath.rfind('/'))) + "\\sav*.tmp";
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA(pattern.c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return 0;
  int n = 0;
  do ++n;
  while (FindNextFileA(h, &found));
  FindClose(h);
  return n;
}
}  // namespace

TEST(CompoundFile, SavedFileHasTheClassAndTheContentsStreamForAnIndependentReader) {
  ComScope com;
  const std::string unixPath = UnixTestPath("saved.cfb");
  const std::string path = WindowsPathOf(unixPath);
  const std::string bytes("\x01\x02\x00\xFFzz", 6);
  ASSERT_EQ(S_OK, SaveBytes(path, bytes));

  const std::string out = RunUnixCommand(
      "/usr/bin/python3 -c \"import olefile,sys; o=olefile.OleFileIO(sys.argv[1]); print(o.root.clsid); "
      "print(o.openstream('Contents').read().hex())\" '" + unixPath + "'");
  EXPECT_EQ("12345678-9ABC-DEF0-0123-456789ABCDEF\n010200ff7a7a\n", out);

  IStorage* stg = nullptr;
  ASSERT_EQ(S_OK, AfxOpenCompoundFile(path.c_str(), &stg));
  std::string back(bytes.size(), '\0');
  EXPECT_EQ(S_OK, AfxLoadContents(stg, [&](CArchive& ar) {
    ar.ReadExactly(&back[0], UINT(back.size()));
    char more;
    EXPECT_EQ(0u, ar.Read(&more, 1));
  }));
  EXPECT_EQ(bytes, back);
  stg->Release();
  DeleteFileA(path.c_str());
}

TEST(CompoundFile, AFailedSaveLeavesTheFileAsItWasAndNoTemporaryFile) {
  ComScope com;
  const std::string folder = PrivateFolder("kept");
  const std::string unixPath = folder + "/kept.cfb";
  const std::string path = WindowsPathOf(unixPath);
  ASSERT_EQ(S_OK, SaveBytes(path, "good"));
  const std::string before = ReadWholeFile(path);

  // The document's Serialize fails half way (the archive raises), then a save callback fails.
  EXPECT_EQ(STG_E_WRITEFAULT, AfxSaveCompoundFile(path.c_str(), kClass, [](IStorage* stg) {
              return AfxStoreContents(stg, [](CArchive& ar) {
                ar << CString("half");
                AfxThrowArchiveException(CArchiveException::generic);
              });
            }));
  EXPECT_EQ(E_FAIL, AfxSaveCompoundFile(path.c_str(), kClass, [](IStorage*) { return E_FAIL; }));
  EXPECT_EQ(before, ReadWholeFile(path));
  EXPECT_EQ(0, TemporaryFilesBeside(unixPath));

  // A read-only file is refused before anything is written (Wine's move would replace it).
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  bool wrote = false;
  EXPECT_EQ(STG_E_ACCESSDENIED, AfxSaveCompoundFile(path.c_str(), kClass, [&](IStorage*) {
              wrote = true;
              return S_OK;
            }));
  EXPECT_FALSE(wrote);
  EXPECT_EQ(before, ReadWholeFile(path));
  EXPECT_EQ(0, TemporaryFilesBeside(unixPath));
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);

  // A save into a folder that does not exist fails and creates nothing.
  EXPECT_NE(S_OK, SaveBytes(WindowsPathOf(UnixTestPath("missing-folder") + "/x.cfb"), "x"));
  DeleteFileA(path.c_str());
  RemoveDirectoryA(WindowsPathOf(folder).c_str());
}

TEST(CompoundFile, LoadFailuresAreResultsNotExceptions) {
  ComScope com;
  IStorage* stg = nullptr;
  ASSERT_EQ(S_OK, StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE,
                                   0, &stg));
  auto readTen = [](CArchive& ar) {
    char ten[10];
    ar.ReadExactly(ten, 10);
  };
  EXPECT_EQ(STG_E_FILENOTFOUND, AfxLoadContents(stg, readTen)) << "no Contents stream";
  ASSERT_EQ(S_OK, AfxStoreContents(stg, [](CArchive& ar) { ar << DWORD(1); }));
  EXPECT_EQ(STG_E_READFAULT, AfxLoadContents(stg, readTen)) << "a stream that ends early";
  EXPECT_EQ(E_OUTOFMEMORY, AfxLoadContents(stg, [](CArchive&) { AfxThrowMemoryException(); }));
  stg->Release();

  const std::string notCompound = WindowsPathOf(UnixTestPath("plain.txt"));
  std::ofstream(notCompound) << "not a compound file";
  EXPECT_NE(S_OK, AfxOpenCompoundFile(notCompound.c_str(), &stg));
  EXPECT_EQ(nullptr, stg);
  EXPECT_NE(S_OK, AfxOpenCompoundFile(WindowsPathOf(UnixTestPath("absent.cfb")).c_str(), &stg));
  DeleteFileA(notCompound.c_str());
}
