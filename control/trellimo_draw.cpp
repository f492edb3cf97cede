// CTrellimoCtrl::OnDraw: the symbol at its true printed size from the top-left of the bounds.
#include "trellimo_ctrl.h"

#include <cstdlib>
#include <cstring>

void CTrellimoCtrl::OnDraw(CDC* pdc, const RECT& rcBounds, const RECT&) {
  m_symbol.m_pDC = pdc;
  m_symbol.m_strData = InternalGetText();
  m_symbol.m_nType = BARTYPE;
  SymbolSettings& settings = m_symbol.m_settings;
  settings.PARAM1 = PARAM1;
  settings.PARAM2 = PARAM2;
  settings.PARAM3 = PARAM3;
  settings.PARAM4 = PARAM4;
  settings.PARAM5 = PARAM5;
  settings.PARAM6 = PARAM6;
  settings.PARAM7 = PARAM7;
  settings.PARAM8 = PARAM8;
  settings.RESOLUTION = RESOLUTION;
  settings.ROTATION = ROTATION;
  settings.QRLEVEL = QRLEVEL;
  std::memset(settings.POSTID, 0, sizeof settings.POSTID);
  std::strncpy(settings.POSTID, POSTID, sizeof settings.POSTID - 1);

  m_symbol.Measure();
  const int w = m_symbol.m_cxDisplay;
  const int h = m_symbol.m_cyDisplay;
  RECT r = {rcBounds.left, rcBounds.top, rcBounds.left + w, rcBounds.top + h};

  if (RESOLUTION != 0) {
    // The event carries the edges the symbol needs: bottom first, then right.
    if (r.bottom > rcBounds.bottom || r.right > rcBounds.right) {
      FireSizeError(m_symbol.m_strData, r.bottom, r.right);
      return;
    }
    m_symbol.Render(&r);
    return;
  }

  m_symbol.Render(&r);
  POINT size[2] = {{0, 0}, {w, h}};
  LPtoDP(pdc->m_hAttribDC ? pdc->m_hAttribDC : pdc->m_hDC, size, 2);
  if (rcBounds.bottom - rcBounds.top != h || rcBounds.right - rcBounds.left != w)
    SetControlSize(std::abs(size[1].x - size[0].x), std::abs(size[1].y - size[0].y));
}
