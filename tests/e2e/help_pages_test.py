#!/usr/bin/python3
"""The Help menu's pages and video open the files that ship in the program folder.

Starts quillmere (for the package test: the one unpacked from the .deb) on a virtual display
with an xdg-open that writes down what it is handed. With the pointer: Help > FAQ, Help > Visit
Orvendal Main Page, Help > Watch Old Demo Video. Each must hand the desktop a file: URL of the
program folder's faq.html, index.html and Video/Quillmere demo.webm, and those files must be
there: the help works without a network.

    dbus-run-session -- /usr/bin/python3 help_pages_test.py --program BIN
"""

import os
import sys
import urllib.parse

sys.dont_write_bytecode = True  # nothing written into the source tree
from desktop_session import (Main, Expect, ExitProgram, Home, OutputOnFailure,  # noqa: E402
                             Session)

# Menu entry, and the file below the program folder it must open.
OPENED = (
    ("FAQ", "faq.html"),
    ("Visit Orvendal Main Page", "index.html"),
    ("Watch Old Demo Video", "Video/Quillmere demo.webm"),
)


def Handed(log):
    if not os.path.exists(log):
        return []
    with open(log) as opened:
        return opened.read().splitlines()


def LocalPath(target):
    """The path that a target handed to xdg-open names: a file: URL decoded, or a plain path."""
    url = urllib.parse.urlsplit(target)
    Expect(url.scheme in ("file", ""), f"{target!r} is not a file: URL or a path")
    return urllib.parse.unquote(url.path) if url.scheme == "file" else target


def RunTest(args, workDir):
    programFolder = os.path.dirname(os.path.realpath(args.program))
    home = Home(workDir, None, {"ShowAgain": 1})
    session = Session(workDir, home.env)
    try:
        with OutputOnFailure(session):
            session.StartDisplay()
            session.StartAccessibilityBus()
            _, window = home.Start(session, args.program)
            for entry, relative in OPENED:
                before = len(Handed(home.opened))
                window.ChooseMenuItem("Help", entry)
                handed = window.Wait(f"Help > {entry} to hand something to the desktop",
                                     lambda: Handed(home.opened)[before:])
                Expect(len(handed) == 1, f"Help > {entry} handed {handed}")
                Expect(handed[0].startswith("file:"), f"Help > {entry} handed {handed[0]!r}")
                path = LocalPath(handed[0])
                expected = os.path.join(programFolder, relative)
                Expect(os.path.realpath(path) == os.path.realpath(expected),
                       f"Help > {entry} opened {path}, not {expected}")
                Expect(os.path.isfile(path) and os.path.getsize(path) > 0,
                       f"Help > {entry} opened {path}, which is missing or empty")
                print(f"Help > {entry}: {handed[0]}")
            ExitProgram(session, window)
    finally:
        session.Close()


if __name__ == "__main__":
    sys.exit(Main(__doc__, [("--program", "the quillmere executable")], RunTest, "qm-help-"))
