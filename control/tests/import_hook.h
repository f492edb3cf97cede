// Replaces one function that a loaded module imports, for the life of the object: lets a test
// give the module a system function that behaves exactly as documented, where Wine's does more.
#pragma once
#include <windows.h>

class ImportHook {
 public:
  // Patches the module's import slot of dll!function (matched by name or by address).
  ImportHook(HMODULE module, const char* dll, const char* function, void* replacement);
  ~ImportHook();
  ImportHook(const ImportHook&) = delete;
  ImportHook& operator=(const ImportHook&) = delete;
  bool installed() const { return slot_ != nullptr; }

 private:
  void** slot_ = nullptr;
  void* original_ = nullptr;
};
