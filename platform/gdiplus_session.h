#pragma once
// GDI+ for the whole process: started once by the first user (the image codec, the
// widget layer's pictures) and left running until the process ends, so that no
// image outlives the library that made it.
bool EnsureGdiplusStarted();
