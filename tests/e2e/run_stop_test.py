#!/usr/bin/python3
"""The real executable, driven from the keyboard: Ctrl+P starts a run of six files, Esc during the
second file asks "Stop printing after ...?", "Yes" lets that file finish and starts no other.

On a private print server of this test's own (queues Alpha, Desk_Laser, Zeta; Desk_Laser the
user's own default), with the real reader stand-in held file by file: while the run goes the
toolbar's button reads "Stop Printing"; after the stop only a and b are on Zeta, the box says
"Stopped after 2 of 6 files.", the button reads "Start Printing" again, the list is as it was and
Desk_Laser is the default again.

    dbus-run-session -- /usr/bin/python3 run_stop_test.py --program BIN
        --print-server-script scripts/print-server
"""

import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
from desktop_session import (MainOnOwnPrintServer, CompareFiles, Expect, Find,  # noqa: E402
                             OnOwnPrintServer, PRINT_RUN_TIMEOUT_S)
from run_trust_test import QUEUES, Case, Exit  # noqa: E402



def WaitForReader(window, gate, name):
    """Waits until the reader of `name` waits at its gate; a box shown meanwhile fails the test."""
    def Probe():
        Expect(not window.TopLevels("alert"), f"boxes shown: {window.Boxes()}")
        return os.path.exists(os.path.join(gate, "waiting-" + name))
    window.Wait(f"{name}'s reader waiting", Probe, timeout=PRINT_RUN_TIMEOUT_S)


def StopFromTheKeyboard(case):
    gate = case.HoldReader()
    files = case.Documents("Docs", ["a", "b", "c", "d", "e", "f"])
    process, window = case.StartWindow(0)
    window.AddFolderWithPicker(os.path.dirname(files[0]), files)
    window.ChoosePrinter("Zeta")
    window.ShowTab("Files")
    window.Xdotool("key", "--clearmodifiers", "ctrl+p")
    WaitForReader(window, gate, "a.pdf")
    window.Wait("the button reading \"Stop Printing\"",
                lambda: Find(window.frame, "push button", "Stop Printing"))
    open(os.path.join(gate, "go-a.pdf"), "w").close()
    WaitForReader(window, gate, "b.pdf")
    window.Xdotool("key", "--clearmodifiers", "Escape")
    question = window.WaitForAlert("the question", f"Stop printing after \"{files[1]}\"?")
    window.Click(Find(question, "push button", "Yes"), "the \"Yes\" button")
    open(os.path.join(gate, "all"), "w").close()
    window.ClickOk(window.WaitForAlert("the stop's box", "Stopped after 2 of 6 files.",
                                       timeout=PRINT_RUN_TIMEOUT_S))
    window.Wait("the button reading \"Start Printing\" again",
                lambda: Find(window.frame, "push button", "Start Printing"))
    window.WaitForRows(files)
    Expect(not os.path.exists(os.path.join(gate, "waiting-c.pdf")), "c was started")
    Exit(window, process)
    case.WaitForIdleServer()
    CompareFiles(case.NewJobs("Zeta"), files[:2], "queue Zeta")
    case.ExpectNowhereBut(["Zeta"])
    case.ExpectOwnDefaultBack("after the stop")


def RunTest(args, workDir):
    def Cases(session, server):
        StopFromTheKeyboard(Case(args, workDir, server, session, "keyboard-stop"))
        print("Ctrl+P, then Esc: passed")
    OnOwnPrintServer(args, workDir, QUEUES, Cases)


if __name__ == "__main__":
    sys.exit(MainOnOwnPrintServer(__doc__, RunTest))
