#!/usr/bin/env python3
"""Each source includes its own moc file.

AUTOMOC compiles the moc file of every header that no source includes in one unit per
target (mocs_compilation.cpp), which then holds a few hundred of them and is the slowest
unit of the build by far. A source that includes the moc file of its own header
(`#include "moc_foo.cpp"` at the end of foo.cpp for a class in foo.h) has it compiled
with itself instead, spread over the build's jobs. A class declared in the source itself
already needs `#include "foo.moc"` there (AUTOMOC insists).

    scripts/moc_includes.py          lists the sources that miss their moc include (exit 1)
    scripts/moc_includes.py --fix    adds the missing includes at the end of those sources

A header with no source of the same name beside it keeps going through
mocs_compilation.cpp.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FOLDERS = ["src", "tests/support", "tools", "bench"]

# What AUTOMOC looks for: one of the macros at the start of a line (after blanks and an
# optional brace), comments and strings aside.
MACRO = re.compile(r"^[ \t]*\{?[ \t]*(Q_OBJECT|Q_GADGET|Q_GADGET_EXPORT|Q_NAMESPACE|Q_NAMESPACE_EXPORT)\b",
                   re.MULTILINE)
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.DOTALL)


def has_moc_macro(path):
    return MACRO.search(COMMENT.sub("", path.read_text(encoding="utf-8"))) is not None


def moc_line(header):
    return '#include "moc_%s.cpp"' % header.stem


def pairs():
    """(header, source) of every header with a moc macro and a source of the same name."""
    for folder in FOLDERS:
        for header in sorted((ROOT / folder).rglob("*.h")):
            source = header.with_suffix(".cpp")
            if source.exists() and has_moc_macro(header):
                yield header, source


def main(argv):
    fix = "--fix" in argv[1:]
    missing = []
    for header, source in pairs():
        text = source.read_text(encoding="utf-8")
        line = moc_line(header)
        if line in text.splitlines():
            continue
        missing.append(source)
        if fix:
            source.write_text(text.rstrip("\n") + "\n\n" + line + "\n", encoding="utf-8")
    for source in missing:
        print(("added to " if fix else "no moc include: ") + str(source.relative_to(ROOT)))
    return 0 if fix or not missing else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
