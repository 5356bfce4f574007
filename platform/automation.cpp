/*
 * Drives IDispatch objects by member name: InvokeByName resolves the name and calls it. The
 * helpers wrap it for property puts and for reading objects, numbers and strings, turning a
 * failure into an empty object, 0 or empty text. Argument builders make plain VARIANTs, and
 * StringOf converts a result to text.
 */
#include "platform/automation.h"

#include <algorithm>
#include <vector>

HRESULT InvokeByName(IDispatch* object, const wchar_t* member, WORD kind,
                     std::initializer_list<VARIANT> arguments, VARIANT* result) {
    if (!object)
        return E_POINTER;
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR name = const_cast<LPOLESTR>(member);
    HRESULT hr = object->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr))
        return hr;
    // IDispatch takes its arguments last-first.
    std::vector<VARIANT> reversed(arguments.begin(), arguments.end());
    // Reversed so callers can list arguments in their natural order; for (a, b), rgvarg holds b
    // then a.
    std::reverse(reversed.begin(), reversed.end());
    DISPPARAMS parameters = {};
    parameters.rgvarg = reversed.data();
    parameters.cArgs = static_cast<UINT>(reversed.size());
    DISPID putId = DISPID_PROPERTYPUT;
    // A property put must name its value argument DISPID_PROPERTYPUT, or Invoke rejects the call.
    if (kind == DISPATCH_PROPERTYPUT) {
        parameters.rgdispidNamedArgs = &putId;
        parameters.cNamedArgs = 1;
    }
    return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters, result, nullptr,
                          nullptr);
}

HRESULT PutProperty(IDispatch* object, const wchar_t* member, const VARIANT& value) {
    return InvokeByName(object, member, DISPATCH_PROPERTYPUT, {value}, nullptr);
}

ComPtr<IDispatch> GetObjectProperty(IDispatch* object, const wchar_t* member,
                                    std::initializer_list<VARIANT> arguments) {
    UniqueVariant value;
    ComPtr<IDispatch> found;
    // Asks for property-get and method call together, so members that are methods taking arguments
    // work too.
    if (FAILED(InvokeByName(object, member, DISPATCH_PROPERTYGET | DISPATCH_METHOD, arguments,
                            value.put())))
        return found;
    const VARIANT* v = value.get();
    if (v->vt == VT_DISPATCH && v->pdispVal) {
        // AddRef gives `found` a reference of its own, apart from the one the variant holds.
        v->pdispVal->AddRef();
        found = ComPtr<IDispatch>(v->pdispVal);
    }
    return found;
}

double GetNumberProperty(IDispatch* object, const wchar_t* member) {
    UniqueVariant value;
    if (FAILED(InvokeByName(object, member, DISPATCH_PROPERTYGET, {}, value.put())))
        return 0;
    UniqueVariant number;
    // Converts whatever type came back, such as an integer, to a double; a failed read and a real
    // 0 look the same to the caller.
    if (FAILED(VariantChangeType(number.get(), value.get(), 0, VT_R8)))
        return 0;
    return number.get()->dblVal;
}

std::wstring GetStringProperty(IDispatch* object, const wchar_t* member,
                               std::initializer_list<VARIANT> arguments) {
    UniqueVariant value;
    if (FAILED(InvokeByName(object, member, DISPATCH_PROPERTYGET | DISPATCH_METHOD, arguments,
                            value.put())))
        return {};
    return StringOf(*value.get());
}

VARIANT BoolArgument(bool value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

VARIANT DoubleArgument(double value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_R8;
    v.dblVal = value;
    return v;
}

VARIANT IntArgument(int value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

UniqueVariant StringVariant(const std::wstring& text) {
    UniqueVariant v;
    v.get()->vt = VT_BSTR;
    // The explicit length keeps any embedded null characters in the copy.
    v.get()->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return v;
}

std::wstring StringOf(const VARIANT& value) {
    if (value.vt == VT_BSTR)
        return value.bstrVal ? std::wstring(value.bstrVal, SysStringLen(value.bstrVal))
                             : std::wstring();
    UniqueVariant text;
    // Other types go through VariantChangeType, e.g. a VT_I4 of 42 becomes "42".
    if (value.vt == VT_EMPTY || value.vt == VT_NULL ||
        FAILED(VariantChangeType(text.get(), const_cast<VARIANT*>(&value), 0, VT_BSTR)) ||
        !text.get()->bstrVal)
        return {};
    return std::wstring(text.get()->bstrVal, SysStringLen(text.get()->bstrVal));
}
