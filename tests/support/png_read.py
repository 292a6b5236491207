"""Reads the RGB(A) PNG files the game captures, without outside modules:
load(path) gives (width, height, px) where px(x, y) is the (r, g, b) there."""
import struct
import zlib


def load(path):
    b = open(path, 'rb').read()
    i = 8
    idat = b''
    while i < len(b):
        n, = struct.unpack('>I', b[i:i+4])
        t = b[i+4:i+8]
        d = b[i+8:i+8+n]
        if t == b'IHDR':
            w, h, bd, ct = struct.unpack('>IIBB', d[:10])
        if t == b'IDAT':
            idat += d
        i += 12 + n
    raw = zlib.decompress(idat)
    bpp = {2: 3, 6: 4}[ct]
    st = w * bpp
    rows = []
    prev = bytearray(st)
    p = 0
    for y in range(h):
        f = raw[p]
        line = bytearray(raw[p+1:p+1+st])
        p += 1 + st
        for x in range(st):
            a = line[x-bpp] if x >= bpp else 0
            c = prev[x-bpp] if x >= bpp else 0
            up = prev[x]
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + up) & 255
            elif f == 3:
                line[x] = (line[x] + (a + up) // 2) & 255
            elif f == 4:
                pp = a + up - c
                pa, pb, pc = abs(pp - a), abs(pp - up), abs(pp - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else up if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, lambda x, y: tuple(rows[y][x*bpp:x*bpp+3])
