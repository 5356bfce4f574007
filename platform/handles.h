#pragma once
// One owner type per kind of Win32, GDI and COM handle: move-only, released in the
// destructor. Code elsewhere never pairs Release / CloseHandle / DeleteObject by hand.
#include <windows.h>
#include <oleauto.h>
#include <objbase.h>

#include <utility>

// Owns a value whose release is `Close(value)`; `Empty` marks "owns nothing".
template <typename T, auto Close, T Empty = T{}>
class UniqueResource {
  public:
    UniqueResource() = default;
    explicit UniqueResource(T value) : value_(value) {}
    ~UniqueResource() { reset(); }
    UniqueResource(UniqueResource&& other) noexcept : value_(other.release()) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;

    T get() const { return value_; }
    explicit operator bool() const { return value_ != Empty; }
    T release() { return std::exchange(value_, Empty); }
    void reset(T value = Empty) {
        T old = std::exchange(value_, value);
        if (old != Empty)
            Close(old);
    }
    T* put() {  // for out-parameters: releases what was held first
        reset();
        return &value_;
    }

  private:
    T value_ = Empty;
};

namespace handles_detail {
inline void CloseKernelHandle(HANDLE h) {
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);
}
inline void DeleteGdiObject(HGDIOBJ h) {
    DeleteObject(h);
}
inline void FreeVirtualMemory(void* pages) {
    VirtualFree(pages, 0, MEM_RELEASE);
}
inline void CloseFindHandle(HANDLE h) {
    if (h != INVALID_HANDLE_VALUE)
        FindClose(h);
}
}  // namespace handles_detail

// Kernel handles; INVALID_HANDLE_VALUE (from CreateFile) counts as empty too.
class UniqueHandle : public UniqueResource<HANDLE, handles_detail::CloseKernelHandle> {
  public:
    using UniqueResource::UniqueResource;
    bool valid() const { return get() != nullptr && get() != INVALID_HANDLE_VALUE; }
};

// A FindFirstFile search; INVALID_HANDLE_VALUE (nothing found) counts as empty too.
class UniqueFindHandle : public UniqueResource<HANDLE, handles_detail::CloseFindHandle> {
  public:
    using UniqueResource::UniqueResource;
    bool valid() const { return get() != nullptr && get() != INVALID_HANDLE_VALUE; }
};

using UniqueWindow = UniqueResource<HWND, DestroyWindow>;
using UniqueIcon = UniqueResource<HICON, DestroyIcon>;
using UniqueMenu = UniqueResource<HMENU, DestroyMenu>;
using UniqueMemoryDc = UniqueResource<HDC, DeleteDC>;  // from CreateCompatibleDC
using UniqueHGlobal = UniqueResource<HGLOBAL, GlobalFree>;
using UniqueBstr = UniqueResource<BSTR, SysFreeString>;
using UniqueWinEventHook = UniqueResource<HWINEVENTHOOK, UnhookWinEvent>;
// Memory a COM call hands out for the caller to free (a format, a string).
template <typename T>
using UniqueCoTaskMem = UniqueResource<T*, CoTaskMemFree>;
// Pages from VirtualAlloc(MEM_RESERVE | MEM_COMMIT), given back whole.
using UniqueVirtualMemory = UniqueResource<void*, handles_detail::FreeVirtualMemory>;

// GDI objects (bitmaps, brushes, fonts, pens, regions) of one type.
template <typename T>
using UniqueGdi = UniqueResource<T, handles_detail::DeleteGdiObject>;
using UniqueBitmap = UniqueGdi<HBITMAP>;
using UniqueFont = UniqueGdi<HFONT>;
using UniqueBrush = UniqueGdi<HBRUSH>;

// A device context from GetDC, given back with ReleaseDC to the same window.
class WindowDc {
  public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() {
        if (dc_)
            ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

// Selects an object into a DC for a scope and puts the old one back.
class SelectedObject {
  public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~SelectedObject() { SelectObject(dc_, old_); }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

  private:
    HDC dc_;
    HGDIOBJ old_;
};

// A COM interface pointer: one reference, released once.
template <typename T>
class ComPtr {
  public:
    ComPtr() = default;
    explicit ComPtr(T* adopted) : p_(adopted) {}
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr& other) : p_(other.p_) {
        if (p_)
            p_->AddRef();
    }
    ComPtr& operator=(const ComPtr& other) {
        ComPtr(other).swap(*this);
        return *this;
    }
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        ComPtr(std::move(other)).swap(*this);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() {
        if (T* old = std::exchange(p_, nullptr))
            old->Release();
    }
    T** put() {
        reset();
        return &p_;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }
    void swap(ComPtr& other) noexcept { std::swap(p_, other.p_); }

    template <typename U>
    ComPtr<U> As(REFIID iid) const {
        ComPtr<U> other;
        if (p_)
            p_->QueryInterface(iid, other.put_void());
        return other;
    }

  private:
    T* p_ = nullptr;
};

// A VARIANT that is cleared when it goes away.
class UniqueVariant {
  public:
    UniqueVariant() { VariantInit(&v_); }
    ~UniqueVariant() { VariantClear(&v_); }
    UniqueVariant(const UniqueVariant& other) {
        VariantInit(&v_);
        VariantCopy(&v_, const_cast<VARIANT*>(&other.v_));
    }
    UniqueVariant& operator=(const UniqueVariant& other) {
        if (this != &other)
            VariantCopy(&v_, const_cast<VARIANT*>(&other.v_));
        return *this;
    }
    VARIANT* get() { return &v_; }
    const VARIANT* get() const { return &v_; }
    VARIANT* put() {  // clears first, for out-parameters
        VariantClear(&v_);
        return &v_;
    }

  private:
    VARIANT v_;
};

// COM for the calling thread; uninitialises only when its own initialisation
// succeeded (S_OK or S_FALSE), so it never unbalances a caller's.
class ComInit {
  public:
    explicit ComInit(DWORD model = COINIT_APARTMENTTHREADED)
        : ok_(SUCCEEDED(CoInitializeEx(nullptr, model))) {}
    ~ComInit() {
        if (ok_)
            CoUninitialize();
    }
    ComInit(const ComInit&) = delete;
    ComInit& operator=(const ComInit&) = delete;
    bool ok() const { return ok_; }

  private:
    bool ok_;
};
