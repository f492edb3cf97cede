// The barcode edit of CDRUVDoc: the settings dialog over the document's type, data and
// settings, and what an OK writes back.
#include <cstring>

#include "barcode_settings_dlg.h"
#include "druv_commands.h"
#include "druv_doc.h"

namespace {
const MessageMapEntry druvDocMessages[] = {
    OnCommandEntry(ID_BARCODE_EDIT, &CDRUVDoc::OnBarcodeEdit),
    OnCommandEntry(ID_BARCODE_EDIT_BUTTON, &CDRUVDoc::OnBarcodeEditButton),
    OnCommandEntry(ID_BARCODE_SETTINGS_BUTTON, &CDRUVDoc::OnBarcodeSettingsButton),
    MessageMapEnd(),
};
}  // namespace

const MessageMap CDRUVDoc::messageMap = {&CCmdTarget::messageMap, druvDocMessages};
const MessageMap* CDRUVDoc::GetMessageMap() const { return &messageMap; }

void CDRUVDoc::OnBarcodeEditButton() { OnBarcodeEdit(); }
void CDRUVDoc::OnBarcodeSettingsButton() { OnBarcodeEdit(); }

void CDRUVDoc::OnBarcodeEdit() {
  CBarcodeSettingsDlg dlg(nullptr);
  SymbolSettings& s = m_pSymbol->m_settings;
  dlg.m_nBarcodeType = m_nBarType;
  dlg.m_strBarcodeData = m_strBarData;
  dlg.m_nParam1 = s.PARAM1;
  dlg.m_nParam2 = s.PARAM2;
  dlg.m_nParam3 = s.PARAM3;
  dlg.m_nParam4 = s.PARAM4;
  dlg.m_nParam5 = s.PARAM5;
  dlg.m_nParam6 = s.PARAM6;
  dlg.m_nOption = s.PARAM7;
  dlg.m_nInputMode = s.PARAM8;
  dlg.m_nResolution = s.RESOLUTION;
  dlg.m_nRotation = s.ROTATION;
  dlg.m_nQrLevel = s.QRLEVEL;
  // A loaded block need not hold a terminator: the text ends at the field's end at the latest.
  dlg.m_strPostalCode = CString(s.POSTID, int(strnlen(s.POSTID, sizeof s.POSTID)));
  // A container may close the document while the dialog runs (its IOleObject::Close comes in
  // through the dialog's messages) and let go of it: the edit keeps the object until it is done.
  ExternalAddRef();
  struct Hold {
    CDRUVDoc* doc;
    ~Hold() { doc->ExternalRelease(); }
  } hold{this};
  if (dlg.DoModal() != IDOK) return;

  m_strBarData = dlg.m_strBarcodeData;
  s.PARAM1 = dlg.m_nParam1;
  s.PARAM2 = dlg.m_nParam2;
  s.PARAM3 = dlg.m_nParam3;
  s.PARAM4 = dlg.m_nParam4;
  s.PARAM5 = dlg.m_nParam5;
  s.PARAM6 = dlg.m_nParam6;
  s.PARAM7 = dlg.m_nOption;
  s.PARAM8 = dlg.m_nInputMode;
  s.RESOLUTION = dlg.m_nResolution;
  s.ROTATION = dlg.m_nRotation;
  s.QRLEVEL = dlg.m_nQrLevel;
  // At most 15 characters and the terminator, whatever the dialog let through.
  lstrcpynA(s.POSTID, dlg.m_strPostalCode, sizeof s.POSTID);
  if (dlg.m_nBarcodeType != m_nBarType) {
    m_nBarType = short(dlg.m_nBarcodeType);
    SyncBarcodeType();
  }
  SetModifiedFlag();
  UpdateAllViews(nullptr);
  UpdateAllItems(nullptr, 0, nullptr, DVASPECT_CONTENT);
}
