#!/usr/bin/env python3
"""Copies a C++ source file with the non-ASCII characters of its ordinary string and character
literals written as octal escapes of their code page 932 bytes.

GCC compiles the plug-in with -fexec-charset=CP932; clang only knows UTF-8 as execution
character set. A copy made by this script gives clang the bytes GCC would have produced. The
conversion goes through iconv, the same glibc table GCC uses. Comments and prefixed literals
(u8, u, U, L) are copied as they are; a raw string with non-ASCII characters is refused.

Usage: cp932_literals.py INPUT OUTPUT
"""
import subprocess
import sys


def to_cp932(text: str) -> bytes:
    return subprocess.run(["iconv", "-f", "UTF-8", "-t", "CP932"], input=text.encode("utf-8"),
                          capture_output=True, check=True).stdout


def escaped(text: str) -> str:
    return "".join("\\%03o" % byte for byte in to_cp932(text))


def literal_end(source: str, start: int, quote: str) -> int:
    """Index just past the literal whose opening quote is at `start`."""
    i = start + 1
    while i < len(source) and source[i] != quote:
        i += 2 if source[i] == "\\" else 1
    return i + 1


def convert_literal(body: str) -> str:
    out, run = [], []
    for ch in body:
        if ord(ch) < 0x80:
            if run:
                out.append(escaped("".join(run)))
                run = []
            out.append(ch)
        else:
            run.append(ch)
    if run:
        out.append(escaped("".join(run)))
    return "".join(out)


def identifier_before(source: str, i: int) -> str:
    j = i
    while j > 0 and (source[j - 1].isalnum() or source[j - 1] == "_"):
        j -= 1
    return source[j:i]


def convert(source: str, name: str) -> str:
    out = []
    i = 0
    while i < len(source):
        if source.startswith("//", i):
            end = source.find("\n", i)
            end = len(source) if end < 0 else end
        elif source.startswith("/*", i):
            end = source.find("*/", i + 2) + 2
        elif source[i] in "\"'":
            prefix = identifier_before(source, i)
            if source[i] == "'" and prefix and prefix not in ("u8", "u", "U", "L"):
                end = i + 1  # a digit separator
            elif prefix in ("R", "u8R", "uR", "UR", "LR"):
                delimiter = source[i + 1:source.index("(", i)]
                end = source.index(")" + delimiter + "\"", i) + len(delimiter) + 2
                if any(ord(c) >= 0x80 for c in source[i:end]):
                    sys.exit(f"{name}: raw string with non-ASCII characters")
            else:
                end = literal_end(source, i, source[i])
                if not prefix:
                    out.append(source[i] + convert_literal(source[i + 1:end - 1]) + source[end - 1])
                    i = end
                    continue
        else:
            end = i + 1
        out.append(source[i:end])
        i = end
    return "".join(out)


def main() -> None:
    with open(sys.argv[1], encoding="utf-8") as f:
        source = f.read()
    converted = convert(source, sys.argv[1])
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(converted)


if __name__ == "__main__":
    main()
