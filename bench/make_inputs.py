#!/usr/bin/env python3
"""Writes the benchmark's input files into a folder: text pages (one Helvetica content stream each),
image pages (one image of about 0.9 MB each), the text pages with object streams and encrypted (both
made by qpdf), and for the text and image files a PDF of their stamps alone (for overlaying tools).
Usage: make_inputs.py FOLDER [TEXT_PAGES] [IMAGE_PAGES]"""
import os
import random
import subprocess
import sys
import zlib

WORDS = ("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt ut labore "
         "et dolore magna aliqua enim ad minim veniam quis nostrud exercitation ullamco laboris nisi aliquip "
         "ex ea commodo consequat duis aute irure in reprehenderit voluptate velit esse cillum").split()


def write_pdf(path, objects):
    """objects: list of bytes, object i+1 is objects[i]; object 1 is the catalog."""
    out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as f:
        f.write(out)


def stream(data, extra=b""):
    packed = zlib.compress(data, 6)
    return b"<< /Length %d /Filter /FlateDecode%s >>\nstream\n" % (len(packed), extra) + packed + b"\nendstream"


def text_page(rng, number):
    lines = [b"BT /F1 9 Tf 11 TL 50 800 Td"]
    for _ in range(28):
        words = " ".join(rng.choice(WORDS) for _ in range(12))
        lines.append(b"(%s %d) '" % (words.encode(), rng.randrange(100000)))
    lines.append(b"ET")
    return b"\n".join(lines)


def pages_pdf(path, count, page_objects):
    """page_objects(i, first_free) -> (page dictionary extras, list of further objects)."""
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", None,
               b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"]
    kids = []
    for i in range(count):
        page_number = len(objects) + 1
        extras, more = page_objects(i, page_number + 1)
        kids.append(b"%d 0 R" % page_number)
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] " + extras + b" >>")
        objects.extend(more)
    objects[1] = b"<< /Type /Pages /Count %d /Kids [" % count + b" ".join(kids) + b"] >>"
    write_pdf(path, objects)


def text_pdf(path, count):
    rng = random.Random(1)

    def page(i, first):
        return (b"/Resources << /Font << /F1 3 0 R >> >> /Contents %d 0 R" % first, [stream(text_page(rng, i))])
    pages_pdf(path, count, page)


def image_pdf(path, count, side=548):
    rng = random.Random(2)

    def page(i, first):
        pixels = rng.randbytes(side * side * 3)
        image = stream(pixels, b" /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceRGB "
                               b"/BitsPerComponent 8" % (side, side))
        content = stream(b"q 495 0 0 495 50 300 cm /Im1 Do Q")
        return (b"/Resources << /XObject << /Im1 %d 0 R >> >> /Contents %d 0 R" % (first, first + 1),
                [image, content])
    pages_pdf(path, count, page)


def stamp_pdf(path, count):
    """The stamps alone, one page each ("- N / COUNT -" at the foot), for tools that overlay a PDF."""
    def page(i, first):
        text = b"- %d / %d -" % (i + 1, count)
        width = len(text) * 5.0  # Helvetica 10 pt, about half an em a character
        content = stream(b"BT /F1 10 Tf %.1f 28 Td (%s) Tj ET" % ((595 - width) / 2, text))
        return (b"/Resources << /Font << /F1 3 0 R >> >> /Contents %d 0 R" % first, [content])
    pages_pdf(path, count, page)


def main():
    folder = sys.argv[1]
    text_pages = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    image_pages = int(sys.argv[3]) if len(sys.argv) > 3 else 200
    os.makedirs(folder, exist_ok=True)
    text = os.path.join(folder, "text.pdf")
    text_pdf(text, text_pages)
    image_pdf(os.path.join(folder, "images.pdf"), image_pages)
    stamp_pdf(os.path.join(folder, "text-stamps.pdf"), text_pages)
    stamp_pdf(os.path.join(folder, "images-stamps.pdf"), image_pages)
    subprocess.run(["qpdf", "--object-streams=generate", text, os.path.join(folder, "objstreams.pdf")], check=True)
    subprocess.run(["qpdf", "--encrypt", "", "owner", "256", "--", text, os.path.join(folder, "encrypted.pdf")],
                   check=True)


if __name__ == "__main__":
    main()
