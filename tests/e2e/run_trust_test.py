#!/usr/bin/python3
"""The real executable, driven like a person: print runs the user can trust when two copies run,
when a restore fails, and when the list is edited during a run.

On a private print server of this test's own (queues Alpha, Desk_Laser, Zeta, Spare; Alpha the
server's default, Desk_Laser the user's own default), with the real reader stand-in:
- two copies: window A prints six files on Zeta; window B, with Spare chosen, presses "Start
  Printing" while A prints and is refused with the message, printing nothing; A's run is whole,
  on Zeta, in order; Desk_Laser is the default again at the end;
- a failed restore: the print server stops before the last file of a run on Zeta (the reports
  for that file and for the restore appear), comes back, and a second run on Spare follows in
  the same window: each run's files on its own printer, Desk_Laser the default at the end, no
  record left;
- edits during a run (six files a-f on Zeta, the reader held file by file): while b prints, the
  printed row a and the unprinted row e are removed, the unprinted row f is dragged above b, and
  a row g is added; every remaining row of the run prints once, in the list's order, e and g do
  not, and "Done." is the only box;
- a second session (no runtime folder) started while a run on Zeta prints: its own window, the
  default stays Zeta, its Start is refused, the run is whole; a start whose runtime folder has
  mode 0777 puts its socket beside the settings instead.

    dbus-run-session -- /usr/bin/python3 run_trust_test.py --program BIN
        --print-server-script scripts/print-server
"""

import os
import signal
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
from desktop_session import (MainOnOwnPrintServer, CompareFiles, Expect, Extents, Home,  # noqa: E402
                             MakePdf, OnOwnPrintServer, PrintServer, ReadIni,
                             UserDefault, Window, PRINT_RUN_TIMEOUT_S)

QUEUES = ["Alpha", "Desk_Laser", "Zeta", "Spare"]  # Alpha is the server's default
OWN_DEFAULT = "Desk_Laser"
REPORT = "Application Error"
LOCKED_TEXT = "Another Quillmere window is printing now"

# The real reader stand-in, held before each file until the test lets that file through.
HELD_READER = """#!/bin/sh
name=$(basename "$3")
: > "{gate}/waiting-$name"
while [ ! -e "{gate}/all" ] && [ ! -e "{gate}/go-$name" ]; do sleep 0.02; done
exec "{reader}" "$@"
"""


class Case(Home):
    """A fresh home whose own default printer is Desk_Laser, with documents of its own."""

    def __init__(self, args, workDir, server, session, name):
        super().__init__(os.path.join(workDir, name), server, {"ShowAgain": 1})
        self.args = args
        self.session = session
        self.windows = []  # the X windows of the copies started
        os.makedirs(os.path.join(self.home, ".cups"))
        with open(os.path.join(self.home, ".cups", "lpoptions"), "w") as options:
            options.write(f"Default {OWN_DEFAULT}\n")

    def Documents(self, folder, names):
        """PDF files of their own content in a folder of the home, in list order."""
        path = os.path.join(self.home, folder)
        os.makedirs(path)
        files = [os.path.join(path, name + ".pdf") for name in names]
        for file in files:
            with open(file, "wb") as out:
                out.write(MakePdf(file))
        return files

    def HoldReader(self):
        """Puts the held reader where the program looks for it; returns its gate folder."""
        gate = os.path.join(self.home, "gate")
        folder = os.path.join(self.home, "Program Files", "Adobe", "Reader")
        os.makedirs(gate)
        os.makedirs(folder)
        real = os.path.join(os.path.dirname(os.path.abspath(self.args.program)), "programfiles",
                            "Adobe", "Reader", "AcroRd32.exe")
        with open(os.path.join(folder, "AcroRd32.exe"), "w") as reader:
            reader.write(HELD_READER.format(gate=gate, reader=real))
        os.chmod(os.path.join(folder, "AcroRd32.exe"), 0o755)
        self.env["QUILLMERE_PROGRAM_FILES"] = os.path.join(self.home, "Program Files")
        return gate

    def HeldRunOnZeta(self, folder, names):
        """A window with these documents printing on Zeta, the reader held before the first;
        returns the gate, the files, the process and its window."""
        gate = self.HoldReader()
        files = self.Documents(folder, names)
        process, window = self.StartWindow(0)
        window.AddFolderWithPicker(os.path.dirname(files[0]), files)
        window.ChoosePrinter("Zeta")
        PressStart(window)
        return gate, files, process, window

    def StartWindow(self, left, env=None):
        """A copy of the program in this home (or with this environment), its window moved to
        `left` on the screen so that two copies do not cover each other."""
        process = self.session.StartProgram([self.args.program], env=env or self.env)
        window = Window(self.session, appPid=process.pid)
        window.alive = lambda: Expect(process.poll() is None, "the program ended early")
        window.WaitUntilShown()
        # The window of this copy: the one not seen before (no window manager names it).
        found = window.Wait("the window on the display", lambda: [
            wid for wid in subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--name", "^Quillmere$"], env=window.env,
                capture_output=True, text=True, timeout=30).stdout.split()
            if wid not in self.windows])
        self.windows += found
        window.Xdotool("windowmove", found[0], str(left), "0")
        window.Wait("the window in its place", lambda: Extents(window.frame)[0] == left)
        window.ShowTab("Files")
        return process, window

    def ExpectOwnDefaultBack(self, when):
        Expect(UserDefault(self.home) == OWN_DEFAULT,
               f"{when}: the user's default is {UserDefault(self.home)}")
        Expect("RestorePrinter" not in ReadIni(self.settingsFile),
               f"{when}: the run's record is still in the settings")

    def ExpectNowhereBut(self, queues):
        for queue in QUEUES:
            Expect(queue in queues or not self.NewJobs(queue),
                   f"printed on {queue}: {self.NewJobs(queue)}")


def PressStart(window):
    window.Click(window.Find("push button", "Start Printing"), "\"Start Printing\"")


def Exit(window, process):
    window.ChooseMenuItem("File", "Exit")
    try:
        status = process.wait(timeout=30)
    except subprocess.TimeoutExpired:
        status = None
    Expect(status == 0, f"the program ended with status {status}")


def OnlyBox(window, title, text):
    """Waits for the box and checks that it is the only one the window shows."""
    box = window.WaitForBox(f"\"{text}\"", title, text, timeout=PRINT_RUN_TIMEOUT_S)
    Expect(len(window.TopLevels("alert")) == 1, f"boxes shown: {window.Boxes()}")
    return box


def TwoCopies(case):
    filesA = case.Documents("A", [f"a{i}" for i in range(1, 7)])
    filesB = case.Documents("B", [f"b{i}" for i in range(1, 7)])
    processA, windowA = case.StartWindow(0)
    # A second start hands its files to the open window and ends, unless that window does not
    # answer: with A stopped for the moment, B opens a window of its own.
    os.kill(processA.pid, signal.SIGSTOP)
    try:
        processB, windowB = case.StartWindow(640)
    finally:
        os.kill(processA.pid, signal.SIGCONT)
    windowA.AddFolderWithPicker(os.path.dirname(filesA[0]), filesA)
    windowB.AddFolderWithPicker(os.path.dirname(filesB[0]), filesB)
    windowA.ChoosePrinter("Zeta")
    windowB.ChoosePrinter("Spare")
    PressStart(windowA)
    windowA.Wait("A's first file on Zeta", lambda: case.NewJobs("Zeta"),
                 timeout=PRINT_RUN_TIMEOUT_S)
    PressStart(windowB)
    refusal = OnlyBox(windowB, "Quillmere", LOCKED_TEXT)
    windowB.ClickOk(refusal)
    windowA.ClickOk(OnlyBox(windowA, "Quillmere", "Done."))
    Expect(not windowB.TopLevels("alert"), f"B shows: {windowB.Boxes()}")
    Exit(windowB, processB)
    Exit(windowA, processA)
    case.WaitForIdleServer()
    CompareFiles(case.NewJobs("Zeta"), filesA, "queue Zeta")
    case.ExpectNowhereBut(["Zeta"])
    case.ExpectOwnDefaultBack("after both copies")


def FailedRestoreThenAnotherRun(case, server):
    gate, files, process, window = case.HeldRunOnZeta("Docs", ["x", "y", "z"])
    for name in ("x.pdf", "y.pdf"):
        open(os.path.join(gate, "go-" + name), "w").close()
    window.Wait("z's reader waiting", lambda: os.path.exists(os.path.join(gate, "waiting-z.pdf")),
                timeout=PRINT_RUN_TIMEOUT_S)
    case.WaitForIdleServer()
    server.Close()  # the print server stops before the last file
    open(os.path.join(gate, "all"), "w").close()
    reports = [("the report on z", f"\"{files[2]}\""), ("the restore's report", "at line 130")]
    for what, text in reports:
        window.ClickOk(window.WaitForBox(what, REPORT, text, timeout=PRINT_RUN_TIMEOUT_S))
    window.ClickOk(window.WaitForBox("\"Done.\"", "Quillmere", "Done.",
                                     timeout=PRINT_RUN_TIMEOUT_S))
    Expect("RestorePrinter" in ReadIni(case.settingsFile), "the failed restore kept no record")

    PrintServer(server.script, server.folder, server.queues)  # back, with its queues and jobs
    window.ChoosePrinter("Spare")
    window.ShowTab("Files")
    PressStart(window)
    window.ClickOk(OnlyBox(window, "Quillmere", "Done."))
    Exit(window, process)
    case.WaitForIdleServer()
    CompareFiles(case.NewJobs("Zeta"), files[:2], "queue Zeta")
    CompareFiles(case.NewJobs("Spare"), files, "queue Spare")
    case.ExpectNowhereBut(["Zeta", "Spare"])
    case.ExpectOwnDefaultBack("after the second run")


def RowCell(window, path):
    tree = window.Find("tree")
    tree.clear_cache()
    rows = window.FileRows()
    return tree.get_accessible_at(rows.index(path), 0)


def RemoveRow(window, path):
    rows = window.FileRows()
    window.Click(RowCell(window, path), f"the row of {os.path.basename(path)}")
    window.ChooseMenuItem("File", "Clear Selected Files")
    window.WaitForRows([row for row in rows if row != path])


def DragRow(window, path, above):
    """Drags the row of `path` with the mouse onto the row of `above`, one row at a time, each
    step seen in the list before the next."""
    rows = window.FileRows()
    start, end = rows.index(path), rows.index(above)
    cells = [Extents(RowCell(window, rows[i])) for i in range(start, end - 1, -1)]
    x, y, width, height = cells[0]
    window.Xdotool("mousemove", "--sync", str(x + width // 2), str(y + height // 2),
                   "mousedown", "1")
    for x, y, width, height in cells[1:]:
        window.Xdotool("mousemove", "--sync", str(x + width // 2), str(y + height // 2))
        at = rows.index(path)
        rows[at - 1], rows[at] = rows[at], rows[at - 1]
        window.WaitForRows(list(rows))
    window.Xdotool("mouseup", "1")


def EditsDuringARun(case):
    gate = case.HoldReader()
    a, b, c, d, e, f = case.Documents("Edits", ["a", "b", "c", "d", "e", "f"])
    g = case.Documents("Later", ["g"])[0]
    process, window = case.StartWindow(0)
    window.AddFolderWithPicker(os.path.dirname(a), [a, b, c, d, e, f])
    window.ChoosePrinter("Zeta")
    window.ShowTab("Files")
    PressStart(window)
    open(os.path.join(gate, "go-a.pdf"), "w").close()
    window.Wait("b in print", lambda: os.path.exists(os.path.join(gate, "waiting-b.pdf")),
                timeout=PRINT_RUN_TIMEOUT_S)
    RemoveRow(window, a)  # printed
    RemoveRow(window, e)  # not printed yet
    DragRow(window, f, b)  # not printed yet, now above the row in print
    window.AddFileWithDialog(g)
    window.WaitForRows([f, b, c, d, g])
    open(os.path.join(gate, "all"), "w").close()
    window.ClickOk(OnlyBox(window, "Quillmere", "Done."))
    Exit(window, process)
    case.WaitForIdleServer()
    CompareFiles(case.NewJobs("Zeta"), [a, b, f, c, d], "queue Zeta")
    case.ExpectNowhereBut(["Zeta"])
    case.ExpectOwnDefaultBack("after the run")


def SecondSession(case):
    """A start in a second session of the user (no runtime folder) while a run prints: it opens a
    window of its own, leaves the run's default printer alone and is refused a run; then a start
    whose runtime folder others may write to keeps its socket out of it."""
    gate, files, processA, windowA = case.HeldRunOnZeta("Run", ["a", "b", "c"])
    windowA.Wait("a in print", lambda: os.path.exists(os.path.join(gate, "waiting-a.pdf")),
                 timeout=PRINT_RUN_TIMEOUT_S)
    sessionEnv = dict(case.env)
    del sessionEnv["XDG_RUNTIME_DIR"]
    processB, windowB = case.StartWindow(640, sessionEnv)
    other = case.Documents("Other", ["q"])
    windowB.AddFolderWithPicker(os.path.dirname(other[0]), other)
    Expect(UserDefault(case.home) == "Zeta",
           f"the second session's start changed the run's default: {UserDefault(case.home)}")
    windowB.ChoosePrinter("Spare")
    PressStart(windowB)
    windowB.ClickOk(OnlyBox(windowB, "Quillmere", LOCKED_TEXT))
    Expect(UserDefault(case.home) == "Zeta", f"the default mid-run: {UserDefault(case.home)}")
    Exit(windowB, processB)
    open(os.path.join(gate, "all"), "w").close()
    windowA.ClickOk(OnlyBox(windowA, "Quillmere", "Done."))
    Exit(windowA, processA)
    case.WaitForIdleServer()
    CompareFiles(case.NewJobs("Zeta"), files, "queue Zeta")
    case.ExpectNowhereBut(["Zeta"])
    case.ExpectOwnDefaultBack("after the run")

    shared = os.path.join(case.home, "shared-runtime")
    os.makedirs(shared)
    os.chmod(shared, 0o777)
    # Alone on the display now: no need to tell its window from others.
    processC = case.session.StartProgram([case.args.program],
                                         env=dict(case.env, XDG_RUNTIME_DIR=shared))
    windowC = Window(case.session, appPid=processC.pid)
    windowC.WaitUntilShown()
    settingsFolder = os.path.dirname(case.settingsFile)
    Expect(not os.listdir(shared), f"in the shared runtime folder: {os.listdir(shared)}")
    Expect(any(name.endswith(".window") for name in os.listdir(settingsFolder)),
           f"no socket beside the settings: {os.listdir(settingsFolder)}")
    Exit(windowC, processC)


def RunTest(args, workDir):
    def Cases(session, server):
        def NewCase(name):
            return Case(args, workDir, server, session, name)
        TwoCopies(NewCase("two-copies"))
        print("two copies: passed")
        FailedRestoreThenAnotherRun(NewCase("failed-restore"), server)
        print("a failed restore, then another run: passed")
        EditsDuringARun(NewCase("edits"))
        print("edits during a run: passed")
        SecondSession(NewCase("second-session"))
        print("a second session during a run, a shared runtime folder: passed")
    OnOwnPrintServer(args, workDir, QUEUES, Cases)


if __name__ == "__main__":
    sys.exit(MainOnOwnPrintServer(__doc__, RunTest))
