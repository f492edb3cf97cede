// The control as a host sees it: created by ProgID, its type library, its properties through
// IDispatch by name, the modified flag, and persistence through a stream, a property bag and
// a storage.
#include <gtest/gtest.h>
#include <objbase.h>

#include <cstring>
#include <string>
#include <vector>

#include "host.h"
#include "import_hook.h"
#include "quovet_ids.h"

namespace {

class Control : public ControlFixture {
 protected:
  bool Dirty(IDispatch* d) {
    Ptr<IPersistStreamInit> persist;
    EXPECT_EQ(S_OK, d->QueryInterface(IID_IPersistStreamInit, persist.put_void()));
    return persist->IsDirty() == S_OK;
  }
};

// ---- Type library

TEST_F(Control, TypeLibraryDescribesDispinterfacesEventsAndCoclass) {
  Ptr<ITypeLib> lib;
  ASSERT_EQ(S_OK, LoadTypeLibEx(OcxPath().c_str(), REGKIND_NONE, lib.put()));
  TLIBATTR* la = nullptr;
  ASSERT_EQ(S_OK, lib->GetLibAttr(&la));
  EXPECT_TRUE(IsEqualGUID(LIBID_TRELLIMOLib, la->guid));
  EXPECT_EQ(0x0409u, la->lcid);
  EXPECT_EQ(SYS_WIN32, la->syskind);
  EXPECT_EQ(1, la->wMajorVerNum);
  EXPECT_EQ(0, la->wMinorVerNum);
  EXPECT_TRUE(la->wLibFlags & LIBFLAG_FCONTROL);
  lib->ReleaseTLibAttr(la);
  BSTR name = nullptr, doc = nullptr, help = nullptr;
  ASSERT_EQ(S_OK, lib->GetDocumentation(-1, &name, &doc, nullptr, &help));
  EXPECT_STREQ(L"TRELLIMOLib", name);
  EXPECT_STREQ(L"Quovet Trellimo ActiveX ｺﾝﾄﾛｰﾙ ﾓｼﾞｭｰﾙ", doc);
  EXPECT_STREQ(L"QuovetBarcode.hlp", help);
  SysFreeString(name);
  SysFreeString(doc);
  SysFreeString(help);

  // _DTrellimo: every property with its dispid and type; Text with its binding flags.
  Ptr<ITypeInfo> disp;
  ASSERT_EQ(S_OK, lib->GetTypeInfoOfGuid(DIID__DTrellimo, disp.put()));
  TYPEATTR* ta = nullptr;
  ASSERT_EQ(S_OK, disp->GetTypeAttr(&ta));
  EXPECT_EQ(TKIND_DISPATCH, ta->typekind);
  EXPECT_EQ(TYPEFLAG_FHIDDEN | TYPEFLAG_FDISPATCHABLE, ta->wTypeFlags & (TYPEFLAG_FHIDDEN | TYPEFLAG_FDISPATCHABLE));
  struct Prop { const wchar_t* name; MEMBERID id; VARTYPE vt; WORD flags; };
  const Prop props[] = {
      {L"Text", -517, VT_BSTR, VARFLAG_FBINDABLE | VARFLAG_FREQUESTEDIT | VARFLAG_FDISPLAYBIND | VARFLAG_FDEFAULTBIND},
      {L"BARTYPE", 1, VT_I2, 0}, {L"RESOLUTION", 2, VT_I2, 0}, {L"ROTATION", 3, VT_I2, 0},
      {L"PARAM1", 4, VT_I4, 0}, {L"PARAM2", 5, VT_I4, 0}, {L"PARAM3", 6, VT_I4, 0}, {L"PARAM4", 7, VT_I4, 0},
      {L"PARAM5", 8, VT_I4, 0}, {L"PARAM6", 9, VT_I4, 0}, {L"PARAM7", 10, VT_I4, 0}, {L"PARAM8", 11, VT_I4, 0},
      {L"QRLEVEL", 12, VT_I2, 0}, {L"POSTID", 13, VT_BSTR, 0}};
  ASSERT_EQ(14, ta->cVars);
  ASSERT_EQ(1, ta->cFuncs);
  for (UINT i = 0; i < ta->cVars; ++i) {
    VARDESC* vd = nullptr;
    ASSERT_EQ(S_OK, disp->GetVarDesc(i, &vd));
    BSTR n = nullptr;
    disp->GetDocumentation(vd->memid, &n, nullptr, nullptr, nullptr);
    EXPECT_STREQ(props[i].name, n);
    EXPECT_EQ(props[i].id, vd->memid) << i;
    EXPECT_EQ(props[i].vt, vd->elemdescVar.tdesc.vt) << i;
    EXPECT_EQ(props[i].flags, vd->wVarFlags) << i;
    EXPECT_EQ(VAR_DISPATCH, vd->varkind);
    SysFreeString(n);
    disp->ReleaseVarDesc(vd);
  }
  FUNCDESC* fd = nullptr;
  ASSERT_EQ(S_OK, disp->GetFuncDesc(0, &fd));
  EXPECT_EQ(-552, fd->memid);
  EXPECT_EQ(0, fd->cParams);
  EXPECT_EQ(VT_VOID, fd->elemdescFunc.tdesc.vt);
  disp->ReleaseFuncDesc(fd);
  disp->ReleaseTypeAttr(ta);

  // _DTrellimoEvents: SizeError(BSTR data, long width, long height).
  Ptr<ITypeInfo> events;
  ASSERT_EQ(S_OK, lib->GetTypeInfoOfGuid(DIID__DTrellimoEvents, events.put()));
  ASSERT_EQ(S_OK, events->GetFuncDesc(0, &fd));
  EXPECT_EQ(1, fd->memid);
  ASSERT_EQ(3, fd->cParams);
  EXPECT_EQ(VT_BSTR, fd->lprgelemdescParam[0].tdesc.vt);
  EXPECT_EQ(VT_I4, fd->lprgelemdescParam[1].tdesc.vt);
  EXPECT_EQ(VT_I4, fd->lprgelemdescParam[2].tdesc.vt);
  BSTR names[4] = {};
  UINT count = 0;
  events->GetNames(1, names, 4, &count);
  ASSERT_EQ(4u, count);
  EXPECT_STREQ(L"SizeError", names[0]);
  EXPECT_STREQ(L"data", names[1]);
  EXPECT_STREQ(L"width", names[2]);
  EXPECT_STREQ(L"height", names[3]);
  for (BSTR b : names) SysFreeString(b);
  events->ReleaseFuncDesc(fd);

  // The coclass: creatable control, _DTrellimo default, _DTrellimoEvents default source.
  Ptr<ITypeInfo> coclass;
  ASSERT_EQ(S_OK, lib->GetTypeInfoOfGuid(CLSID_Trellimo, coclass.put()));
  ASSERT_EQ(S_OK, coclass->GetTypeAttr(&ta));
  EXPECT_EQ(TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL, ta->wTypeFlags);
  ASSERT_EQ(2, ta->cImplTypes);
  coclass->ReleaseTypeAttr(ta);
  INT flags0 = 0, flags1 = 0;
  coclass->GetImplTypeFlags(0, &flags0);
  coclass->GetImplTypeFlags(1, &flags1);
  EXPECT_EQ(IMPLTYPEFLAG_FDEFAULT, flags0);
  EXPECT_EQ(IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE, flags1);
}

TEST_F(Control, ClassInfoPagesAndMiscStatusReachTheHost) {
  Ptr<IProvideClassInfo2> info;
  ASSERT_EQ(S_OK, control_->QueryInterface(IID_IProvideClassInfo2, info.put_void()));
  GUID source;
  ASSERT_EQ(S_OK, info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source));
  EXPECT_TRUE(IsEqualGUID(DIID__DTrellimoEvents, source));
  Ptr<ITypeInfo> coclass;
  ASSERT_EQ(S_OK, info->GetClassInfo(coclass.put()));

  Ptr<ISpecifyPropertyPages> pages;
  ASSERT_EQ(S_OK, control_->QueryInterface(IID_ISpecifyPropertyPages, pages.put_void()));
  CAUUID ids = {};
  ASSERT_EQ(S_OK, pages->GetPages(&ids));
  ASSERT_EQ(1u, ids.cElems);
  EXPECT_TRUE(IsEqualGUID(CLSID_TrellimoPropPage, ids.pElems[0]));
  CoTaskMemFree(ids.pElems);

  Ptr<IOleObject> object;
  ASSERT_EQ(S_OK, control_->QueryInterface(IID_IOleObject, object.put_void()));
  DWORD misc = 0;
  ASSERT_EQ(S_OK, object->GetMiscStatus(DVASPECT_CONTENT, &misc));
  EXPECT_EQ(0x20191u, misc);
  LPOLESTR userType = nullptr;
  ASSERT_EQ(S_OK, object->GetUserType(USERCLASSTYPE_FULL, &userType));
  EXPECT_STREQ(L"Quovet Barcode Control", userType);
  CoTaskMemFree(userType);
}

// ---- Properties

TEST_F(Control, NewControlHasTheDefaultsAndIsNotModified) {
  EXPECT_EQ(0, GetLong(control_.get(), L"BARTYPE"));
  EXPECT_EQ(0, GetLong(control_.get(), L"RESOLUTION"));
  EXPECT_EQ(0, GetLong(control_.get(), L"ROTATION"));
  for (const wchar_t* p : {L"PARAM1", L"PARAM2", L"PARAM3", L"PARAM4", L"PARAM5", L"PARAM6", L"PARAM7", L"PARAM8"})
    EXPECT_EQ(1, GetLong(control_.get(), p));
  EXPECT_EQ(0, GetLong(control_.get(), L"QRLEVEL"));
  EXPECT_EQ(L"", GetString(control_.get(), L"POSTID"));
  EXPECT_EQ(L"", GetString(control_.get(), L"Text"));
  EXPECT_FALSE(Dirty(control_.get()));
}

TEST_F(Control, EveryPropertyWritesAndReadsBackByNameAndMarksTheControlModified) {
  struct Case { const wchar_t* name; long written; long read; };
  const Case cases[] = {
      {L"BARTYPE", 9, 9},     {L"BARTYPE", 15, 11},   {L"BARTYPE", -3, 0},     {L"BARTYPE", 11, 11},
      {L"RESOLUTION", 3, 3},  {L"ROTATION", 2, 2},    {L"PARAM1", 70000, 70000}, {L"PARAM2", -5, -5},
      {L"PARAM3", 3, 3},      {L"PARAM4", 4, 4},      {L"PARAM5", 5, 5},       {L"PARAM6", 6, 6},
      {L"PARAM7", 7, 7},      {L"PARAM8", 8, 8},      {L"QRLEVEL", 3, 3},
  };
  for (const Case& c : cases) {
    Ptr<IPersistStreamInit> persist;
    ASSERT_EQ(S_OK, control_->QueryInterface(IID_IPersistStreamInit, persist.put_void()));
    ASSERT_EQ(S_OK, persist->InitNew());
    ASSERT_FALSE(Dirty(control_.get()));
    Variant v(c.written);  // VT_I4, converted to the property's type
    EXPECT_EQ(S_OK, PutProperty(control_.get(), c.name, v));
    EXPECT_EQ(c.read, GetLong(control_.get(), c.name)) << c.written;
    EXPECT_TRUE(Dirty(control_.get())) << c.written;
  }
  Variant text(L"ABC-123 ｱｲｳ漢字");
  EXPECT_EQ(S_OK, PutProperty(control_.get(), L"Text", text));
  EXPECT_EQ(L"ABC-123 ｱｲｳ漢字", GetString(control_.get(), L"Text"));
  Variant post(L"123456789");
  EXPECT_EQ(S_OK, PutProperty(control_.get(), L"POSTID", post));
  EXPECT_EQ(L"123456789", GetString(control_.get(), L"POSTID"));
  // Names are matched without regard to case, as scripting hosts expect.
  EXPECT_EQ(3, GetLong(control_.get(), L"qrlevel"));
}

TEST_F(Control, RejectedWritesLeaveTheValue) {
  Variant fifteen(L"123456789012345");
  EXPECT_EQ(S_OK, PutProperty(control_.get(), L"POSTID", fifteen));
  // Longer than the symbol's field: refused, the previous code stays.
  Variant sixteen(L"1234567890123456");
  EXPECT_EQ(CTL_E_INVALIDPROPERTYVALUE, PutProperty(control_.get(), L"POSTID", sixteen));
  EXPECT_EQ(L"123456789012345", GetString(control_.get(), L"POSTID"));
  Variant word(L"many");
  EXPECT_EQ(DISP_E_TYPEMISMATCH, PutProperty(control_.get(), L"PARAM1", word));
  EXPECT_EQ(1, GetLong(control_.get(), L"PARAM1"));
  Variant huge(100000L);
  EXPECT_EQ(DISP_E_OVERFLOW, PutProperty(control_.get(), L"ROTATION", huge));
  EXPECT_EQ(0, GetLong(control_.get(), L"ROTATION"));
  Variant v;
  EXPECT_EQ(DISP_E_UNKNOWNNAME, GetProperty(control_.get(), L"NOSUCH", &v));
}

// ---- Persistence

struct Values {
  const wchar_t* text;
  long numbers[12];  // BARTYPE, RESOLUTION, ROTATION, PARAM1..PARAM8, QRLEVEL
  const wchar_t* postid;
};
const wchar_t* const kNumberNames[12] = {L"BARTYPE", L"RESOLUTION", L"ROTATION", L"PARAM1", L"PARAM2", L"PARAM3",
                                         L"PARAM4", L"PARAM5", L"PARAM6", L"PARAM7", L"PARAM8", L"QRLEVEL"};
const Values kValues = {L"Data ﾃﾞｰﾀ 123", {10, 2, 3, 11, 22, 33, 44, 55, 66, 77, 88, 2}, L"PC12345"};

void SetAll(IDispatch* d, const Values& values) {
  Variant text(values.text);
  ASSERT_EQ(S_OK, PutProperty(d, L"Text", text));
  for (int i = 0; i < 12; ++i) {
    Variant v(values.numbers[i]);
    ASSERT_EQ(S_OK, PutProperty(d, kNumberNames[i], v));
  }
  Variant post(values.postid);
  ASSERT_EQ(S_OK, PutProperty(d, L"POSTID", post));
}

void ExpectAll(IDispatch* d, const Values& values) {
  EXPECT_EQ(values.text, GetString(d, L"Text"));
  for (int i = 0; i < 12; ++i) EXPECT_EQ(values.numbers[i], GetLong(d, kNumberNames[i])) << i;
  EXPECT_EQ(values.postid, GetString(d, L"POSTID"));
}

TEST_F(Control, StreamHoldsTheVersionThenEachPropertyInExchangeOrder) {
  SetAll(control_.get(), kValues);
  Ptr<IPersistStreamInit> persist;
  ASSERT_EQ(S_OK, control_->QueryInterface(IID_IPersistStreamInit, persist.put_void()));
  Ptr<IStream> stream;
  ASSERT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, stream.put()));
  ASSERT_EQ(S_OK, persist->Save(stream.get(), TRUE));
  EXPECT_FALSE(Dirty(control_.get()));

  HGLOBAL memory;
  ASSERT_EQ(S_OK, GetHGlobalFromStream(stream.get(), &memory));
  LARGE_INTEGER zero = {};
  ULARGE_INTEGER size;
  stream->Seek(zero, STREAM_SEEK_CUR, &size);
  const BYTE* p = static_cast<const BYTE*>(GlobalLock(memory));
  std::vector<BYTE> bytes(p, p + size.QuadPart);
  GlobalUnlock(memory);

  std::vector<BYTE> expected;
  auto put = [&](long v, int n) {
    for (int i = 0; i < n; ++i) expected.push_back(static_cast<BYTE>(static_cast<unsigned long>(v) >> (8 * i)));
  };
  put(0x00010000, 4);  // version 1.0
  SIZEL extent;
  Ptr<IOleObject> object;
  ASSERT_EQ(S_OK, control_->QueryInterface(IID_IOleObject, object.put_void()));
  object->GetExtent(DVASPECT_CONTENT, &extent);
  put(extent.cx, 4);
  put(extent.cy, 4);
  const char text[] = "Data \xC3\xDE\xB0\xC0 123";  // the text in code page 932
  expected.push_back(static_cast<BYTE>(std::strlen(text)));
  expected.insert(expected.end(), text, text + std::strlen(text));
  for (int i = 0; i < 3; ++i) put(kValues.numbers[i], 2);
  for (int i = 3; i < 11; ++i) put(kValues.numbers[i], 4);
  put(kValues.numbers[11], 2);
  expected.push_back(7);
  for (const char* c = "PC12345"; *c; ++c) expected.push_back(static_cast<BYTE>(*c));
  EXPECT_EQ(expected, bytes);

  Ptr<IDispatch> loaded;
  ASSERT_EQ(S_OK, CreateControl(loaded.put()));
  Ptr<IPersistStreamInit> loader;
  ASSERT_EQ(S_OK, loaded->QueryInterface(IID_IPersistStreamInit, loader.put_void()));
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  ASSERT_EQ(S_OK, loader->Load(stream.get()));
  ExpectAll(loaded.get(), kValues);
  EXPECT_FALSE(Dirty(loaded.get()));

  // A stream cut short does not load as if it were whole.
  Ptr<IStream> shortStream;
  ASSERT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, shortStream.put()));
  shortStream->Write(bytes.data(), static_cast<ULONG>(bytes.size() - 3), nullptr);
  shortStream->Seek(zero, STREAM_SEEK_SET, nullptr);
  EXPECT_NE(S_OK, loader->Load(shortStream.get()));
}

TEST_F(Control, PropertyBagAndStorageRoundTripEveryProperty) {
  SetAll(control_.get(), kValues);
  Ptr<IPersistPropertyBag> persist;
  ASSERT_EQ(S_OK, control_->QueryInterface(IID_IPersistPropertyBag, persist.put_void()));
  MemoryPropertyBag bag;
  ASSERT_EQ(S_OK, persist->Save(&bag, TRUE, TRUE));
  ASSERT_EQ(1u, bag.values.count(L"BARTYPE"));
  EXPECT_EQ(VT_I2, bag.values[L"BARTYPE"].vt);
  EXPECT_EQ(VT_I4, bag.values[L"PARAM8"].vt);
  EXPECT_EQ(VT_BSTR, bag.values[L"Text"].vt);

  Ptr<IDispatch> loaded;
  ASSERT_EQ(S_OK, CreateControl(loaded.put()));
  Ptr<IPersistPropertyBag> loader;
  ASSERT_EQ(S_OK, loaded->QueryInterface(IID_IPersistPropertyBag, loader.put_void()));
  ASSERT_EQ(S_OK, loader->Load(&bag, nullptr));
  ExpectAll(loaded.get(), kValues);

  // Storage: the stream form in a "Contents" stream.
  Ptr<IStorage> storage;
  ASSERT_EQ(S_OK, StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE,
                                   0, storage.put()));
  Ptr<IPersistStorage> storer;
  ASSERT_EQ(S_OK, control_->QueryInterface(IID_IPersistStorage, storer.put_void()));
  ASSERT_EQ(S_OK, storer->Save(storage.get(), FALSE));
  Ptr<IDispatch> fromStorage;
  ASSERT_EQ(S_OK, CreateControl(fromStorage.put()));
  Ptr<IPersistStorage> storageLoader;
  ASSERT_EQ(S_OK, fromStorage->QueryInterface(IID_IPersistStorage, storageLoader.put_void()));
  ASSERT_EQ(S_OK, storageLoader->Load(storage.get()));
  ExpectAll(fromStorage.get(), kValues);
}

// A property bag that records the bytes of every VARIANT that Read is handed.
class RecordingBag : public MemoryPropertyBag {
 public:
  struct Handed {
    std::wstring name;
    VARTYPE vt;
    std::vector<BYTE> rest;  // every byte after the type
  };
  std::vector<Handed> handed;

  STDMETHODIMP Read(LPCOLESTR name, VARIANT* value, IErrorLog* log) override {
    const BYTE* bytes = reinterpret_cast<const BYTE*>(value);
    handed.push_back({name, value->vt, std::vector<BYTE>(bytes + sizeof(VARTYPE), bytes + sizeof(VARIANT))});
    // Clean what was handed, so that a fault shows as a failed check, not as a free of garbage.
    VARTYPE vt = value->vt;
    std::memset(value, 0, sizeof *value);
    value->vt = vt;
    return MemoryPropertyBag::Read(name, value, log);
  }
};

// VariantInit as documented: it sets the type and leaves the rest as it was (here a pattern).
void WINAPI VariantInitTypeOnly(VARIANTARG* v) {
  std::memset(v, 0xA5, sizeof *v);
  v->vt = VT_EMPTY;
}

TEST_F(Control, EveryVariantHandedOutIsFullyInitialised) {
  ImportHook hook(GetModuleHandleW(OcxPath().c_str()), "oleaut32.dll", "VariantInit",
                  reinterpret_cast<void*>(&VariantInitTypeOnly));
  ASSERT_TRUE(hook.installed());
  const std::vector<BYTE> zeros(sizeof(VARIANT) - sizeof(VARTYPE), 0);

  // A bag with only some of the properties, as an HTML <OBJECT> without Text or POSTID gives.
  RecordingBag bag;
  Variant type(static_cast<short>(3));
  bag.Write(L"BARTYPE", &type);
  Ptr<IPersistPropertyBag> loader;
  ASSERT_EQ(S_OK, control_->QueryInterface(IID_IPersistPropertyBag, loader.put_void()));
  ASSERT_EQ(S_OK, loader->Load(&bag, nullptr));
  EXPECT_EQ(3, GetLong(control_.get(), L"BARTYPE"));
  EXPECT_EQ(L"", GetString(control_.get(), L"POSTID"));
  bool askedText = false, askedPost = false;
  for (const RecordingBag::Handed& h : bag.handed) {
    EXPECT_EQ(zeros, h.rest) << std::string(h.name.begin(), h.name.end());
    askedText |= h.name == L"Text" && h.vt == VT_BSTR;
    askedPost |= h.name == L"POSTID" && h.vt == VT_BSTR;
  }
  EXPECT_TRUE(askedText);
  EXPECT_TRUE(askedPost);

  // Property reads: nothing of the caller's VARIANT is left beside the value.
  struct Case { const wchar_t* name; VARTYPE vt; size_t valueBytes; };
  for (const Case& c : {Case{L"BARTYPE", VT_I2, 2}, Case{L"PARAM1", VT_I4, 4}, Case{L"Text", VT_BSTR, 4}}) {
    VARIANT result;
    std::memset(&result, 0xA5, sizeof result);
    result.vt = VT_EMPTY;
    ASSERT_EQ(S_OK, GetProperty(control_.get(), c.name, &result));
    EXPECT_EQ(c.vt, result.vt);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&result);
    std::vector<BYTE> reserved(bytes + 2, bytes + 8), beyond(bytes + 8 + c.valueBytes, bytes + sizeof result);
    EXPECT_EQ(std::vector<BYTE>(6, 0), reserved) << std::string(c.name, c.name + wcslen(c.name));
    EXPECT_EQ(std::vector<BYTE>(beyond.size(), 0), beyond) << std::string(c.name, c.name + wcslen(c.name));
    VariantClear(&result);
  }
}

// The stream form of a control holding other values and another extent.
std::vector<BYTE> OtherControlStream() {
  Ptr<IDispatch> other;
  EXPECT_EQ(S_OK, CreateControl(other.put()));
  const Values otherValues = {L"other", {1, 1, 1, 9, 9, 9, 9, 9, 9, 9, 9, 1}, L"X9"};
  SetAll(other.get(), otherValues);
  Ptr<IOleObject> object;
  EXPECT_EQ(S_OK, other->QueryInterface(IID_IOleObject, object.put_void()));
  SIZEL extent = {7000, 4000};
  EXPECT_EQ(S_OK, object->SetExtent(DVASPECT_CONTENT, &extent));
  Ptr<IPersistStreamInit> persist;
  EXPECT_EQ(S_OK, other->QueryInterface(IID_IPersistStreamInit, persist.put_void()));
  Ptr<IStream> stream;
  EXPECT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, stream.put()));
  EXPECT_EQ(S_OK, persist->Save(stream.get(), TRUE));
  STATSTG st;
  stream->Stat(&st, STATFLAG_NONAME);
  std::vector<BYTE> bytes(static_cast<size_t>(st.cbSize.QuadPart));
  LARGE_INTEGER zero = {};
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
  return bytes;
}

TEST_F(Control, FailedLoadLeavesTheControlAsItWas) {
  const std::vector<BYTE> whole = OtherControlStream();
  SetAll(control_.get(), kValues);
  Ptr<IOleObject> object;
  ASSERT_EQ(S_OK, control_->QueryInterface(IID_IOleObject, object.put_void()));
  SIZEL extent = {5000, 3000};
  ASSERT_EQ(S_OK, object->SetExtent(DVASPECT_CONTENT, &extent));
  Ptr<IPersistStreamInit> persist;
  ASSERT_EQ(S_OK, control_->QueryInterface(IID_IPersistStreamInit, persist.put_void()));
  Ptr<IPersistStorage> storagePersist;
  ASSERT_EQ(S_OK, control_->QueryInterface(IID_IPersistStorage, storagePersist.put_void()));

  // Cut after the version, inside the extent, after the text, among the numbers, one byte short.
  for (size_t cut : {size_t(4), size_t(9), size_t(18), size_t(30), whole.size() - 1}) {
    for (bool dirty : {true, false}) {
      if (!dirty) {
        Ptr<IStream> scratch;
        ASSERT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, scratch.put()));
        ASSERT_EQ(S_OK, persist->Save(scratch.get(), TRUE));
      }
      ASSERT_EQ(dirty, Dirty(control_.get()));
      Ptr<IStream> stream;
      ASSERT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, stream.put()));
      stream->Write(whole.data(), static_cast<ULONG>(cut), nullptr);
      LARGE_INTEGER zero = {};
      stream->Seek(zero, STREAM_SEEK_SET, nullptr);
      EXPECT_NE(S_OK, persist->Load(stream.get())) << cut;

      // The same bytes as the "Contents" stream of a storage.
      Ptr<IStorage> storage;
      ASSERT_EQ(S_OK, StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE |
                                                    STGM_DELETEONRELEASE, 0, storage.put()));
      Ptr<IStream> contents;
      ASSERT_EQ(S_OK, storage->CreateStream(L"Contents", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                            contents.put()));
      contents->Write(whole.data(), static_cast<ULONG>(cut), nullptr);
      contents.reset();
      EXPECT_NE(S_OK, storagePersist->Load(storage.get())) << cut;

      ExpectAll(control_.get(), kValues);
      SIZEL now = {};
      object->GetExtent(DVASPECT_CONTENT, &now);
      EXPECT_EQ(5000, now.cx) << cut;
      EXPECT_EQ(3000, now.cy) << cut;
      EXPECT_EQ(dirty, Dirty(control_.get())) << cut;
      if (!dirty) {
        ASSERT_EQ(S_OK, PutProperty(control_.get(), L"Text", Variant(kValues.text)));  // dirty again
      }
    }
  }
}

TEST_F(Control, LoadedStateIsTakenAsStoredExceptWhatCannotBeDrawn) {
  MemoryPropertyBag bag;
  Variant upcA(static_cast<short>(12));
  bag.Write(L"BARTYPE", &upcA);
  Variant longPost(L"ABCDEFGHIJKLMNOPQR");
  bag.Write(L"POSTID", &longPost);
  Ptr<IPersistPropertyBag> loader;
  ASSERT_EQ(S_OK, control_->QueryInterface(IID_IPersistPropertyBag, loader.put_void()));
  ASSERT_EQ(S_OK, loader->Load(&bag, nullptr));
  EXPECT_EQ(12, GetLong(control_.get(), L"BARTYPE"));  // stored UPC-A is not clamped
  EXPECT_EQ(L"ABCDEFGHIJKLMNO", GetString(control_.get(), L"POSTID"));
  // Whatever the bag lacks takes its default.
  EXPECT_EQ(1, GetLong(control_.get(), L"PARAM5"));
  EXPECT_EQ(L"", GetString(control_.get(), L"Text"));
}

}  // namespace
