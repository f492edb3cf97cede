#include "controlbar.h"

CControlBar::CControlBar() = default;
CControlBar::~CControlBar() = default;
