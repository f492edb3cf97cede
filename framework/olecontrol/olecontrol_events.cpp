// COleControl's connection points: the event interface of the event map, and
// IPropertyNotifySink for bound properties.
#include <cstdarg>
#include <new>
#include <vector>

#include "olecontrol.h"
#include "oleenum.h"
#include "olestring.h"
#include "olevariant.h"

STDMETHODIMP COleControl::EnumConnectionPoints(IEnumConnectionPoints** ppEnum) {
  try {
    std::vector<IConnectionPoint*> points;
    // The event point is listed only if InitializeIIDs supplied an event IID.
    if (m_piidEvents) points.push_back(&m_eventPoint);
    points.push_back(&m_propNotifyPoint);
    return CEnumConnectionPoints::Create(points, ppEnum);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

STDMETHODIMP COleControl::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) {
  if (!ppCP) return E_POINTER;
  *ppCP = nullptr;
  // The pointer test matters: without events the point carries IID_NULL, which must not be offered
  // as a connection.
  if (m_piidEvents && IsEqualIID(riid, *m_piidEvents))
    *ppCP = &m_eventPoint;
  else if (IsEqualIID(riid, IID_IPropertyNotifySink))
    *ppCP = &m_propNotifyPoint;
  else
    return CONNECT_E_NOCONNECTION;
  (*ppCP)->AddRef();
  return S_OK;
}

// The event map says how to read the variable arguments, so a caller must pass exactly the listed
// types. Unknown IDs and events raised while frozen are dropped, not queued.
void COleControl::FireEvent(DISPID dispid, ...) {
  const EventEntry* event = nullptr;
  for (const EventEntry* e = GetEventMap(); e && e->name; ++e)
    if (e->dispid == dispid) event = e;
  if (!event || m_nFreezeEvents > 0) return;

  // Arguments go into DISPPARAMS last first.
  std::vector<VARIANT> args;
  try {
    size_t count = 0;
    for (const VARTYPE* type = event->params; type && *type != VT_EMPTY; ++type) ++count;
    args.reserve(count);  // so that no insert below can fail with a string in hand
    va_list list;
    va_start(list, dispid);
    for (const VARTYPE* type = event->params; type && *type != VT_EMPTY; ++type) {
      VARIANT v;
      ZeroVariant(&v);
      v.vt = *type;
      switch (*type) {
        case VT_BSTR: v.bstrVal = AfxBstrFromAnsi(va_arg(list, const char*)); break;
        case VT_I4: v.lVal = va_arg(list, long); break;
        // A short passed through the ellipsis is promoted to int, so it is read as int and
        // narrowed.
        case VT_I2: v.iVal = static_cast<short>(va_arg(list, int)); break;
        default: v.vt = VT_EMPTY; break;
      }
      // Inserting at the front reverses the order: for an event (a, b), args[0] is b and args[1]
      // is a.
      args.insert(args.begin(), v);
    }
    va_end(list);
  } catch (const std::bad_alloc&) {
    for (VARIANT& v : args) VariantClear(&v);
    return;
  }

  DISPPARAMS params = {args.empty() ? nullptr : args.data(), nullptr, static_cast<UINT>(args.size()), 0};
  // Keep ourselves alive: a sink may release the control while handling the event.
  AddRef();
  // All sinks receive the same arguments, which stay owned here. A sink's result code is ignored,
  // so one failure does not keep the event from the others.
  for (IUnknown* sink : m_eventPoint.GetConnections()) {
    VARIANT result;
    ZeroVariant(&result);
    static_cast<IDispatch*>(sink)->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result,
                                          nullptr, nullptr);
    VariantClear(&result);
    sink->Release();
  }
  // This may delete the control, so only locals are used after it.
  Release();
  for (VARIANT& v : args) VariantClear(&v);
}
