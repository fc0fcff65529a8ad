#!/usr/bin/python3
"""Files handed to quillmere on its command line, as a file manager's "Open With" does, and the
one window of the user's session.

Starts `quillmere b.pdf a.pdf --help missing.pdf café.pdf` (relative paths; "--help" is a file;
the last name is not UTF-8) on a virtual display and reads the list through the accessibility
bus: b, a, --help and café, in that order, the missing one skipped. Then:
- a second `quillmere c.pdf` ends within seconds and c appears at the end of the first window's
  list; a start without files ends too and adds nothing;
- with the first window stopped (SIGSTOP), so that it cannot answer, `quillmere d.pdf` opens a
  window of its own within seconds, listing d; the first window, going on, does not list d too.

    dbus-run-session -- /usr/bin/python3 open_with_test.py --program BIN
"""

import os
import signal
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
from desktop_session import (Main, Expect, ExitProgram, Home, MakePdf,  # noqa: E402
                             OutputOnFailure, Session, Window)

HAND_OVER_S = 10  # a start that hands its files over ends well within this


def StartIn(session, home, program, arguments):
    """Starts the program with these arguments (bytes) in the session's work folder."""
    return session.StartProgram([os.fsencode(program)] + arguments, env=home.env)


def HandOver(session, home, program, arguments, first):
    """A later start: it must end with status 0 within seconds; the first window stays."""
    began = time.monotonic()
    StartIn(session, home, program, arguments)
    status = session.WaitForProgramEnd("the start that hands over its files", HAND_OVER_S)
    Expect(status == 0, f"the start that handed over ended with status {status}")
    print(f"hand-over of {arguments}: {time.monotonic() - began:.2f} s")
    session.program = first


def RunTest(args, workDir):
    program = os.path.abspath(args.program)
    names = [b"b.pdf", b"a.pdf", b"--help", b"c.pdf", b"d.pdf", b"caf\xe9.pdf"]
    for name in names:
        with open(os.path.join(os.fsencode(workDir), name), "wb") as out:
            out.write(MakePdf(os.fsdecode(name)))
    home = Home(os.path.join(workDir, "case"), None, {"ShowAgain": 1})
    session = Session(workDir, dict(home.env))

    def Row(name):
        return os.path.join(workDir, name)

    with OutputOnFailure(session):
        try:
            session.StartDisplay()
            session.StartAccessibilityBus()
            first = StartIn(session, home, program,
                            [b"b.pdf", b"a.pdf", b"--help", b"missing.pdf", b"caf\xe9.pdf"])
            window = Window(session, appPid=first.pid)
            window.WaitUntilShown()
            window.Wait("four rows", lambda: len(window.FileRows() or []) == 4)
            rows = window.FileRows()
            Expect(rows[:3] == [Row("b.pdf"), Row("a.pdf"), Row("--help")], f"rows: {rows}")
            Expect(rows[3].startswith(Row("caf")), f"the name that is not UTF-8: {rows[3]!r}")
            print("arguments: passed")

            HandOver(session, home, program, [b"c.pdf"], first)
            window.Wait("c at the end", lambda: (window.FileRows() or [])[-1:] == [Row("c.pdf")])
            HandOver(session, home, program, [], first)
            Expect(len(window.FileRows()) == 5, f"rows after a start without files: "
                                                f"{window.FileRows()}")
            print("hand-over to the open window: passed")

            os.kill(first.pid, signal.SIGSTOP)
            try:
                began = time.monotonic()
                second = StartIn(session, home, program, [b"d.pdf"])
                own = Window(session, appPid=second.pid)
                own.WaitUntilShown()
                own.WaitForRows([Row("d.pdf")])
                print(f"own window beside a stopped one: {time.monotonic() - began:.2f} s")
            finally:
                os.kill(first.pid, signal.SIGCONT)
            # The first window reads the hand-over its start gave up on: d stays listed once, in
            # the start's own window. The rows are read through the first window's event loop,
            # after the message that was waiting for it.
            for _ in range(2):
                rows = window.FileRows() or []
                Expect(len(rows) == 5 and Row("d.pdf") not in rows,
                       f"the first window took a hand-over its start gave up on: {rows}")
            Expect(own.FileRows() == [Row("d.pdf")], f"the own window: {own.FileRows()}")
            session.program = second
            ExitProgram(session, own)
            session.program = first
            ExitProgram(session, window)
            print("a window that does not answer: passed")
        finally:
            session.Close()


if __name__ == "__main__":
    sys.exit(Main(__doc__, [("--program", "the quillmere executable")], RunTest, "qm-e2e-"))
