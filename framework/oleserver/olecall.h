// Helpers of the server document's COM methods: no exception leaves a method, and the
// container's interfaces are let go exactly once.
#pragma once
#include <windows.h>
#include <ole2.h>

#include <new>

#include "exceptions.h"

// Runs a COM method's work so that no exception leaves it.
template <class F>
HRESULT AfxGuardedCall(F work) {
  try {
    return work();
  } catch (CException* e) {
    const HRESULT hr = dynamic_cast<CMemoryException*>(e) ? E_OUTOFMEMORY : E_UNEXPECTED;
    e->Delete();
    return hr;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

// Clears the pointer before the release, which may call back into the caller.
template <class T>
void AfxReleaseAndClear(T*& p) {
  if (p) {
    T* q = p;
    p = nullptr;
    q->Release();
  }
}
