#!/usr/bin/python3
"""The real executable, driven like a person: what the user is told when printed files do not
come out, with a private print server of the test's own.

- a printer stopped before the run (cupsdisable -r "out of paper"): the question names it and
  its reason; "No" prints nothing, changes no default and shows no "Done."; "Yes" prints, and no
  report of that same stop follows; a job cancelled on the server during the run (cancel) and one
  held (lp -i ID -H hold) are each named in a report; started again, the printer prints the rest
  and nothing more is said;
- a queue whose backend fails (abort-job policy): each file named in a report;
- a normal run of the samples: "Done." and nothing else, through to the last job completed;
- a server with PreserveJobHistory No and a failing backend: each file named in a report;
- a printer at socket://127.0.0.1:9, where nothing listens: after "Done.", one report naming the
  printer, the server's message and the files not out yet, within about two minutes.

    dbus-run-session -- /usr/bin/python3 job_reports_test.py --program BIN
        --print-server-script scripts/print-server
"""

import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
from desktop_session import (MainOnOwnPrintServer, ExitProgram, Expect, Find, Home,  # noqa: E402
                             LabelTexts, Lpstat, OnOwnPrintServer, PrintServer, Showing,
                             WaitFor, PRINT_RUN_TIMEOUT_S)

QUEUES = ["A", "B", "S", "F"]  # A is the server's default
LISTED = sorted(QUEUES)  # the printer list's order, by which the settings remember the choice
TITLE = "Quillmere"


def Client(home, *argv):
    subprocess.run(list(argv), env=home.env, check=True, timeout=30, capture_output=True)


def PressStart(window):
    window.Click(window.Find("push button", "Start Printing"), "\"Start Printing\"")


def Text(box):
    return " / ".join(LabelTexts(box))


def QueueJobIds(home, queue):
    """The ids of the jobs waiting in the queue, oldest first."""
    ids = []
    for line in Lpstat(home.env, "-o", queue).splitlines():
        if line.startswith(queue + "-"):
            ids.append(line.split()[0])
    return sorted(ids, key=lambda job: int(job.rsplit("-", 1)[1]))


def CollectBoxes(window, wanted, timeout=PRINT_RUN_TIMEOUT_S):
    """Closes message boxes as they come until one holding each of `wanted` texts has been seen;
    a box that holds none of them fails the test. Returns the texts seen, in order.

    A report that comes while another box waits opens on top of it, at the same place, so a
    pointer click could close a box that came a moment after the screen was read. Each box's OK
    button is pressed through the accessibility bus instead, the way a screen reader user does:
    the box pressed is the box that goes."""
    seen = []
    missing = list(wanted)

    def Shown():
        return [alert for alert in window.TopLevels("alert")
                if Showing(alert) and LabelTexts(alert)]

    while missing:
        box = window.Wait(f"a message box holding one of {missing}", Shown, timeout=timeout)[-1]
        title, text = box.get_name(), Text(box)
        matches = [w for w in missing if w in text]
        Expect(title == TITLE and matches,
               f"unexpected box \"{title}\": {text}; still waiting for {missing}")
        missing.remove(matches[0])
        seen.append(text)
        window.Press(Find(box, "push button", "OK"), f"OK of \"{text}\"")
        # A box under a newer one has closed when it is hidden; it is gone once that one is.
        window.Wait(f"\"{text}\" to close",
                    lambda: box not in window.TopLevels("alert") or not Showing(box))
    return seen


def StoppedPrinter(args, workDir, session, server):
    home = Home(os.path.join(workDir, "stopped"), server,
                {"Combo1": LISTED.index("S"), "ShowAgain": 1})
    Client(home, "cupsdisable", "-r", "out of paper", "S")
    program, window = home.Start(session, args.program)
    window.LoadSamples()
    samples = window.SampleRows()
    Expect(len(samples) >= 3, f"samples: {samples}")

    PressStart(window)
    question = window.WaitForBox("the question about S", TITLE, "cannot print now")
    text = Text(question)
    Expect("The printer \"S\" cannot print now: it is stopped (out of paper)." in text
           and "Print anyway?" in text, f"the question says: {text}")
    window.Click(Find(question, "push button", "No"), "the \"No\" button")
    window.WaitForNoAlert("the question to close, and no \"Done.\"")
    Expect(not QueueJobIds(home, "S"), "jobs after \"No\"")
    home.ExpectServerDefaultInForce("after \"No\"")

    PressStart(window)
    question = window.WaitForBox("the question again", TITLE, "cannot print now")
    window.Click(Find(question, "push button", "Yes"), "the \"Yes\" button")
    # The question told of this stop: no report of it follows. The run's first job waits in the
    # queue and is cancelled on the server; the next file's job is held as soon as it is there.
    first = WaitFor("the first file's job", lambda: QueueJobIds(home, "S")[:1],
                    timeout=PRINT_RUN_TIMEOUT_S)[0]
    Client(home, "cancel", first)
    CollectBoxes(window, [f"\"{samples[0]}\" did not come out on the printer \"S\": it was "
                          "cancelled on the print server."])
    second = WaitFor("the second file's job",
                     lambda: [job for job in QueueJobIds(home, "S") if job != first][:1],
                     timeout=PRINT_RUN_TIMEOUT_S)[0]
    Client(home, "lp", "-i", second, "-H", "hold")
    CollectBoxes(window, [f"\"{samples[1]}\" did not come out on the printer \"S\": it is held",
                          "Done."])
    # Started again, the printer prints the files that waited; nothing more is said.
    Client(home, "cupsenable", "S")
    WaitFor("the waiting files to print",
            lambda: QueueJobIds(home, "S") == [second], timeout=PRINT_RUN_TIMEOUT_S)
    Expect(not window.Boxes(), f"boxes: {window.Boxes()}")
    # The held file is still followed: cancelled now, it is named once more, within a second.
    Client(home, "cancel", second)
    CollectBoxes(window, [f"\"{samples[1]}\" did not come out on the printer \"S\": it was "
                          "cancelled on the print server."])
    ExitProgram(session, window)
    Expect(len(home.NewJobs("S")) == len(samples) - 2, f"printed on S: {home.NewJobs('S')}")
    home.ExpectServerDefaultInForce("after the run on S")
    print("stopped printer, cancelled and held jobs: passed")


def RunOnFailingQueue(args, home, session):
    """Queue F of the home's server made to fail every job (abort-job policy), the samples run on
    it: each file named in a report, and "Done."."""
    # The backend cannot store anything below /dev/null, so every job fails and is aborted.
    Client(home, "lpadmin", "-p", "F", "-v", "pdfcopy:/dev/null/out",
           "-o", "printer-error-policy=abort-job")
    program, window = home.Start(session, args.program)
    window.LoadSamples()
    samples = window.SampleRows()
    PressStart(window)
    CollectBoxes(window, [f"\"{path}\" did not come out on the printer \"F\": the printer could "
                          "not be reached" for path in samples] + ["Done."])
    ExitProgram(session, window)


def FailingBackend(args, workDir, session, server):
    RunOnFailingQueue(args, Home(os.path.join(workDir, "failing"), server,
                                 {"Combo1": LISTED.index("F"), "ShowAgain": 1}), session)
    print("failing backend: passed")


def ForgetfulServer(args, workDir, session):
    """A print server that keeps no job history and a queue whose backend fails: each file is
    named all the same, from the server's events."""
    server = PrintServer(args.print_server_script, os.path.join(workDir, "nohist"), ["A", "F"],
                         ["--no-history"])
    try:
        RunOnFailingQueue(args, Home(os.path.join(workDir, "forgetful"), server,
                                     {"Combo1": 1, "ShowAgain": 1}), session)
    finally:
        server.Close()
    print("a server without job history: passed")


def NormalRun(args, workDir, session, server):
    home = Home(os.path.join(workDir, "normal"), server,
                {"Combo1": LISTED.index("B"), "ShowAgain": 1})
    program, window = home.Start(session, args.program)
    window.LoadSamples()
    samples = window.SampleRows()
    PressStart(window)
    CollectBoxes(window, ["Done."])
    home.WaitForIdleServer()
    # The watcher sees the last job completed within a second of the server; a report would be
    # open by then and keep the menu from opening.
    WaitFor("the files on B", lambda: len(home.NewJobs("B")) == len(samples))
    Expect(not window.Boxes(), f"boxes after \"Done.\": {window.Boxes()}")
    ExitProgram(session, window)
    print("normal run: passed")


def UnreachablePrinter(args, workDir, session, server):
    """A network printer that is switched off (nothing listens at its address): the server keeps
    the jobs and sets its message; one report comes within about two minutes."""
    backend = os.path.join(server.folder, "bin", "backend", "socket")
    shutil.copy("/usr/lib/cups/backend/socket", backend)
    os.chmod(backend, 0o700)
    home = Home(os.path.join(workDir, "unreachable"), server, {"ShowAgain": 1})
    Client(home, "lpadmin", "-p", "Off", "-E", "-v", "socket://127.0.0.1:9", "-m", "raw")
    program, window = home.Start(session, args.program)
    window.LoadSamples()
    samples = window.SampleRows()
    window.ChoosePrinter("Off")
    window.ShowTab("Files")
    PressStart(window)
    seen = CollectBoxes(window, ["Done.", "The printer \"Off\" does not print: The printer may "
                                          "not exist or is unavailable at this time."],
                        timeout=150)
    Expect(f"{len(samples)} files of this run are not out yet" in seen[-1], f"the report: {seen}")
    ExitProgram(session, window)
    Client(home, "lpadmin", "-x", "Off")
    print("a printer that cannot be reached: passed")


def RunTest(args, workDir):
    def Cases(session, server):
        NormalRun(args, workDir, session, server)
        FailingBackend(args, workDir, session, server)
        StoppedPrinter(args, workDir, session, server)
        UnreachablePrinter(args, workDir, session, server)
        ForgetfulServer(args, workDir, session)
    OnOwnPrintServer(args, workDir, QUEUES, Cases)


if __name__ == "__main__":
    sys.exit(MainOnOwnPrintServer(__doc__, RunTest))
