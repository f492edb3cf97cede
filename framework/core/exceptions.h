// The framework's own exception classes. They signal only the framework's failures (out of
// memory); the framework catches them at its boundaries so that none crosses into Windows.
// They are thrown by pointer and caught as CException*; the catcher calls Delete().
#pragma once
#include "object.h"

class CException : public CObject {
 public:
  explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
  ~CException() override;
  // Frees the exception unless it is a shared static one.
  void Delete();

 private:
  BOOL m_bAutoDelete;
};

class CMemoryException : public CException {
 public:
  explicit CMemoryException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
  ~CMemoryException() override;
};

// Throws the one static CMemoryException: nothing is allocated when memory has run out.
[[noreturn]] void AfxThrowMemoryException();
