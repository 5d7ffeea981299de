"""A user at an X display, through libX11 and the XTest extension (ctypes):
find a window by its title, move the mouse, click, press keys, and save the
screen as a PNG. Enough to play the windowed player under Xvfb like a person."""

import ctypes
import ctypes.util
import struct
import zlib


def _load(name, soname):
    path = ctypes.util.find_library(name) or soname
    return ctypes.CDLL(path)


_x11 = _load("X11", "libX11.so.6")
_xtst = _load("Xtst", "libXtst.so.6")

_Window = ctypes.c_ulong
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x11.XDefaultRootWindow.restype = _Window
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x11.XQueryTree.argtypes = [ctypes.c_void_p, _Window, ctypes.POINTER(_Window), ctypes.POINTER(_Window),
                            ctypes.POINTER(ctypes.POINTER(_Window)), ctypes.POINTER(ctypes.c_uint)]
_x11.XFetchName.argtypes = [ctypes.c_void_p, _Window, ctypes.POINTER(ctypes.c_char_p)]
_x11.XFree.argtypes = [ctypes.c_void_p]
_x11.XGetGeometry.argtypes = [ctypes.c_void_p, _Window, ctypes.POINTER(_Window), ctypes.POINTER(ctypes.c_int),
                              ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_uint),
                              ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint),
                              ctypes.POINTER(ctypes.c_uint)]
_x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, _Window, _Window, ctypes.c_int, ctypes.c_int,
                                       ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                       ctypes.POINTER(_Window)]
_x11.XMoveResizeWindow.argtypes = [ctypes.c_void_p, _Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                   ctypes.c_uint]
_x11.XStringToKeysym.restype = ctypes.c_ulong
_x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
_x11.XKeysymToKeycode.restype = ctypes.c_ubyte
_x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_x11.XFlush.argtypes = [ctypes.c_void_p]
_x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x11.XGetImage.restype = ctypes.c_void_p
_x11.XGetImage.argtypes = [ctypes.c_void_p, _Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                           ctypes.c_ulong, ctypes.c_int]
_xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
_xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
_xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

_ZPixmap = 2
_AllPlanes = 0xFFFFFFFF


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to the pixel data and its layout.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def write_png(path, width, height, rgb_rows):
    """rgb_rows: height rows of width*3 bytes, top row first."""
    raw = b"".join(b"\x00" + row for row in rgb_rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


class Display:
    def __init__(self, name):
        self._d = _x11.XOpenDisplay(name.encode())
        if not self._d:
            raise RuntimeError(f"cannot open display {name}")
        self.root = _x11.XDefaultRootWindow(self._d)

    def close(self):
        if self._d:
            _x11.XCloseDisplay(self._d)
            self._d = None

    def _children(self, window):
        root, parent = _Window(), _Window()
        children = ctypes.POINTER(_Window)()
        count = ctypes.c_uint()
        if not _x11.XQueryTree(self._d, window, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                               ctypes.byref(count)):
            return []
        result = [children[i] for i in range(count.value)]
        if children:
            _x11.XFree(children)
        return result

    def find_window(self, title):
        """The first window (depth first from the root) whose name is title, or None."""
        stack = [self.root]
        while stack:
            window = stack.pop()
            name = ctypes.c_char_p()
            if _x11.XFetchName(self._d, window, ctypes.byref(name)) and name.value is not None:
                found = name.value.decode(errors="replace") == title
                _x11.XFree(name)
                if found:
                    return window
            stack.extend(self._children(window))
        return None

    def geometry(self, window):
        """(x, y, width, height) of the window on the screen."""
        root = _Window()
        x, y = ctypes.c_int(), ctypes.c_int()
        w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        _x11.XGetGeometry(self._d, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y), ctypes.byref(w),
                          ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth))
        sx, sy, child = ctypes.c_int(), ctypes.c_int(), _Window()
        _x11.XTranslateCoordinates(self._d, window, self.root, 0, 0, ctypes.byref(sx), ctypes.byref(sy),
                                   ctypes.byref(child))
        return sx.value, sy.value, w.value, h.value

    def place(self, window, x, y, width, height):
        """Moves and resizes the window as a window manager would (without one, nobody else does)."""
        _x11.XMoveResizeWindow(self._d, window, int(x), int(y), int(width), int(height))
        _x11.XSync(self._d, 0)

    def move(self, x, y):
        _xtst.XTestFakeMotionEvent(self._d, -1, int(x), int(y), 0)
        _x11.XSync(self._d, 0)

    def click(self, x, y, button=1):
        self.move(x, y)
        _xtst.XTestFakeButtonEvent(self._d, button, 1, 0)
        _x11.XSync(self._d, 0)
        _xtst.XTestFakeButtonEvent(self._d, button, 0, 0)
        _x11.XSync(self._d, 0)

    def key(self, name, held=()):
        """Presses and releases the key named name, with the keys named in held held down
        around it (e.g. held=("Control_L",))."""
        codes = [_x11.XKeysymToKeycode(self._d, _x11.XStringToKeysym(k.encode())) for k in (*held, name)]
        for code in codes:
            _xtst.XTestFakeKeyEvent(self._d, code, 1, 0)
            _x11.XSync(self._d, 0)
        for code in reversed(codes):
            _xtst.XTestFakeKeyEvent(self._d, code, 0, 0)
            _x11.XSync(self._d, 0)

    def screenshot(self, path):
        """Saves the whole screen as an RGB PNG; returns (width, height)."""
        x, y, w, h = self.geometry(self.root)
        image = ctypes.cast(_x11.XGetImage(self._d, self.root, 0, 0, w, h, _AllPlanes, _ZPixmap),
                            ctypes.POINTER(_XImage))
        if not image:
            raise RuntimeError("the screen cannot be read")
        im = image.contents
        if im.bits_per_pixel != 32:
            raise RuntimeError(f"{im.bits_per_pixel}-bit screens are not read here")
        data = ctypes.string_at(im.data, im.bytes_per_line * im.height)
        rows = []
        for row in range(im.height):
            line = data[row * im.bytes_per_line: row * im.bytes_per_line + im.width * 4]
            # 24-bit TrueColor in 32-bit pixels, little-endian: B, G, R, unused.
            rgb = bytearray(im.width * 3)
            rgb[0::3] = line[2::4]
            rgb[1::3] = line[1::4]
            rgb[2::3] = line[0::4]
            rows.append(bytes(rgb))
        write_png(path, im.width, im.height, rows)
        width, height = im.width, im.height
        # What XDestroyImage (a macro) would free: the pixels, then the image.
        _x11.XFree(im.data)
        _x11.XFree(image)
        return width, height

    def pixel(self, x, y):
        """(r, g, b) of one screen pixel."""
        image = ctypes.cast(_x11.XGetImage(self._d, self.root, int(x), int(y), 1, 1, _AllPlanes, _ZPixmap),
                            ctypes.POINTER(_XImage))
        im = image.contents
        b, g, r = im.data[0], im.data[1], im.data[2]
        _x11.XFree(im.data)
        _x11.XFree(image)
        return r, g, b
