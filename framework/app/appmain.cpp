// The entry point of a program built on the framework: everything runs through its one
// CWinApp object.
#include "oleinit.h"
#include "winapp.h"

extern "C" int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
  int result = AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
  AfxOleTerm();
  return result;
}
