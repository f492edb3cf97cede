#include "child_frame.h"

const CRuntimeClass CChildFrame::classCChildFrame = {"CChildFrame", sizeof(CChildFrame), 0xFFFF,
                                                     &CChildFrame::CreateObject, &CMDIChildWnd::classCMDIChildWnd};
CObject* CChildFrame::CreateObject() { return new CChildFrame; }
const CRuntimeClass* CChildFrame::GetRuntimeClass() const { return &classCChildFrame; }

namespace {
const MessageMapEntry childFrameMessages[] = {MessageMapEnd()};
}

const MessageMap CChildFrame::messageMap = {&CMDIChildWnd::messageMap, childFrameMessages};
const MessageMap* CChildFrame::GetMessageMap() const { return &messageMap; }

CChildFrame::CChildFrame() = default;
CChildFrame::~CChildFrame() = default;

BOOL CChildFrame::PreCreateWindow(CREATESTRUCTA& cs) { return CMDIChildWnd::PreCreateWindow(cs); }
