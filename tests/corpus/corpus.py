#!/usr/bin/env python3
"""Real PDFs through `quillmark number`, checked with qpdf and poppler.

  corpus.py generate DIR [--qt-maker PATH] [--office]
      writes PDFs made on the spot by the producers this machine has: Ghostscript (forms,
      annotations, rotated, landscape and mixed sizes), cairo (pdftocairo), Qt (QPdfWriter),
      LibreOffice (tagged; with --office), and qpdf's variants of them (linearized, object
      streams, RC4 and AES encryption with and without owner restrictions, a user password),
      plus damaged copies (truncated, a corrupted cross-reference table, a broken header).
  corpus.py gather DIR [--install]
      copies the PDF manuals of the documentation packages installed here (unpacking .pdf.gz);
      --install first installs a set of documentation packages that carry PDF manuals.
  corpus.py run DIR... --quillmark PATH [--timeout S] [--keep DIR]
      numbers a copy of every PDF in place and checks the outcome. A file is either
        stamped: the copy changed, `qpdf --check` finds no error the input did not have,
                 pdftoppm renders its first and last page, and every page's text holds its
                 stamp (pages too small to hold it excepted), or
        refused: the exit status is 1, an "error:" or "not saved" line says why, and the copy
                 is byte for byte the original.
      Anything else (a crash, a hang, a silent miss) is a failure. Prints the counts; exits 1 on
      any failure.
"""

import argparse
import collections
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile

STAMP_PREFIX = "QM-"
STAMP_FORMAT = STAMP_PREFIX + "%page%"
# The footer stamp at the default size needs about this much room; smaller pages may clip it.
SMALLEST_PAGE_THAT_HOLDS_A_STAMP = (100.0, 60.0)


def run(command, timeout=120, **kwargs):
    return subprocess.run(command, capture_output=True, timeout=timeout, **kwargs)


def have(tool):
    return shutil.which(tool) is not None


# ---------------------------------------------------------------- generate

GHOSTSCRIPT_PAGES = r"""%!PS
/Helvetica findfont 14 scalefont setfont
<< /PageSize [595 842] >> setpagedevice
72 760 moveto (Ghostscript page 1: annotations and a form) show
[ /Rect [72 700 92 720] /Subtype /Text /Contents (A note) /Open false /ANN pdfmark
[ /Rect [72 650 300 670] /Border [0 0 1] /Action << /Subtype /URI /URI (https://example.org/) >> /Subtype /Link /ANN pdfmark
[ /_objdef {field1} /Rect [72 600 300 620] /Subtype /Widget /FT /Tx /T (name) /V (Taro) /F 4 /DA (/Helv 10 Tf 0 g) /ANN pdfmark
[ {Catalog} << /AcroForm << /Fields [ {field1} ] /DA (/Helv 0 Tf 0 g) >> >> /PUT pdfmark
showpage
<< /PageSize [1191 842] >> setpagedevice
72 760 moveto (Ghostscript page 2: A3 landscape) show
showpage
<< /PageSize [595 842] >> setpagedevice
[ {ThisPage} << /Rotate 90 >> /PUT pdfmark
72 760 moveto (Ghostscript page 3: rotated 90) show
showpage
<< /PageSize [420 595] >> setpagedevice
[ {ThisPage} << /Rotate 270 >> /PUT pdfmark
72 500 moveto (Ghostscript page 4: A5 rotated 270) show
showpage
"""

OFFICE_DOCUMENT = """<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8"><title>Corpus</title></head>
<body><h1>見出し Heading</h1><p>本文の段落です。A paragraph of body text.</p>
<table border="1"><tr><th>項目</th><th>値</th></tr><tr><td>a</td><td>1</td></tr></table>
<p style="page-break-before: always">二ページ目 Second page</p></body></html>
"""


def generate_ghostscript(out):
    source = os.path.join(out, "ghostscript.ps")
    with open(source, "w") as f:
        f.write(GHOSTSCRIPT_PAGES)
    target = os.path.join(out, "ghostscript-forms-rotated-mixed.pdf")
    run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pdfwrite", "-dAutoRotatePages=/None",
         "-sOutputFile=" + target, source], check=True)
    os.remove(source)
    return target


def generate_office(out):
    source = os.path.join(out, "office.html")
    with open(source, "w", encoding="utf-8") as f:
        f.write(OFFICE_DOCUMENT)
    export = 'pdf:writer_pdf_Export:{"UseTaggedPDF":{"type":"boolean","value":"true"}}'
    profile = tempfile.mkdtemp(prefix="qm-office-profile-")
    try:
        run(["soffice", "-env:UserInstallation=file://" + profile, "--headless", "--convert-to", export,
             "--outdir", out, source], timeout=300, check=True)
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    os.remove(source)
    produced = os.path.join(out, "office.pdf")
    target = os.path.join(out, "libreoffice-tagged.pdf")
    os.rename(produced, target)
    return target


def qpdf_variants(base, out):
    """Rewrites of one producer's file by qpdf: layouts and every kind of encryption."""
    variants = {
        "linearized": ["--linearize"],
        "object-streams": ["--object-streams=generate"],
        "rc4-40": ["--allow-weak-crypto", "--encrypt", "", "owner", "40", "--"],
        "rc4-128": ["--allow-weak-crypto", "--encrypt", "", "owner", "128", "--use-aes=n", "--"],
        "rc4-128-restricted": ["--allow-weak-crypto", "--encrypt", "", "owner", "128", "--use-aes=n",
                               "--modify=none", "--extract=n", "--"],
        "aes-128": ["--encrypt", "", "owner", "128", "--use-aes=y", "--"],
        "aes-256": ["--encrypt", "", "owner", "256", "--"],
        "aes-256-restricted": ["--encrypt", "", "owner", "256", "--modify=none", "--print=none", "--"],
        "aes-256-user-password": ["--encrypt", "secret", "owner", "256", "--"],
    }
    stem = os.path.splitext(os.path.basename(base))[0]
    made = []
    for name, options in variants.items():
        target = os.path.join(out, f"{stem}-{name}.pdf")
        result = run(["qpdf", *options, base, target])
        if result.returncode not in (0, 3):
            raise RuntimeError(f"qpdf {name}: {result.stderr.decode(errors='replace')}")
        made.append(target)
    return made


def damaged_copies(base, out):
    """Copies of a good file broken the ways files break: cut short, a wrong table, a bad header."""
    with open(base, "rb") as f:
        data = f.read()
    stem = os.path.splitext(os.path.basename(base))[0]
    copies = {
        "truncated-half": data[: len(data) // 2],
        "truncated-tail": data[: len(data) - 40],
        "corrupted-xref": corrupt_xref_offsets(data),
        "broken-header": b"%PXF-1.x\n" + data[9:],
        "empty": b"",
    }
    made = []
    for name, content in copies.items():
        target = os.path.join(out, f"{stem}-{name}.pdf")
        with open(target, "wb") as f:
            f.write(content)
        made.append(target)
    return made


def corrupt_xref_offsets(data):
    """Shifts every in-use entry of the last classic cross-reference table by 7 bytes."""
    start = data.rfind(b"\nxref")
    if start < 0:
        return data[:-200]
    head, table = data[:start], data[start:]

    def shift(match):
        return b"%010d %s n" % (int(match.group(1)) + 7, match.group(2))

    return head + re.sub(rb"(\d{10}) (\d{5}) n", shift, table)


def generate(args):
    out = os.path.abspath(args.dir)
    os.makedirs(out, exist_ok=True)
    made = []
    bases = []
    if have("gs"):
        bases.append(generate_ghostscript(out))
    else:
        print("generate: no Ghostscript (gs); its files are left out", file=sys.stderr)
    if args.qt_maker:
        target = os.path.join(out, "qt-mixed-sizes.pdf")
        environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        run([args.qt_maker, target], env=environment, check=True)
        bases.append(target)
    made += bases
    if bases and have("pdftocairo"):
        target = os.path.join(out, "cairo-from-ghostscript.pdf")
        run(["pdftocairo", "-pdf", bases[0], target], check=True)
        made.append(target)
    if args.office:
        if have("soffice"):
            made.append(generate_office(out))
        else:
            print("generate: no LibreOffice (soffice); its file is left out", file=sys.stderr)
    for base in bases[:1]:
        made += qpdf_variants(base, out)
    for base in bases[-1:]:
        made += damaged_copies(base, out)
    print(f"generated {len(made)} files in {out}")


# ---------------------------------------------------------------- gather

DOCUMENTATION_PACKAGES = [
    "r-doc-pdf", "gnuplot-doc", "libtasn1-doc", "nettle-dev", "zlib1g-dev", "bzip2", "valgrind",
    "fontconfig", "shared-mime-info", "lmodern", "texlive-latex-base-doc", "pgf", "asymptote-doc",
    "maxima-doc", "python3-reportlab-doc",
]


def install_documentation_packages():
    environment = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    run(["apt-get", "update", "-qq"], timeout=600, env=environment)
    for package in DOCUMENTATION_PACKAGES:
        result = run(["apt-get", "install", "-y", "-qq", "--no-install-recommends", package], timeout=1800,
                     env=environment)
        if result.returncode != 0:
            print(f"gather: {package} could not be installed; left out", file=sys.stderr)


def gather(args):
    if args.install:
        install_documentation_packages()
    out = os.path.abspath(args.dir)
    os.makedirs(out, exist_ok=True)
    count = 0
    for root, _, names in os.walk("/usr/share/doc"):
        for name in sorted(names):
            if not (name.endswith(".pdf") or name.endswith(".pdf.gz")):
                continue
            source = os.path.join(root, name)
            target_name = source.strip("/").replace("/", "__")
            if target_name.endswith(".gz"):
                target_name = target_name[:-3]
            target = os.path.join(out, target_name)
            try:
                if source.endswith(".gz"):
                    with gzip.open(source, "rb") as f, open(target, "wb") as g:
                        shutil.copyfileobj(f, g)
                else:
                    shutil.copyfile(source, target)
                count += 1
            except (OSError, EOFError) as error:
                print(f"gather: {source}: {error}", file=sys.stderr)
    print(f"gathered {count} files in {out}")


# ---------------------------------------------------------------- run

def qpdf_errors(path):
    """The error lines of `qpdf --check`, without the file's name; None when qpdf can't open it."""
    result = run(["qpdf", "--check", path])
    text = (result.stdout + result.stderr).decode(errors="replace").replace(path, "FILE")
    if result.returncode == 2 and "operation succeeded" not in text:
        lines = {line for line in text.splitlines() if line.strip() and not line.startswith("WARNING")}
        return lines or {"qpdf exit 2"}
    return set()


def page_sizes(path):
    result = run(["pdfinfo", "-f", "1", "-l", "100000", path])
    sizes = {}
    for line in result.stdout.decode(errors="replace").splitlines():
        match = re.match(r"Page\s+(\d+) size:\s+([\d.]+) x ([\d.]+)", line)
        if match:
            sizes[int(match.group(1))] = (float(match.group(2)), float(match.group(3)))
    return sizes


def renders(path, page):
    with tempfile.TemporaryDirectory() as folder:
        result = run(["pdftoppm", "-r", "12", "-f", str(page), "-l", str(page), "-png", path,
                      os.path.join(folder, "page")])
        return result.returncode == 0 and any(name.endswith(".png") for name in os.listdir(folder))


def pages_missing_their_stamp(path, sizes):
    text = run(["pdftotext", "-enc", "UTF-8", path, "-"], timeout=600).stdout.decode(errors="replace")
    pages = text.split("\f")
    missing = []
    smallest_width, smallest_height = SMALLEST_PAGE_THAT_HOLDS_A_STAMP
    for number, (width, height) in sorted(sizes.items()):
        if min(width, height) < smallest_height or max(width, height) < smallest_width:
            continue
        words = re.findall(re.escape(STAMP_PREFIX) + r"\d+", pages[number - 1] if number <= len(pages) else "")
        if f"{STAMP_PREFIX}{number}" not in words:
            missing.append(number)
    return missing


def refusal_reason(output):
    """Why the command line says the file was not saved, with the plug-in's own message if any."""
    not_saved = None
    message = None
    for line in output.splitlines():
        if re.match(r"(quillmark: )?not saved ", line):
            not_saved = line.split(": ", 2)[-1] if line.startswith("quillmark: ") else line.split(": ", 1)[-1]
        elif re.match(r"(information|warning|error): ", line):
            message = line.split(": ", 1)[1]
    if not_saved and message and "did not complete" in not_saved:
        return message
    return not_saved


def check_one(source, quillmark, timeout, work):
    """Numbers a copy of `source`; returns (outcome, detail) with outcome stamped, refused or FAILED."""
    copy = os.path.join(work, "document.pdf")
    shutil.copyfile(source, copy)
    with open(source, "rb") as f:
        original = f.read()
    errors_before = qpdf_errors(source)
    environment = dict(os.environ, QUILLMARK_REGISTRY_DIR=os.path.join(work, "registry"), LC_ALL="C.UTF-8")
    try:
        result = run([quillmark, "number", copy, "--no-backup", "--footer", "--center", "--format", STAMP_FORMAT],
                     timeout=timeout, env=environment, cwd=work)
    except subprocess.TimeoutExpired:
        return "FAILED", f"no answer within {timeout} s"
    output = (result.stdout + result.stderr).decode(errors="replace")
    with open(copy, "rb") as f:
        after = f.read()
    if result.returncode == 1:
        reason = refusal_reason(output)
        if after != original:
            return "FAILED", "refused, but the file changed"
        if not reason:
            return "FAILED", "refused without saying why: " + output[-300:]
        return "refused", reason
    if result.returncode != 0:
        return "FAILED", f"exit status {result.returncode}: {output[-300:]}"
    if after == original:
        return "FAILED", "reported success but the file is unchanged"
    new_errors = qpdf_errors(copy) - errors_before
    if new_errors:
        return "FAILED", "qpdf --check: " + "; ".join(sorted(new_errors))[:300]
    sizes = page_sizes(copy)
    if not sizes:
        return "FAILED", "pdfinfo lists no pages"
    for page in sorted({1, max(sizes)}):
        if not renders(copy, page):
            return "FAILED", f"pdftoppm cannot render page {page}"
    missing = pages_missing_their_stamp(copy, sizes)
    if missing:
        return "FAILED", f"no stamp text on {len(missing)} pages: {missing[:5]}"
    return "stamped", f"{len(sizes)} pages"


def corpus_files(folders):
    for folder in folders:
        for root, _, names in os.walk(folder):
            for name in sorted(names):
                if name.lower().endswith(".pdf"):
                    yield os.path.join(root, name)


def refusal_kind(reason):
    return re.sub(r"\s+", " ", reason).strip()[:70]


def run_corpus(args):
    counts = collections.Counter()
    refusals = collections.Counter()
    failures = []
    for source in corpus_files(args.dirs):
        with tempfile.TemporaryDirectory(prefix="qm-corpus-") as work:
            try:
                outcome, detail = check_one(source, args.quillmark, args.timeout, work)
            except subprocess.TimeoutExpired as error:
                outcome, detail = "FAILED", f"a checking tool hung: {error.cmd[0]}"
            if outcome == "FAILED" and args.keep:
                os.makedirs(args.keep, exist_ok=True)
                shutil.copyfile(source, os.path.join(args.keep, os.path.basename(source)))
        counts[outcome] += 1
        if outcome == "refused":
            refusals[refusal_kind(detail)] += 1
        if outcome == "FAILED":
            failures.append((source, detail))
        if args.verbose or outcome == "FAILED":
            print(f"{outcome:8} {source}: {detail}")
    total = sum(counts.values())
    print(f"files: {total}  stamped: {counts['stamped']}  refused: {counts['refused']}  failed: {counts['FAILED']}")
    for reason, count in refusals.most_common():
        print(f"  refused {count}: {reason}")
    if total == 0:
        print("no PDF files found", file=sys.stderr)
        return 1
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    g = commands.add_parser("generate")
    g.add_argument("dir")
    g.add_argument("--qt-maker")
    g.add_argument("--office", action="store_true")
    a = commands.add_parser("gather")
    a.add_argument("dir")
    a.add_argument("--install", action="store_true")
    r = commands.add_parser("run")
    r.add_argument("dirs", nargs="+")
    r.add_argument("--quillmark", required=True)
    r.add_argument("--timeout", type=int, default=300)
    r.add_argument("--keep", help="copy every file that fails here")
    r.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    if args.command == "generate":
        generate(args)
        return 0
    if args.command == "gather":
        gather(args)
        return 0
    args.quillmark = os.path.abspath(args.quillmark)
    return run_corpus(args)


if __name__ == "__main__":
    sys.exit(main())
