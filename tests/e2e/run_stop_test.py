#!/usr/bin/python3
"""The real executable, driven from the keyboard: Ctrl+P starts a run of six files, Esc during the
second file asks "Stop printing after ...?", "Yes" lets that file finish and starts no other.

On a private print server of this test's own (Desk_Laser the user's own default), with the real
reader stand-in held file by file:
- on Zeta: while the run goes the toolbar's button reads "Stop Printing"; after the stop only a
  and b are printed, the box says "Stopped after 2 of 6 files.", the button reads "Start
  Printing" again, the list is as it was and Desk_Laser is the default again; the rows' marks,
  read through the accessibility bus, say a and b were printed and the others not started, and
  the bus told of each row's new mark;
- on Spare, stopped before the run: after the stop "2 files of this run are still waiting in the
  queue of Spare. Cancel them?"; "Yes" cancels the run's two jobs and leaves a job of another
  user's on the same queue; a and b are marked cancelled.

    dbus-run-session -- /usr/bin/python3 run_stop_test.py --program BIN
        --print-server-script scripts/print-server
"""

import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
import subprocess  # noqa: E402
from desktop_session import (MainOnOwnPrintServer, CompareFiles, Expect, Find,  # noqa: E402
                             LabelTexts, Lpstat, OnOwnPrintServer, PRINT_RUN_TIMEOUT_S)
from gi.repository import Atspi, GLib  # noqa: E402
from run_trust_test import QUEUES, Case, Exit  # noqa: E402



def WaitForReader(window, gate, name):
    """Waits until the reader of `name` waits at its gate; a box shown meanwhile fails the test."""
    def Probe():
        Expect(not window.TopLevels("alert"), f"boxes shown: {window.Boxes()}")
        return os.path.exists(os.path.join(gate, "waiting-" + name))
    window.Wait(f"{name}'s reader waiting", Probe, timeout=PRINT_RUN_TIMEOUT_S)


NOT_STARTED = "Not started: the run was stopped before this file"


def Marks(window):
    """The marks of the list's rows, as their accessible descriptions say them."""
    tree = window.Find("tree")
    tree.clear_cache()
    return [tree.get_accessible_at(row, 0).get_description() for row in range(tree.get_n_rows())]


def WaitForMarks(window, expected):
    window.Wait(f"the marks {expected}; shown: {Marks(window)}", lambda: Marks(window) == expected,
                timeout=PRINT_RUN_TIMEOUT_S)


class MarkEvents:
    """The names of the list's cells whose description the bus reported changed."""

    def __init__(self):
        self.names = set()
        self.listener = Atspi.EventListener.new(self.Heard)
        self.listener.register("object:property-change:accessible-description")

    def Heard(self, event):
        if event.source.get_role() == Atspi.Role.TABLE_CELL:
            self.names.add(event.source.get_name())

    def Names(self):
        while GLib.MainContext.default().iteration(False):
            pass
        return self.names


def Answer(window, what, text, button):
    box = window.WaitForBox(what, "Quillmere", text, timeout=PRINT_RUN_TIMEOUT_S)
    window.Click(Find(box, "push button", button), f"the \"{button}\" button")
    window.Wait("the box to close", lambda: box not in window.TopLevels("alert"))


def StartAndStop(case, printer, afterStart=lambda window: None, afterFirst=lambda window: None):
    """Six files a-f on `printer`: Ctrl+P, a let through, Esc while b's reader waits, "Yes", and
    the rest let through. Returns the files, the program and its window."""
    gate = case.HoldReader()
    files = case.Documents("Docs", ["a", "b", "c", "d", "e", "f"])
    process, window = case.StartWindow(0)
    window.AddFolderWithPicker(os.path.dirname(files[0]), files)
    window.ChoosePrinter(printer)
    window.ShowTab("Files")
    window.Xdotool("key", "--clearmodifiers", "ctrl+p")
    afterStart(window)
    WaitForReader(window, gate, "a.pdf")
    window.Wait("the button reading \"Stop Printing\"",
                lambda: Find(window.frame, "push button", "Stop Printing"))
    open(os.path.join(gate, "go-a.pdf"), "w").close()
    afterFirst(window)
    WaitForReader(window, gate, "b.pdf")
    # The keyboard is the main window's again after a box (no window manager gives it back).
    window.ShowTab("Files")
    window.Xdotool("key", "--clearmodifiers", "Escape")
    question = window.WaitForAlert("the question", f"Stop printing after \"{files[1]}\"?")
    window.Click(Find(question, "push button", "Yes"), "the \"Yes\" button")
    open(os.path.join(gate, "all"), "w").close()
    return files, process, window


def StopFromTheKeyboard(case):
    events = MarkEvents()
    files, process, window = StartAndStop(case, "Zeta")
    # Whether a and b still wait in the queue at the end of the run is the print server's affair:
    # the question about them, when it comes, is answered "No".
    def StopBox():
        for alert in window.TopLevels("alert"):
            texts = " / ".join(LabelTexts(alert))
            if "Stopped after" in texts or "Cancel them?" in texts:
                return alert, texts
        return None
    box, text = window.Wait("the end of the run", StopBox, timeout=PRINT_RUN_TIMEOUT_S)
    if "Cancel them?" in text:
        window.Click(Find(box, "push button", "No"), "the \"No\" button")
        box, text = window.Wait("the stop's box", StopBox, timeout=PRINT_RUN_TIMEOUT_S)
    Expect("Stopped after 2 of 6 files." in text, f"the run ended with: {text}")
    window.ClickOk(box)
    window.Wait("the button reading \"Start Printing\" again",
                lambda: Find(window.frame, "push button", "Start Printing"))
    window.WaitForRows(files)
    WaitForMarks(window, ["Printed"] * 2 + [NOT_STARTED] * 4)
    window.Wait(f"the bus telling of every new mark; told: {events.Names()}",
                lambda: events.Names() >= set(files))
    Exit(window, process)
    case.WaitForIdleServer()
    CompareFiles(case.NewJobs("Zeta"), files[:2], "queue Zeta")
    case.ExpectNowhereBut(["Zeta"])
    case.ExpectOwnDefaultBack("after the stop")


def CancelTheWaitingJobs(case):
    subprocess.run(["cupsdisable", "-r", "out of paper", "Spare"], env=case.env, check=True,
                   timeout=30)
    other = os.path.join(case.home, "other.pdf")
    with open(other, "wb") as out:
        out.write(b"%PDF-1.4 another user's job\n")
    subprocess.run(["lp", "-U", "someone-else", "-d", "Spare", other], env=case.env, check=True,
                   timeout=30, capture_output=True)
    # "Yes" to printing on the stopped printer: that stop is told already, no report follows.
    files, process, window = StartAndStop(
        case, "Spare",
        lambda window: Answer(window, "the question about Spare", "cannot print now", "Yes"))
    Answer(window, "the question to cancel",
           "2 files of this run are still waiting in the queue of Spare. Cancel them?", "Yes")
    window.ClickOk(window.WaitForAlert("the stop's box", "Stopped after 2 of 6 files.",
                                       timeout=PRINT_RUN_TIMEOUT_S))
    WaitForMarks(window, ["Cancelled"] * 2 + [NOT_STARTED] * 4)
    waiting = Lpstat(case.env, "-o", "Spare").splitlines()
    Expect(len(waiting) == 1 and "someone-else" in waiting[0], f"waiting on Spare: {waiting}")
    Exit(window, process)


def RunTest(args, workDir):
    def Cases(session, server):
        StopFromTheKeyboard(Case(args, workDir, server, session, "keyboard-stop"))
        print("Ctrl+P, then Esc: passed")
        CancelTheWaitingJobs(Case(args, workDir, server, session, "cancel"))
        print("the waiting jobs cancelled: passed")
    OnOwnPrintServer(args, workDir, QUEUES, Cases)


if __name__ == "__main__":
    sys.exit(MainOnOwnPrintServer(__doc__, RunTest))
