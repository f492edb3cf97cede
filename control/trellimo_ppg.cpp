// CTrellimoPropPage: creation, class factory, message map, property exchange and opening.
#include "trellimo_ppg.h"

#include <new>

#include "controls.h"
#include "quovet_ids.h"
#include "resource.h"

namespace {

const char kProgID[] = "TRELLIMO.TrellimoPropPage.1";

// The page's type list, in code order: no UPC-A and UPC-E, which the control only draws when
// stored state asks for them.
const char* const kTypeNames[] = {"NW-7",   "Code39", "ITF", "JAN-13",    "JAN-8",      "Code93",
                                  "Code128", "EAN-128", "PDF417", "QR", "MAXI Code", "Data Matrix"};
const int kTypeNameCount = sizeof kTypeNames / sizeof kTypeNames[0];
const int kQrType = 9;

const int kMaxDataChars = 2048;
const int kMaxPostalChars = 9;

using Page = CTrellimoPropPage;
const MessageMapEntry kPageMessages[] = {
    OnNotifyEntry(CBN_SELCHANGE, IDC_PPG_TYPE, &Page::OnSelchangeBarcodeType),
    OnNotifyEntry(CBN_SELCHANGE, IDC_PPG_OPTION, &Page::OnSelchangeOption),
    OnNotifyEntry(CBN_SETFOCUS, IDC_PPG_TYPE, &Page::OnSetfocusBarcodeType),
    OnNotifyEntry(CBN_SETFOCUS, IDC_PPG_RESOLUTION, &Page::OnSetfocusResolution),
    OnNotifyEntry(CBN_SETFOCUS, IDC_PPG_ROTATION, &Page::OnSetfocusRotation),
    OnNotifyEntry(CBN_SETFOCUS, IDC_PPG_OPTION, &Page::OnSetfocusOption),
    OnNotifyEntry(CBN_SETFOCUS, IDC_PPG_INPUTMODE, &Page::OnSetfocusInputMode),
    OnNotifyEntry(CBN_SETFOCUS, IDC_PPG_QRLEVEL, &Page::OnSetfocusQrLevel),
    OnNotifyEntry(EN_SETFOCUS, IDC_PPG_DATA, &Page::OnSetfocusData),
    OnNotifyEntry(EN_SETFOCUS, IDC_PPG_PARAM1, &Page::OnSetfocusParam1),
    OnNotifyEntry(EN_SETFOCUS, IDC_PPG_PARAM1 + 2, &Page::OnSetfocusParam2),
    OnNotifyEntry(EN_SETFOCUS, IDC_PPG_PARAM1 + 4, &Page::OnSetfocusParam3),
    OnNotifyEntry(EN_SETFOCUS, IDC_PPG_PARAM1 + 6, &Page::OnSetfocusParam4),
    OnNotifyEntry(EN_SETFOCUS, IDC_PPG_PARAM1 + 8, &Page::OnSetfocusParam5),
    OnNotifyEntry(EN_SETFOCUS, IDC_PPG_PARAM1 + 10, &Page::OnSetfocusParam6),
    OnNotifyEntry(EN_SETFOCUS, IDC_PPG_POSTALCODE, &Page::OnSetfocusPostalCode),
    OnCtlColorEntry(&Page::OnCtlColor),
    OnNotifyEntry(EN_KILLFOCUS, IDC_PPG_DATA, &Page::OnKillfocusData),
    MessageMapEnd(),
};

}  // namespace

const CRuntimeClass CTrellimoPropPage::classCTrellimoPropPage = {
    "CTrellimoPropPage", sizeof(CTrellimoPropPage), 0xFFFF, &CTrellimoPropPage::CreateObject,
    &COlePropertyPage::classCOlePropertyPage};

CObject* CTrellimoPropPage::CreateObject() { return new (std::nothrow) CTrellimoPropPage; }
const CRuntimeClass* CTrellimoPropPage::GetRuntimeClass() const { return &classCTrellimoPropPage; }

COlePropertyPageFactory CTrellimoPropPage::factory(CLSID_TrellimoPropPage, &CTrellimoPropPage::classCTrellimoPropPage,
                                                   FALSE, kProgID, IDS_TRELLIMO_PPG);

const MessageMap CTrellimoPropPage::messageMap = {&CDialog::messageMap, kPageMessages};
const MessageMap* CTrellimoPropPage::GetMessageMap() const { return &messageMap; }

CTrellimoPropPage::CTrellimoPropPage()
    : COlePropertyPage(IDD_PROPPAGE_TRELLIMO, IDS_TRELLIMO_PPG_CAPTION),
      m_nBarcodeType(0),
      m_nRotation(0),
      m_nOption(0),
      m_nInputMode(0),
      m_nParam1(0),
      m_nParam2(0),
      m_nParam3(0),
      m_nParam4(0),
      m_nParam5(0),
      m_nParam6(0),
      m_nResolution(0),
      m_nQrLevel(-1) {}

CTrellimoPropPage::~CTrellimoPropPage() = default;

HRESULT CTrellimoPropPage::GetClassID(LPCLSID pClassID) {
  *pClassID = CLSID_TrellimoPropPage;
  return S_OK;
}

void CTrellimoPropPage::DoDataExchange(CDataExchange* pDX) {
  DDP_CBIndex(pDX, m_nBarcodeType, "BARTYPE");
  DDX_CBIndex(pDX, IDC_PPG_TYPE, m_nBarcodeType);
  DDP_CBIndex(pDX, m_nRotation, "ROTATION");
  DDX_CBIndex(pDX, IDC_PPG_ROTATION, m_nRotation);
  DDP_CBIndex(pDX, m_nOption, "PARAM7");
  DDX_CBIndex(pDX, IDC_PPG_OPTION, m_nOption);
  DDP_CBIndex(pDX, m_nInputMode, "PARAM8");
  DDX_CBIndex(pDX, IDC_PPG_INPUTMODE, m_nInputMode);
  struct Param {
    long* member;
    const char* name;
  };
  const Param params[] = {{&m_nParam1, "PARAM1"}, {&m_nParam2, "PARAM2"}, {&m_nParam3, "PARAM3"},
                          {&m_nParam4, "PARAM4"}, {&m_nParam5, "PARAM5"}, {&m_nParam6, "PARAM6"}};
  for (int i = 0; i < kParamEditRows; ++i) {
    DDP_Text(pDX, *params[i].member, params[i].name);
    DDX_Text(pDX, IDC_PPG_PARAM1 + 2 * i, *params[i].member);
  }
  DDP_CBIndex(pDX, m_nResolution, "RESOLUTION");
  DDX_CBIndex(pDX, IDC_PPG_RESOLUTION, m_nResolution);
  DDP_Text(pDX, m_strBarcodeData, "Text");
  DDX_Text(pDX, IDC_PPG_DATA, m_strBarcodeData);
  DDV_MaxChars(pDX, m_strBarcodeData, kMaxDataChars);
  DDP_CBIndex(pDX, m_nQrLevel, "QRLEVEL");
  DDX_CBIndex(pDX, IDC_PPG_QRLEVEL, m_nQrLevel);
  DDP_Text(pDX, m_strPostalCode, "POSTID");
  DDX_Text(pDX, IDC_PPG_POSTALCODE, m_strPostalCode);
  DDV_MaxChars(pDX, m_strPostalCode, kMaxPostalChars);
  DDP_PostProcessing(pDX);
}

BOOL CTrellimoPropPage::OnInitDialog() {
  COlePropertyPage::OnInitDialog();
  auto* types = GetDlgItemAs<CComboBox>(IDC_PPG_TYPE);
  types->ResetContent();
  m_nCurType = static_cast<short>(m_nBarcodeType);
  int shown = SettingsTypeNameCount(kTypeNames, kTypeNameCount, IsWindowsNT() != FALSE);
  for (int i = 0; i < shown; ++i) types->AddString(kTypeNames[i]);
  // Without MaxiCode and Data Matrix in the list, they show as QR.
  if (shown < kTypeNameCount && m_nCurType >= kQrType) m_nCurType = kQrType;
  types->SetCurSel(m_nCurType);
  RefreshLayout();
  return TRUE;
}

BOOL CTrellimoPropPage::IsWindowsNT() {
  OSVERSIONINFOA info = {};
  info.dwOSVersionInfoSize = sizeof info;
  return GetVersionExA(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}
