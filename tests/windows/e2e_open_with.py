#!/usr/bin/python3
"""End to end on Windows (under Wine): files handed to Quillmere.exe on its command line, and a
later start's files handed to the open window.

    e2e_open_with.py --program Quillmere.exe --driver win32_e2e_driver.exe

Runs inside scripts/test-windows (Wine prefix and display). The driver starts Quillmere.exe in a
folder with the relative arguments b.pdf a.pdf --help missing.pdf sub: the list holds b, a,
--help and sub's file y.pdf (its "~lock.pdf" left out, the missing one skipped), in that order.
A second start with c.pdf ends with status 0, and c.pdf joins the end of the open window's list.
"""

import argparse
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written into the source tree
import wine_driver  # noqa: E402
from wine_driver import WindowsPath  # noqa: E402


def Fail(why):
    wine_driver.Fail("e2e_open_with", why)


def Main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--driver", required=True)
    args = parser.parse_args()
    if not os.environ.get("WINEPREFIX") or not os.environ.get("DISPLAY"):
        Fail("run through scripts/test-windows: it gives the Wine prefix and display")
    work = tempfile.mkdtemp(prefix="qm-e2e-")
    try:
        os.makedirs(os.path.join(work, "sub"))
        for name in ("b.pdf", "a.pdf", "--help", "c.pdf", "sub/y.pdf", "sub/~lock.pdf"):
            with open(os.path.join(work, name), "wb") as out:
                out.write(b"%PDF-1.4\n%%EOF\n")
        seen = wine_driver.RunDriver(
            "e2e_open_with", args.driver,
            ["--open-with", WindowsPath(args.program), WindowsPath(work), "4", "b.pdf", "a.pdf",
             "--help", "missing.pdf", "sub", "--", "c.pdf"], work)
        rows = [WindowsPath(os.path.join(work, name))
                for name in ("b.pdf", "a.pdf", "--help", "sub/y.pdf")]
        problems = []
        if seen.get("row") != rows:
            problems.append("the list held %r, not %r" % (seen.get("row"), rows))
        if seen.get("later") != ["0"]:
            problems.append("the later start ended with %r, not 0" % seen.get("later"))
        if seen.get("then") != rows + [WindowsPath(os.path.join(work, "c.pdf"))]:
            problems.append("after the hand-over the list held %r" % seen.get("then"))
        if problems:
            Fail("; ".join(problems))
        print("e2e_open_with: the arguments in their order, and a later start's file in the open "
              "window")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    Main()
