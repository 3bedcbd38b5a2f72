#!/usr/bin/python3
"""Finds the glyphs of a PDF's embedded fonts that draw the missing-glyph box.

A font subset keeps the glyphs a document draws, its glyph 0 being the
font's .notdef box. A character drawn with a font that lacks it is drawn as
that box, which the subset then holds a second time. So a glyph other than
glyph 0 whose outline is glyph 0's is a box on the page.

Usage: notdef_glyphs.py FILE.pdf
Prints one line per embedded font ("name: n glyphs, k boxes") and exits 0
when no font draws a box, 1 when one does, 2 when the file cannot be read.
"""
import io
import json
import subprocess
import sys

from fontTools.cffLib import CFFFontSet
from fontTools.ttLib import TTFont


def qpdf(*args):
    return subprocess.run(["qpdf", *args], check=True, capture_output=True).stdout


def font_programs(pdf):
    """(font name, object number) of each embedded font program."""
    objects = json.loads(qpdf("--json=2", "--json-key=qpdf", pdf))["qpdf"][1]
    for obj in objects.values():
        value = obj.get("value")
        if not isinstance(value, dict):
            continue
        for key in ("/FontFile", "/FontFile2", "/FontFile3"):
            if key in value:
                yield value.get("/FontName", "?"), value[key].split()[0]


def truetype_outlines(font):
    glyf = font["glyf"]
    outlines = []
    for name in font.getGlyphOrder():
        coordinates, ends, _ = glyf[name].getCoordinates(glyf)
        outlines.append((tuple(coordinates), tuple(ends)) if ends else None)
    return outlines


def cff_outlines(top):
    outlines = []
    for name in top.charset:
        charstring = top.CharStrings[name]
        charstring.decompile()
        program = [op for op in charstring.program if op not in ("endchar",)]
        outlines.append(tuple(map(str, program)) if program else None)
    return outlines


def outlines_of(data):
    """Each glyph's outline in glyph order, None for an empty glyph."""
    try:
        font = TTFont(io.BytesIO(data))
        return truetype_outlines(font) if "glyf" in font else cff_outlines(font["CFF "].cff.topDictIndex[0])
    except Exception:
        cff = CFFFontSet()
        cff.decompile(io.BytesIO(data), None)
        return cff_outlines(cff.topDictIndex[0])


def main(pdf):
    boxes_drawn = 0
    for name, number in font_programs(pdf):
        outlines = outlines_of(qpdf("--show-object=" + number, "--filtered-stream-data", pdf))
        box = outlines[0] if outlines else None
        boxes = sum(1 for outline in outlines[1:] if box is not None and outline == box)
        print(f"{name}: {len(outlines)} glyphs, {boxes} boxes")
        boxes_drawn += boxes
    return 1 if boxes_drawn else 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1]))
    except (IndexError, OSError, subprocess.CalledProcessError, ValueError, KeyError) as error:
        print(error, file=sys.stderr)
        sys.exit(2)
