/*
 * Keeps one resource module for the process; while it is NULL, the program's own module serves.
 */
#include "instance.h"

namespace {
HINSTANCE g_resourceHandle = nullptr;
}

HINSTANCE AfxGetResourceHandle() {
  return g_resourceHandle ? g_resourceHandle : GetModuleHandleA(nullptr);
}

void AfxSetResourceHandle(HINSTANCE hInstance) { g_resourceHandle = hInstance; }
