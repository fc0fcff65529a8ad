#!/usr/bin/python3
"""The real executable, driven like a person: the sample files printed on a chosen printer.

Starts quillmere with a home of its own on the private print server (queues A, B and C, A the
server default), with the "Options" tab and printer B stored in its settings. With the pointer
and the keyboard: Help > Load Sample/Example Files, "No", "Start Printing", Return on "Done.",
a look at the list on the "Files" tab, back to "Options", File > Exit.

Checks: it opened on the "Options" tab with B chosen; the samples came out on B, in list
order, byte for byte, and nothing on the other queues; A is the default printer again; the
settings hold the tab and the printer position; the program ended with status 0 and wrote its
window placement.

    dbus-run-session -- /usr/bin/python3 print_samples_test.py --program BIN
        --print-server-dir DIR
"""

import os
import re
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
from desktop_session import (Main, CheckNothingOpened, CheckPlacement, CompareFiles,  # noqa: E402
                             DesktopEnvironment, ExitProgram, Expect, Extents, Lpstat,
                             OutputOnFailure, ReadIni, SampleFiles, Session, TestFailure, WaitFor,
                             Window, WriteOpenerStub, WriteSettings)

CHOSEN_QUEUE = "B"
SERVER_DEFAULT_QUEUE = "A"


def QueueJobs(serverDir, queue):
    folder = os.path.join(serverDir, "out", queue)
    if not os.path.isdir(folder):
        return []
    return sorted(os.path.join(folder, name) for name in os.listdir(folder)
                  if re.fullmatch(r"\d+\.pdf", name))


def RunTest(args, workDir):
    serverDir = os.path.abspath(args.print_server_dir)
    # Started through a link (an installed usr/bin/quillmere), the program lives where it points.
    programFolder = os.path.dirname(os.path.realpath(args.program))
    samples = SampleFiles(programFolder)

    home = os.path.join(workDir, "home")
    runtime = os.path.join(workDir, "runtime")
    clientRoot = os.path.join(workDir, "cups-client")  # no system-wide lpoptions
    stubs = os.path.join(workDir, "stubs")
    opened = os.path.join(workDir, "opened.txt")
    os.makedirs(home)
    os.makedirs(clientRoot)
    os.makedirs(runtime, mode=0o700)
    WriteOpenerStub(stubs, opened)
    env = DesktopEnvironment(home, runtime, stubs)
    env.update({
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "CUPS_SERVER": os.path.join(serverDir, "run", "cups.sock"),
        "CUPS_SERVERROOT": clientRoot,
    })

    printers = Lpstat(env, "-e").split()
    Expect(CHOSEN_QUEUE in printers and SERVER_DEFAULT_QUEUE in printers,
           f"the print server in {serverDir} lists {printers}")
    Expect(Lpstat(env, "-d").strip() == f"system default destination: {SERVER_DEFAULT_QUEUE}",
           "a fresh home does not start with the server's default printer")
    chosenPosition = printers.index(CHOSEN_QUEUE)  # libcups's order, as the program lists them
    jobsBefore = {queue: QueueJobs(serverDir, queue) for queue in printers}

    # Stored by an earlier session: the "Options" tab, printer B, no splash window.
    settingsFile = os.path.join(home, ".config", "Orvendal", "Quillmere.ini")
    WriteSettings(settingsFile, {"Combo1": chosenPosition, "TabControl1": 1, "ShowAgain": 1})

    session = Session(workDir, env)
    try:
        with OutputOnFailure(session):
            session.StartDisplay()
            session.StartAccessibilityBus()
            program = session.StartProgram([args.program])
            window = Window(session, appPid=program.pid)
            window.WaitUntilShown()

            window.Wait("the \"Options\" tab in front", window.OptionsTabInFront)
            try:
                window.Wait(f"printer {CHOSEN_QUEUE} in the printer list",
                            lambda: window.ComboText() == CHOSEN_QUEUE)
            except TestFailure as failure:
                raise TestFailure(f"{failure}; it shows {window.ComboText()!r}")

            window.LoadSamplesAndPrint()

            # The run leaves the list as it was: the samples in folder order.
            window.ShowTab("Files")
            window.WaitForRows(samples)
            window.ShowTab("Options")
            window.Wait("the \"Options\" tab in front again", window.OptionsTabInFront)
            finalExtents = Extents(window.frame)

            ExitProgram(session, window)
    finally:
        session.Close()

    def NewJobs(queue):
        return [job for job in QueueJobs(serverDir, queue) if job not in jobsBefore[queue]]
    WaitFor("the print server to finish every job",
            lambda: len(NewJobs(CHOSEN_QUEUE)) >= len(samples) and Lpstat(env, "-o") == "")
    CompareFiles(NewJobs(CHOSEN_QUEUE), samples, f"queue {CHOSEN_QUEUE}")
    for queue in printers:
        Expect(queue == CHOSEN_QUEUE or not NewJobs(queue),
               f"printed on {queue} too: {NewJobs(queue)}")

    default = Lpstat(env, "-d").strip()
    Expect(default == f"system default destination: {SERVER_DEFAULT_QUEUE}",
           f"after the run: {default!r}")

    settings = ReadIni(settingsFile)
    Expect(settings.get("TabControl1") == "1", f"TabControl1 is {settings.get('TabControl1')!r}")
    Expect(settings.get("Combo1") == str(chosenPosition), f"Combo1 is {settings.get('Combo1')!r}")
    CheckPlacement(settings, finalExtents)
    CheckNothingOpened(opened, os.path.dirname(samples[0]))
    print(f"printed on {CHOSEN_QUEUE} in order: "
          + ", ".join(os.path.basename(sample) for sample in samples))


if __name__ == "__main__":
    sys.exit(Main(__doc__, [
        ("--program", "the quillmere executable"),
        ("--print-server-dir", "folder of the running private print server (scripts/print-server)"),
    ], RunTest, "qm-e2e-"))
