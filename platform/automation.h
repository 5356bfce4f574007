#pragma once
// Late-bound use of automation (IDispatch) objects by member name, the way script
// components expect to be driven. Arguments are borrowed for the call; results
// land in an owner type.
#include <windows.h>
#include <oleauto.h>

#include <initializer_list>
#include <string>

#include "platform/handles.h"

// Looks `member` up with GetIDsOfNames and invokes it as `kind` (DISPATCH_METHOD,
// DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT) with the arguments in their
// natural order. `result` may be null.
HRESULT InvokeByName(IDispatch* object, const wchar_t* member, WORD kind,
                     std::initializer_list<VARIANT> arguments, VARIANT* result);

// The common shapes of those calls; failures give the empty object, 0 or "".
HRESULT PutProperty(IDispatch* object, const wchar_t* member, const VARIANT& value);
ComPtr<IDispatch> GetObjectProperty(IDispatch* object, const wchar_t* member,
                                    std::initializer_list<VARIANT> arguments = {});
double GetNumberProperty(IDispatch* object, const wchar_t* member);
std::wstring GetStringProperty(IDispatch* object, const wchar_t* member,
                               std::initializer_list<VARIANT> arguments = {});

// Plain argument values (no owned memory) and an owned string value.
VARIANT BoolArgument(bool value);
VARIANT DoubleArgument(double value);
VARIANT IntArgument(int value);
UniqueVariant StringVariant(const std::wstring& text);

// The value as text (empty for Empty, Null or anything that does not convert).
std::wstring StringOf(const VARIANT& value);
