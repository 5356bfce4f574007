#pragma once
// Timing for the bench's helper programs: a shared machine is noisy, so each figure
// is the median of several runs.
#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

inline double SecondsNow() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The median wall-clock time of `runs` calls of `run`, in seconds.
inline double MedianSeconds(int runs, const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double start = SecondsNow();
        run();
        times.push_back(SecondsNow() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
