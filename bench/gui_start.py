#!/usr/bin/env python3
"""Starts a program on the X display in $DISPLAY a number of times and prints, for each start,
the milliseconds from the start to the first top-level window mapped and the peak resident
memory of the run, then their medians. The map is seen as it happens: the root window's
MapNotify events are read through Xlib (by ctypes, nothing to build), not polled.

    gui_start.py COUNT PROGRAM [ARGUMENT]...
"""

import ctypes
import os
import signal
import statistics
import subprocess
import sys
import time

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
MAP_NOTIFY = 19


class XMapEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("event", ctypes.c_ulong),
        ("window", ctypes.c_ulong),
        ("override_redirect", ctypes.c_int),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("map", XMapEvent), ("pad", ctypes.c_long * 24)]


def main():
    count, command = int(sys.argv[1]), sys.argv[2:]
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("gui_start.py: cannot open the display")
    x11.XSelectInput(display, x11.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
    x11.XFlush(display)

    starts, peaks = [], []
    event = XEvent()
    for _ in range(count):
        begun = time.monotonic()
        child = subprocess.Popen(command)
        while True:
            x11.XNextEvent(display, ctypes.byref(event))
            if event.type == MAP_NOTIFY and not event.map.override_redirect:
                break
        starts.append((time.monotonic() - begun) * 1000)
        child.send_signal(signal.SIGTERM)
        _, _, usage = os.wait4(child.pid, 0)
        peaks.append(usage.ru_maxrss / 1024)
        print(f"start {len(starts)}: {starts[-1]:.0f} ms, peak {peaks[-1]:.1f} MB")
    print(f"median of {count}: {statistics.median(starts):.0f} ms to the main window mapped"
          f" (from {min(starts):.0f} to {max(starts):.0f}), peak memory {statistics.median(peaks):.1f} MB")


if __name__ == "__main__":
    main()
