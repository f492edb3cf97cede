// The root of the framework's class tree: run-time class records and CObject.
#pragma once
#include <windows.h>

class CArchive;
class CObject;

// Describes one class at run time: its name, its size, its schema number, how to make one,
// and the class it derives from.
struct CRuntimeClass {
  const char* m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;
  CObject* (*m_pfnCreateObject)();
  const CRuntimeClass* m_pBaseClass;

  // NULL when the class cannot be made by name (no creation function) or memory runs out.
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

class CObject {
 public:
  static const CRuntimeClass classCObject;

  virtual const CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject();
  // Reads or writes nothing; classes with persistent state override it.
  virtual void Serialize(CArchive& ar);

  BOOL IsKindOf(const CRuntimeClass* pClass) const;

 protected:
  CObject() = default;

 private:
  // Objects are not copied through their base (each class decides for itself).
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
};
