#pragma once
// Adding a video to the library: pick a file, preview it, name it, capture its
// thumbnail, append the entry.
void AddVideo();
