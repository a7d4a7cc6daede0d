#!/usr/bin/env python3
"""Stamps "- N / TOTAL -" at the foot of every page with PyMuPDF, as a peer for the benchmark.
Usage: pymupdf_stamp.py IN OUT [FONT_FILE]  (with a font file the font is embedded as a subset)"""
import sys

import fitz


def main():
    source, target = sys.argv[1], sys.argv[2]
    font_file = sys.argv[3] if len(sys.argv) > 3 else None
    document = fitz.open(source)
    total = len(document)
    # One font object for the document: TextWriter shares it between the pages.
    font = fitz.Font(fontfile=font_file) if font_file else fitz.Font("helv")
    for number, page in enumerate(document, start=1):
        text = "- %d / %d -" % (number, total)
        writer = fitz.TextWriter(page.rect)
        x = (page.rect.width - font.text_length(text, fontsize=10)) / 2
        writer.append((x, page.rect.height - 28), text, font=font, fontsize=10)
        writer.write_text(page)
    if font_file:
        document.subset_fonts()
    document.save(target)


if __name__ == "__main__":
    main()
