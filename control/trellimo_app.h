// The module object of Trellimo.ocx.
#pragma once
#include "olemodule.h"

class CTrellimoApp : public COleControlModule {
 public:
  BOOL InitInstance() override;
  int ExitInstance() override;
};

extern CTrellimoApp theApp;

// Type library version of the module.
const WORD _wVerMajor = 1;
const WORD _wVerMinor = 0;
// The locale the type library is built for.
const LCID kTypeLibLocale = 0x0409;
