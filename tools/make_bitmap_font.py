#!/usr/bin/env python3
"""Writes src/platform/bitmap_font_data.cpp: the code page 437 characters as
8x8, 8x14 and 8x16 bitmaps, taken from the VGA console fonts of Debian's
console-setup-linux package.

    apt-get install console-setup-linux        (or: apt-get download
    console-setup-linux && dpkg-deb -x console-setup-linux_*.deb DIR)
    tools/make_bitmap_font.py [--fonts DIR/usr/share/consolefonts] [--out FILE]
                              [--package-version VERSION]

The fonts are PSF files with a Unicode table. Each code page 437 byte is
turned into its Unicode character through the table in src/platform/cp437.cpp
(the one the screen uses), and its glyph is looked up in the fonts below in
order; a character missing from every font of a height is made from the
16-line glyph (rows dropped evenly). Bytes 0, 32 and 255 are blank.
"""

import argparse
import gzip
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

# Font sets searched for a glyph, in order; the first has most of code page 437.
SETS = ["Uni2", "Uni1", "Lat15", "FullGreek", "FullCyrSlav", "Arabic", "CyrKoi", "Lat2", "Lat38", "Lat7"]
HEIGHTS = [8, 14, 16]
# Characters some fonts draw under another code point.
ALTERNATES = {"►": "▶▸", "◄": "◀◂"}


def cp437_table():
    src = open(os.path.join(ROOT, "src/platform/cp437.cpp"), encoding="utf-8").read()
    body = src[src.index("kRows[16] = {"):]
    body = body[: body.index("};")]
    rows = re.findall(r'"((?:[^"\\]|\\.)*)"', body)
    unescape = lambda m: chr(int(m.group(1), 16)) if m.group(1) else m.group(2)
    chars = "".join(re.sub(r"\\u([0-9a-fA-F]{4})|\\(.)", unescape, r) for r in rows)
    if len(chars) != 256:
        sys.exit("cp437.cpp: expected 256 characters, found %d" % len(chars))
    return chars


def read_psf(path):
    """Glyph rows by Unicode code point, and the glyph height."""
    data = gzip.open(path).read()
    if data[0:2] != b"\x36\x04":
        sys.exit("%s: not a PSF1 font" % path)
    mode, height = data[2], data[3]
    count = 512 if mode & 1 else 256
    glyphs = [data[4 + i * height: 4 + (i + 1) * height] for i in range(count)]
    by_code = {}
    if mode & 2:  # Unicode table: per glyph, code points up to 0xFFFF
        p, g = 4 + count * height, 0
        while g < count and p + 1 < len(data):
            u = int.from_bytes(data[p: p + 2], "little")
            p += 2
            if u == 0xFFFF:
                g += 1
            elif u == 0xFFFE:  # a sequence of combining characters: skipped
                while int.from_bytes(data[p: p + 2], "little") != 0xFFFF:
                    p += 2
            else:
                by_code.setdefault(u, glyphs[g])
    return by_code, height


def shrink(rows, height):
    """A 16-line glyph fitted into fewer lines by dropping rows evenly."""
    return bytes(rows[(i * len(rows)) // height] for i in range(height))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--fonts", default="/usr/share/consolefonts")
    parser.add_argument("--out", default=os.path.join(ROOT, "src/platform/bitmap_font_data.cpp"))
    parser.add_argument("--package-version", default="", help="the package's version, when it is not installed")
    args = parser.parse_args()
    if not os.path.isdir(args.fonts):
        sys.exit("%s: no console fonts here; install console-setup-linux or give --fonts" % args.fonts)

    chars = cp437_table()
    fonts = {}
    for h in HEIGHTS:
        fonts[h] = []
        for s in SETS:
            path = os.path.join(args.fonts, "%s-VGA%d.psf.gz" % (s, h))
            if os.path.exists(path):
                by_code, height = read_psf(path)
                if height != h:
                    sys.exit("%s: %d lines, expected %d" % (path, height, h))
                fonts[h].append((os.path.basename(path), by_code))
        if not fonts[h]:
            sys.exit("no %d-line VGA font in %s" % (h, args.fonts))

    def find(h, ch):
        for candidate in ch + ALTERNATES.get(ch, ""):
            for _, by_code in fonts[h]:
                if ord(candidate) in by_code:
                    return by_code[ord(candidate)]
        return None

    tables, made = {}, {}
    for h in sorted(HEIGHTS, reverse=True):
        table = []
        for b, ch in enumerate(chars):
            if b in (0, 32, 255):
                table.append(bytes(h))
                continue
            rows = find(h, ch)
            if rows is None and h != 16:
                rows = shrink(tables[16][b], h)
                made.setdefault(h, []).append(ch)
            if rows is None:
                sys.exit("no glyph for byte 0x%02X (%s) in the %d-line fonts" % (b, ch, h))
            table.append(rows)
        tables[h] = table

    version = args.package_version or "unknown version"
    try:
        version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "console-setup-linux"],
                                 capture_output=True, text=True).stdout.strip() or version
        if args.package_version:
            version = args.package_version
    except OSError:
        pass

    used = sorted({name for h in HEIGHTS for name, _ in fonts[h]})
    out = []
    out.append("// Generated by tools/make_bitmap_font.py; do not edit.")
    out.append("//")
    out.append("// The code page 437 characters as 8-pixel-wide bitmaps, one byte per row, the")
    out.append("// most significant bit leftmost, 8, 14 and 16 rows high. Glyphs are taken from")
    out.append("// the VGA console fonts of Debian's package console-setup-linux (%s)," % version)
    out.append("// directory /usr/share/consolefonts, searched in this order:")
    for h in HEIGHTS:
        out.append("//   %2d rows: %s" % (h, ", ".join(name for name, _ in fonts[h])))
    out.append("// Drawn with the glyph of a look-alike: %s"
               % ", ".join("%s as %s" % (ch, " or ".join(alt)) for ch, alt in ALTERNATES.items()))
    for h in HEIGHTS:
        if made.get(h):
            out.append("// Made from the 16-row glyph for %d rows (no font of that height has them): %s"
                       % (h, " ".join(made[h])))
    out.append("//")
    out.append("// Licence: the package's copyright file says \"All console fonts are public")
    out.append("// domain by nature.\" The 16-row VGA glyphs derive from u_vga16.bdf, for which")
    out.append("// the package records this notice:")
    out.append("//   Copyright (c) 2000, 2001 by Dmitry Bolkhovityanov.  All Rights Reserved.")
    out.append("//   Permission is hereby granted, free of charge, to any person obtaining a copy")
    out.append("//   of this software and associated documentation files (the \"Software\"), to")
    out.append("//   deal in the Software without restriction, including without limitation the")
    out.append("//   rights to use, copy, modify, merge, publish, distribute, sublicense, and/or")
    out.append("//   sell copies of the Software, and to permit persons to whom the Software is")
    out.append("//   furnished to do so, subject to the following conditions:")
    out.append("//   The above copyright notice and this permission notice shall be included in")
    out.append("//   all copies or substantial portions of the Software.")
    out.append("//   THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR")
    out.append("//   IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,")
    out.append("//   FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.  IN NO EVENT SHALL THE")
    out.append("//   XFREE86 PROJECT BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER")
    out.append("//   IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN")
    out.append("//   CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.")
    out.append("//   Except as contained in this notice, the name of Dmitry Bolkhovityanov shall")
    out.append("//   not be used in advertising or otherwise to promote the sale, use or other")
    out.append("//   dealings in this Software without prior written authorization from Dmitry")
    out.append("//   Bolkhovityanov.")
    out.append("")
    out.append('#include "platform/bitmap_font.h"')
    out.append("")
    out.append("namespace fin {")
    out.append("")
    for h in HEIGHTS:
        out.append("const uint8_t kBitmapFont%d[256 * %d] = {" % (h, h))
        for b, rows in enumerate(tables[h]):
            label = chars[b] if b not in (0, 255) and chars[b] != "\\" else "%02X" % b
            out.append("    " + ", ".join("0x%02X" % r for r in rows) + ",  // %02X %s" % (b, label))
        out.append("};")
        out.append("")
    out.append("}  // namespace fin")
    with open(args.out, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    print("wrote %s" % args.out)


if __name__ == "__main__":
    main()
