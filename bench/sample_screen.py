#!/usr/bin/env python3
"""Samples a few pixels of the X screen as fast as it can and tells when the video shows.

The bench's clips carry solid marker squares (bench/run.sh draws them); a sample is
"video" when every point shows a marker colour. Sampling is X-side (XGetImage on the
root window), so it sees what reaches the screen, whoever draws it: the program under
Wine or mpv.

  sample_screen.py first TIMEOUT                epoch seconds of the first video sample
  sample_screen.py gaps SECONDS SKIP            longest run of non-video samples after the first video
  sample_screen.py colours                      prints the colour at each point once

Points and marker colours come from BENCH_POINTS ("x,y x,y ...") and BENCH_MARKERS
("rrggbb rrggbb ..."); DISPLAY names the screen.
"""
import ctypes
import ctypes.util
import os
import sys
import time

TOLERANCE = 40  # per channel: H.264 and the YUV to RGB path move colours a little

x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]


class XImageHead(ctypes.Structure):
    # Only the fields up to the function table are needed to free an image.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p), ("create_image", ctypes.c_void_p),
                ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p))]


ZPIXMAP = 2
ALL_PLANES = 0xFFFFFFFF

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open display %s" % os.environ.get("DISPLAY"))
root = x11.XDefaultRootWindow(display)
points = [tuple(int(v) for v in p.split(",")) for p in os.environ["BENCH_POINTS"].split()]
markers = [int(c, 16) for c in os.environ.get("BENCH_MARKERS", "").split()]


def pixel(x, y):
    image = x11.XGetImage(display, root, x, y, 1, 1, ALL_PLANES, ZPIXMAP)
    if not image:
        return 0
    value = x11.XGetPixel(image, 0, 0) & 0xFFFFFF
    XImageHead.from_address(image).destroy_image(image)
    return value


def near(colour, marker):
    return all(abs(((colour >> s) & 255) - ((marker >> s) & 255)) <= TOLERANCE for s in (0, 8, 16))


def is_video(colours):
    return all(any(near(c, m) for m in markers) for c in colours)


def sample():
    return [pixel(x, y) for x, y in points]


def first(timeout):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if is_video(sample()):
            print("%.3f" % time.time(), flush=True)
            return 0
        time.sleep(0.002)
    print("none")
    return 1


def gaps(seconds, skip):
    """Waits for the video, skips SKIP seconds, then samples for SECONDS."""
    deadline = time.time() + 60
    while not is_video(sample()):
        if time.time() > deadline:
            print("no video")
            return 1
    time.sleep(skip)
    times, video = [], []
    end = time.time() + seconds
    while time.time() < end:
        video.append(is_video(sample()))
        times.append(time.time())
        time.sleep(0.004)
    longest, run_start, runs = 0.0, None, 0
    for t, v in zip(times, video):
        if not v and run_start is None:
            run_start, runs = t, runs + 1
        if v and run_start is not None:
            longest, run_start = max(longest, t - run_start), None
    if run_start is not None:
        longest = max(longest, times[-1] - run_start)
    steps = [b - a for a, b in zip(times, times[1:])]
    rate = len(times) / seconds
    # A gap is counted from its first non-video sample to the first video sample after
    # it, so a gap shorter than one sampling step can pass unseen.
    print("longest_gap_ms=%.0f gaps=%d samples=%d rate_hz=%.0f worst_step_ms=%.0f" %
          (1000 * longest, runs, len(times), rate, 1000 * max(steps)))
    return 0


def colours():
    print(" ".join("%06x" % c for c in sample()))
    return 0


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "first":
        sys.exit(first(float(sys.argv[2])))
    if command == "gaps":
        sys.exit(gaps(float(sys.argv[2]), float(sys.argv[3])))
    if command == "colours":
        sys.exit(colours())
    sys.exit("unknown command " + command)
