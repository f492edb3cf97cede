// Message maps: static tables that bind a window message, a notification code and a control
// (or command) id to a member function of a CCmdTarget-derived class. Each class that handles
// messages defines one table, ended by MessageMapEnd(), and a MessageMap that points at its
// own table and at its base class's map; a lookup walks from the object's class to the root.
#pragma once
#include <windows.h>

class CCmdTarget;
class CCmdUI;
class CDC;
class CWnd;

// How an entry's function is called.
enum AfxSig {
  AfxSigEnd = 0,
  AfxSig_v_v,      // void f(): commands and control notifications (WM_COMMAND)
  AfxSig_v_cmdui,  // void f(CCmdUI*): command state updates (CN_UPDATE_COMMAND_UI)
  AfxSig_hbr_ctl,  // HBRUSH f(CDC*, CWnd*, UINT nCtlColor): WM_CTLCOLOR
  AfxSig_l_wl,     // LRESULT f(WPARAM, LPARAM): any message as it arrives
};

// Command routing codes of OnCmdMsg besides the control notification codes.
const int CN_COMMAND = 0;             // a menu, accelerator or button command
const int CN_UPDATE_COMMAND_UI = -1;  // pExtra is the CCmdUI* to update

// The message that CtlColor entries bind; the window layer sends it for every
// WM_CTLCOLORMSGBOX .. WM_CTLCOLORSTATIC with the matching CTLCOLOR_* code.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

typedef void (CCmdTarget::*AFX_PMSG)();

// The entry's function, read through the member that its signature names.
union AfxMessageFn {
  AFX_PMSG pfn_v_v;
  void (CCmdTarget::*pfn_v_cmdui)(CCmdUI*);
  HBRUSH (CCmdTarget::*pfn_hbr_ctl)(CDC*, CWnd*, UINT);
  LRESULT (CCmdTarget::*pfn_l_wl)(WPARAM, LPARAM);
};

struct MessageMapEntry {
  UINT nMessage;  // WM_COMMAND for commands, notifications and command updates
  UINT nCode;     // notification code (CN_COMMAND, CBN_SELCHANGE ..., CN_UPDATE_COMMAND_UI)
  UINT nID;       // first control or command id (0 for window messages)
  UINT nLastID;   // last id of the range (nID for a single id)
  AfxSig nSig;
  AfxMessageFn fn;
};

struct MessageMap {
  const MessageMap* pBaseMap;  // NULL at the root
  const MessageMapEntry* lpEntries;
};

template <class T>
MessageMapEntry OnNotifyEntry(UINT code, UINT id, void (T::*pfn)()) {
  MessageMapEntry e = {WM_COMMAND, code, id, id, AfxSig_v_v, {}};
  e.fn.pfn_v_v = static_cast<AFX_PMSG>(pfn);
  return e;
}
template <class T>
MessageMapEntry OnCommandEntry(UINT id, void (T::*pfn)()) {
  return OnNotifyEntry(static_cast<UINT>(CN_COMMAND), id, pfn);
}
template <class T>
MessageMapEntry OnCommandRangeEntry(UINT firstId, UINT lastId, void (T::*pfn)()) {
  MessageMapEntry e = OnNotifyEntry(static_cast<UINT>(CN_COMMAND), firstId, pfn);
  e.nLastID = lastId;
  return e;
}
template <class T>
MessageMapEntry OnUpdateCommandUIEntry(UINT id, void (T::*pfn)(CCmdUI*)) {
  MessageMapEntry e = {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), id, id, AfxSig_v_cmdui, {}};
  e.fn.pfn_v_cmdui = static_cast<void (CCmdTarget::*)(CCmdUI*)>(pfn);
  return e;
}
template <class T>
MessageMapEntry OnCtlColorEntry(HBRUSH (T::*pfn)(CDC*, CWnd*, UINT)) {
  MessageMapEntry e = {WM_CTLCOLOR, 0, 0, 0, AfxSig_hbr_ctl, {}};
  e.fn.pfn_hbr_ctl = static_cast<HBRUSH (CCmdTarget::*)(CDC*, CWnd*, UINT)>(pfn);
  return e;
}
template <class T>
MessageMapEntry OnMessageEntry(UINT message, LRESULT (T::*pfn)(WPARAM, LPARAM)) {
  MessageMapEntry e = {message, 0, 0, 0, AfxSig_l_wl, {}};
  e.fn.pfn_l_wl = static_cast<LRESULT (CCmdTarget::*)(WPARAM, LPARAM)>(pfn);
  return e;
}
inline MessageMapEntry MessageMapEnd() { return {0, 0, 0, 0, AfxSigEnd, {}}; }

// The first entry of the map chain (from pMap to the root) for this message, code and id.
const MessageMapEntry* AfxFindMessageEntry(const MessageMap* pMap, UINT nMessage, UINT nCode, UINT nID);
