#!/usr/bin/env python3
"""Writes the face seeds that declare pictures near the memory limit:
small files whose decoding once took several times the limit.
The arithmetic-coded JPEGs belong in tests/data/memory, not among the fuzz
seeds: a real picture that size takes more than one fuzzed allocation may.
Usage: make_memory_seeds.py OUT_DIR [PNG_SIDE]"""
import struct
import sys
import zlib


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def grey16_png(side):
    """A 16-bit grey PNG, all black: 4 bytes a pixel as 32-bit words, 12 while decoded."""
    ihdr = struct.pack(">IIBBBBB", side, side, 16, 0, 0, 0, 0)
    packer = zlib.compressobj(9)
    row = bytes(1 + 2 * side)
    data = b"".join(packer.compress(row) for _ in range(side)) + packer.flush()
    return b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr) + png_chunk(b"IDAT", data) + png_chunk(b"IEND", b"")


def exif_orientation(value):
    tiff = b"MM\x00\x2a\x00\x00\x00\x08" + struct.pack(">HHHIHH", 1, 0x0112, 3, 1, value, 0) + bytes(4)
    body = b"Exif\x00\x00" + tiff
    return b"\xff\xe1" + struct.pack(">H", len(body) + 2) + body


def arithmetic_jpeg(side, components, orientation=None):
    """Arithmetic coding spends nothing on blocks that stay black: the scan is empty."""
    out = b"\xff\xd8"
    if orientation:
        out += exif_orientation(orientation)
    out += b"\xff\xdb" + struct.pack(">HB", 67, 0) + bytes([1] * 64)
    sof = struct.pack(">BHHB", 8, side, side, components)
    sof += b"".join(struct.pack(">BBB", c + 1, 0x11, 0) for c in range(components))
    out += b"\xff\xc9" + struct.pack(">H", len(sof) + 2) + sof
    sos = struct.pack(">B", components) + b"".join(struct.pack(">BB", c + 1, 0) for c in range(components))
    sos += b"\x00\x3f\x00"
    out += b"\xff\xda" + struct.pack(">H", len(sos) + 2) + sos
    return out + b"\xff\xd9"


def lzw_zeros(pixels, min_code=2):
    """LZW codes for a run of colour 0, packed little-endian into sub-blocks."""
    clear, end = 1 << min_code, (1 << min_code) + 1
    codes, bits, acc, nbits, out = [], min_code + 1, 0, 0, bytearray()
    next_code, run_codes = end + 1, {}
    codes.append((clear, bits))
    done, length = 0, 0
    while done < pixels:
        # the longest run already in the table
        take = min(length + 1, pixels - done) if next_code < 4096 else 1
        code = 0 if take == 1 else run_codes[take]
        codes.append((code, bits))
        done += take
        if next_code < 4096:
            run_codes[take + 1] = next_code
            length = take
            next_code += 1
            if next_code > (1 << bits) and bits < 12:
                bits += 1
    codes.append((end, bits))
    for code, width in codes:
        acc |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8
    if nbits:
        out.append(acc)
    blocks = b"".join(bytes([len(out[i:i + 255])]) + out[i:i + 255] for i in range(0, len(out), 255))
    return bytes([min_code]) + blocks + b"\x00"


def padded_gif(screen, frame, total):
    """A screen ten times the frame, which the frame's data cannot cover; the
    file reaches the size the screen needs only through bytes after its trailer."""
    out = b"GIF89a" + struct.pack("<HHBBB", screen, screen, 0x80, 0, 0) + b"\x00\x00\x00\xff\xff\xff"
    out += b"," + struct.pack("<HHHHB", 0, 0, frame, frame, 0) + lzw_zeros(frame * frame) + b";"
    return out + bytes(max(0, total - len(out)))


def main():
    out_dir = sys.argv[1]
    side = int(sys.argv[2]) if len(sys.argv) > 2 else 13500
    files = {
        "grey16-%d.png" % side: grey16_png(side),
        "arithmetic-grey-23000.jpg": arithmetic_jpeg(23000, 1, orientation=6),
        "arithmetic-turned-20000.jpg": arithmetic_jpeg(20000, 3, orientation=6),
        "gif-padded-after-trailer.gif": padded_gif(23000, 2300, 16896),
    }
    for name, data in files.items():
        with open("%s/%s" % (out_dir, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
