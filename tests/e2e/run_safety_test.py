#!/usr/bin/python3
"""The real executable, driven like a person: a print run that is interrupted or started twice.

Each case starts quillmere with a home of its own on a private print server of this test (queues
A, B and C, A the server's default), with printer B chosen, loads the sample files through the
Help menu and presses "Start Printing". Then:

- double-click: "Start Printing" clicked twice in a row prints every file once, on B, in order;
- SIGTERM (twice), SIGHUP, SIGINT in the middle of the run: the program ends (status 0) after
  the file in print, fewer files come out than listed, the window placement is written, and A is
  the default again (the user's own settings name no printer, as before);
- kill -9 in the middle of the run leaves B the default; the next start puts A back before the
  window shows, and prints nothing.

    dbus-run-session -- /usr/bin/python3 run_safety_test.py --program BIN
        --print-server-script scripts/print-server
"""

import os
import signal
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
from desktop_session import (MainOnOwnPrintServer, CheckPlacement, CompareFiles, ExitProgram, Expect,  # noqa: E402
                             Extents, Home, OnOwnPrintServer, ReadIni, SampleFiles, UserDefault,
                             PRINT_RUN_TIMEOUT_S)

QUEUES = ["A", "B", "C"]  # A is the server's default
CHOSEN = "B"


class Case(Home):
    """A fresh home with printer B chosen, on the shared display."""

    def __init__(self, args, workDir, server, session, name):
        super().__init__(os.path.join(workDir, name), server,
                         {"Combo1": QUEUES.index(CHOSEN), "ShowAgain": 1})
        self.args = args
        self.session = session

    def Start(self):
        return super().Start(self.session, self.args.program)

    def StartRun(self, window, clicks=1):
        window.LoadSamples()
        button = window.Find("push button", "Start Printing")
        window.Wait("\"Start Printing\" to show", lambda: Extents(button)[2] > 0)
        x, y, width, height = Extents(button)
        window.Xdotool("mousemove", "--sync", str(x + width // 2), str(y + height // 2),
                       "click", "--repeat", str(clicks), "--delay", "120", "1")

    def ExpectDefaultBack(self, when):
        self.ExpectServerDefaultInForce(when)

    def ExpectNothingElsePrinted(self):
        self.ExpectPrintedOnlyOn(CHOSEN)


def DoubleClick(case, samples):
    program, window = case.Start()
    case.StartRun(window, clicks=2)
    done = window.WaitForBox("\"Done.\"", "Quillmere", "Done.", timeout=PRINT_RUN_TIMEOUT_S)
    Expect(len(window.Boxes()) == 1, f"boxes shown: {window.Boxes()}")
    window.ClickOk(done)
    ExitProgram(case.session, window)
    case.WaitForIdleServer()
    CompareFiles(case.NewJobs(CHOSEN), samples, f"queue {CHOSEN}")
    case.ExpectNothingElsePrinted()
    case.ExpectDefaultBack("after the run")


def SignalMidRun(signalNumber, times=1):
    def Body(case, samples):
        program, window = case.Start()
        extents = Extents(window.frame)
        case.StartRun(window)
        window.Wait("the first file on the chosen printer",
                    lambda: case.NewJobs(CHOSEN), timeout=PRINT_RUN_TIMEOUT_S)
        for _ in range(times):  # a second one must not cut the first one's work short
            os.kill(program.pid, signalNumber)
        status = case.session.WaitForProgramEnd(f"the program after signal {signalNumber}")
        Expect(status == 0, f"the program ended with status {status}")
        case.WaitForIdleServer()
        printed = case.NewJobs(CHOSEN)
        Expect(len(printed) < len(samples), f"all {len(printed)} files printed after the signal")
        CompareFiles(printed, samples[:len(printed)], f"queue {CHOSEN}")
        case.ExpectNothingElsePrinted()
        case.ExpectDefaultBack(f"after signal {signalNumber}")
        CheckPlacement(ReadIni(case.settingsFile), extents)
    return Body


def KillMidRunThenStartAgain(case, samples):
    program, window = case.Start()
    case.StartRun(window)
    window.Wait("the first file on the chosen printer", lambda: case.NewJobs(CHOSEN),
                timeout=PRINT_RUN_TIMEOUT_S)
    os.kill(program.pid, signal.SIGKILL)
    case.session.WaitForProgramEnd("the killed program")
    case.WaitForIdleServer()
    Expect(UserDefault(case.home) == CHOSEN,
           f"after the kill the default is {UserDefault(case.home)}, not the chosen printer")
    Expect("RestorePrinter" in ReadIni(case.settingsFile), "the run kept no record")
    printed = len(case.NewJobs(CHOSEN))

    program, window = case.Start()
    case.ExpectDefaultBack("at the next start")
    Expect(window.FileRows() in (None, []), f"rows at the next start: {window.FileRows()}")
    ExitProgram(case.session, window)
    case.WaitForIdleServer()
    Expect(len(case.NewJobs(CHOSEN)) == printed, "the next start printed something")
    case.ExpectNothingElsePrinted()


def RunTest(args, workDir):
    samples = SampleFiles(os.path.dirname(os.path.abspath(args.program)))
    cases = [("double-click", DoubleClick),
             ("SIGTERM twice", SignalMidRun(signal.SIGTERM, times=2)),
             ("SIGHUP", SignalMidRun(signal.SIGHUP)),
             ("SIGINT", SignalMidRun(signal.SIGINT)),
             ("kill -9", KillMidRunThenStartAgain)]

    def Cases(session, server):
        for name, body in cases:
            body(Case(args, workDir, server, session, name.replace(" ", "-")), samples)
            print(f"{name}: passed")
    OnOwnPrintServer(args, workDir, QUEUES, Cases)


if __name__ == "__main__":
    sys.exit(MainOnOwnPrintServer(__doc__, RunTest))
