#!/usr/bin/python3
"""End to end on Windows (under Wine): three PDF files printed by Quillmere.exe on printer B.

    e2e_print_run.py --program Quillmere.exe --driver win32_e2e_driver.exe --reader AcroRd32.exe

Runs inside scripts/test-windows, which gives it the Wine prefix (WINEPREFIX), a display
(DISPLAY) and the private print server whose queues A, B and C Wine shows as its printers
(QUILLMERE_WINE_PRINT_SERVER_DIR; jobs land in its out/<queue>/). The Windows reader stand-in is
put where the 32-bit reader installs itself, below the prefix's "Program Files (x86)\\Adobe", as
a 64-bit Quillmere.exe must find it there. The driver works the real window as a person would:
the files picked in the open dialog, printer B picked on the "Options" tab, "Start Printing".
Then: three jobs on B in the order of the list, each byte for byte its file; none on A; A is the
default printer again; and "Done." was the only message. The screen showed the window drawn after
each step: no black block, and on the "Options" tab the printer list with its text and arrow
button, after the tab was opened, after the pick, after minimising and restoring, after resizing,
and on a fresh start on that tab.
"""

import argparse
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written into the source tree
import wine_driver  # noqa: E402
from wine_driver import WindowsPath  # noqa: E402

NAMES = ["one.pdf", "two words.pdf", "three.pdf"]


def Fail(why):
    wine_driver.Fail("e2e_print_run", why)


def Pdf(title):
    """A small PDF document of one page, its title making its bytes its own."""
    body = ("%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
            "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
            "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n"
            "4 0 obj << /Title (" + title + ") >> endobj\n"
            "trailer << /Root 1 0 R /Info 4 0 R >>\n%%EOF\n")
    return body.encode("ascii")


def Main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--driver", required=True)
    parser.add_argument("--reader", required=True)
    args = parser.parse_args()
    prefix = os.environ.get("WINEPREFIX")
    server = os.environ.get("QUILLMERE_WINE_PRINT_SERVER_DIR")
    if not prefix or not server or not os.environ.get("DISPLAY"):
        Fail("run through scripts/test-windows: it gives the Wine prefix, display and print server")

    work = tempfile.mkdtemp(prefix="qm-e2e-")
    try:
        wine_driver.PlaceReader(prefix, args.reader)
        files = {}
        for name in NAMES:
            files[name] = Pdf(name)
            with open(os.path.join(work, name), "wb") as out:
                out.write(files[name])
        queues = {queue: os.path.join(server, "out", queue) for queue in ("A", "B")}
        before = {queue: wine_driver.Jobs(folder) for queue, folder in queues.items()}

        seen = wine_driver.RunDriver(
            "e2e_print_run", args.driver,
            [WindowsPath(args.program), WindowsPath(work), "B"] + NAMES, work)

        expectedRows = [WindowsPath(os.path.join(work, name)) for name in NAMES]
        problems = []
        if seen.get("row") != expectedRows:
            problems.append("the list held %r, not %r" % (seen.get("row"), expectedRows))
        if seen.get("printer") != ["B"]:
            problems.append("printer B was not picked")
        if seen.get("message") != ["Done."]:
            problems.append("the messages were %r, not only \"Done.\"" % seen.get("message"))
        looks = seen.get("look", [])
        steps = [look.partition(": ")[0] for look in looks]
        if steps != ["files", "options", "picked", "restored", "resized", "restart"]:
            problems.append("the window was looked at after %r only" % steps)
        problems += ["the window after step %s: %s" % tuple(look.split(": ", 1))
                     for look in looks if not look.endswith(": ok")]
        if seen.get("default") != ["A"]:
            problems.append("the default printer afterwards is %r, not A" % seen.get("default"))

        printed = wine_driver.Printed(queues["B"], before["B"], len(NAMES))
        if wine_driver.Printed(queues["A"], before["A"], 0):
            problems.append("printer A got jobs")
        if printed != [files[name] for name in NAMES]:
            problems.append("printer B got %d jobs, not the %d files byte for byte in list order"
                            % (len(printed), len(NAMES)))
        if problems:
            Fail("; ".join(problems))
        print("e2e_print_run: 3 jobs on B in list order, byte-identical; none on A; A the default "
              "again; \"Done.\" the only message")
    finally:
        wine_driver.RemoveReader(prefix)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    Main()
