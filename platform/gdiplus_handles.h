/*
 * Binds the GDI+ flat-API release calls to UniqueResource, giving move-only owners that release an
 * image, bitmap, graphics context or brush when they go out of scope or are reset.
 */
#pragma once
// Owners for GDI+ flat-API objects, in the style of platform/handles.h.
#include <windows.h>
#include <gdiplus.h>

#include "platform/handles.h"

namespace gdiplus_detail {
inline void DisposeImage(Gdiplus::GpImage* image) {
    Gdiplus::DllExports::GdipDisposeImage(image);
}
// A bitmap is released through GdipDisposeImage, the same call the image owner uses.
inline void DisposeBitmap(Gdiplus::GpBitmap* bitmap) {
    Gdiplus::DllExports::GdipDisposeImage(bitmap);
}
inline void DeleteGraphics(Gdiplus::GpGraphics* graphics) {
    Gdiplus::DllExports::GdipDeleteGraphics(graphics);
}
inline void DeleteBrush(Gdiplus::GpBrush* brush) {
    Gdiplus::DllExports::GdipDeleteBrush(brush);
}
}  // namespace gdiplus_detail

using UniqueGpImage = UniqueResource<Gdiplus::GpImage*, gdiplus_detail::DisposeImage>;
using UniqueGpBitmap = UniqueResource<Gdiplus::GpBitmap*, gdiplus_detail::DisposeBitmap>;
using UniqueGpGraphics = UniqueResource<Gdiplus::GpGraphics*, gdiplus_detail::DeleteGraphics>;
using UniqueGpBrush = UniqueResource<Gdiplus::GpBrush*, gdiplus_detail::DeleteBrush>;
