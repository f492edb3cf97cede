/*
 * Frees heap exceptions on Delete; the shared out-of-memory object is made with FALSE and stays.
 */
#include "exceptions.h"

CException::~CException() = default;

void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

CMemoryException::~CMemoryException() = default;

void AfxThrowMemoryException() {
  static CMemoryException outOfMemory(FALSE);
  throw static_cast<CException*>(&outOfMemory);
}
