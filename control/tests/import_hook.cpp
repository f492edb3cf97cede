#include "import_hook.h"

namespace {

void** FindSlot(HMODULE module, const char* dll, const char* function) {
  HMODULE target = GetModuleHandleA(dll);
  void* address = target ? reinterpret_cast<void*>(GetProcAddress(target, function)) : nullptr;
  auto* base = reinterpret_cast<BYTE*>(module);
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!dir.VirtualAddress) return nullptr;
  for (auto* imp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); imp->Name; ++imp) {
    if (lstrcmpiA(reinterpret_cast<const char*>(base + imp->Name), dll) != 0) continue;
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->FirstThunk);
    auto* names = imp->OriginalFirstThunk ? reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->OriginalFirstThunk)
                                          : nullptr;
    for (size_t i = 0; slots[i].u1.Function; ++i) {
      bool byName = names && !IMAGE_SNAP_BY_ORDINAL(names[i].u1.Ordinal) &&
                    lstrcmpA(reinterpret_cast<const char*>(
                                 reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names[i].u1.AddressOfData)->Name),
                             function) == 0;
      if (byName || (address && reinterpret_cast<void*>(slots[i].u1.Function) == address))
        return reinterpret_cast<void**>(&slots[i].u1.Function);
    }
  }
  return nullptr;
}

void Write(void** slot, void* value) {
  DWORD old = 0;
  VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old);
  *slot = value;
  VirtualProtect(slot, sizeof *slot, old, &old);
}

}  // namespace

ImportHook::ImportHook(HMODULE module, const char* dll, const char* function, void* replacement) {
  if (!module) return;
  slot_ = FindSlot(module, dll, function);
  if (!slot_) return;
  original_ = *slot_;
  Write(slot_, replacement);
}

ImportHook::~ImportHook() {
  if (slot_) Write(slot_, original_);
}
