#!/usr/bin/python3
"""The real executable, driven like a person: print runs that meet failures, and a printer
choice behind the maker's own queues.

On a private print server of this test's own:
- the chosen queue is deleted (lpadmin -x) after the program has listed it: "Start Printing"
  shows the error report for line 106, nothing is printed anywhere, the default stays, and no
  "Done." follows;
- a reader that ends with status 5, and a reader without the exec bit (QUILLMERE_PROGRAM_FILES):
  one error report per file, naming the file, then "Done.";
- a text file named fake.pdf with the real reader stand-in: exactly one box, the program's report,
  names it and quotes the reader's line; the reader opens no window of its own; the PDF beside
  it prints, fake.pdf does not;
- printers Alpha_Orvendal_PDF, Desk_Laser, Orvendal, Zeta: Zeta picked in the list, then a
  restart shows Zeta again, and the samples print there.

    dbus-run-session -- /usr/bin/python3 run_failures_test.py --program BIN
        --print-server-script scripts/print-server
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
from desktop_session import (MainOnOwnPrintServer, CompareFiles, ExitProgram, Expect, Find, Home,  # noqa: E402
                             LabelTexts, MakePdf, OnOwnPrintServer, PrintServer, ReadIni,
                             SampleFiles, Atspi, UserDefault, PRINT_RUN_TIMEOUT_S)

QUEUES = ["A", "B", "C", "Z"]  # A is the server's default
REPORT = "Application Error"


def PressStart(window):
    window.Click(window.Find("push button", "Start Printing"), "\"Start Printing\"")


def ReportText(box):
    return " / ".join(LabelTexts(box))


def ChosenQueueDeleted(args, workDir, session, server):
    home = Home(os.path.join(workDir, "deleted"), server,
                {"Combo1": QUEUES.index("Z"), "ShowAgain": 1})
    program, window = home.Start(session, args.program)
    Expect(window.ComboText() == "Z", f"the printer list shows {window.ComboText()!r}")
    window.LoadSamples()
    subprocess.run(["lpadmin", "-x", "Z"], env=home.env, check=True, timeout=30)
    PressStart(window)
    report = window.WaitForBox("the error report", REPORT, "at line 106")
    text = ReportText(report)
    Expect("There is no printer named \"Z\"." in text, f"the report says: {text}")
    Expect("Form1.Start" in text, f"the report says: {text}")
    window.ClickOk(report)
    # No "Done." box: with one open, the menu could not be reached and the program not end.
    ExitProgram(session, window)
    home.WaitForIdleServer()
    for queue in QUEUES:
        Expect(not home.NewJobs(queue), f"printed on {queue}: {home.NewJobs(queue)}")
    home.ExpectServerDefaultInForce("after the failed start")


def WriteReader(programFiles, script, executable):
    folder = os.path.join(programFiles, "Adobe", "Reader")
    os.makedirs(folder)
    reader = os.path.join(folder, "AcroRd32.exe")
    with open(reader, "w") as out:
        out.write(script)
    os.chmod(reader, 0o755 if executable else 0o644)
    return reader


def FailingReaders(args, workDir, session, server):
    cases = [("status5", "#!/bin/sh\nexit 5\n", True,
              "was not printed: the print server cannot be reached "
              "(the PDF reader ended with status 5)."),
             ("noexec", "#!/bin/sh\nexit 0\n", False,
              "could not be started (Permission denied, error 13).")]
    for name, script, executable, says in cases:
        home = Home(os.path.join(workDir, name), server,
                    {"Combo1": QUEUES.index("B"), "ShowAgain": 1})
        reader = WriteReader(os.path.join(home.home, "Program Files"), script, executable)
        home.env["QUILLMERE_PROGRAM_FILES"] = os.path.dirname(os.path.dirname(
            os.path.dirname(reader)))
        documents = os.path.join(home.home, "Documents")
        os.makedirs(documents)
        files = [os.path.join(documents, "first.pdf"), os.path.join(documents, "second one.pdf")]
        for path in files:
            with open(path, "wb") as out:
                out.write(MakePdf(path))
        program, window = home.Start(session, args.program)
        for path in files:
            window.AddFileWithDialog(path)
        window.ShowTab("Files")
        window.WaitForRows(files)
        PressStart(window)
        for path in files:
            report = window.WaitForBox(f"the report on {os.path.basename(path)}", REPORT,
                                       f"\"{path}\" ", timeout=PRINT_RUN_TIMEOUT_S)
            text = ReportText(report)
            Expect(says in text and "DoItByFile at line 106" in text, f"{name}: {text}")
            window.ClickOk(report)
        done = window.WaitForBox("\"Done.\"", "Quillmere", "Done.", timeout=PRINT_RUN_TIMEOUT_S)
        window.ClickOk(done)
        ExitProgram(session, window)
        for queue in QUEUES[:3]:
            Expect(not home.NewJobs(queue), f"{name}: printed on {queue}")
        home.ExpectServerDefaultInForce(f"after the run with the {name} reader")
        print(f"failing reader {name}: passed")


def ReaderWindow():
    """A box of another program than Quillmere on the accessibility bus (the reader's own)."""
    desktop = Atspi.get_desktop(0)
    desktop.clear_cache()
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_name() == "quillmere":
            continue
        box = Find(app, "alert")
        if box is not None:
            return box
    return None


def NotAPdf(args, workDir, session, server):
    home = Home(os.path.join(workDir, "notpdf"), server,
                {"Combo1": QUEUES.index("B"), "ShowAgain": 1})
    documents = os.path.join(home.home, "Documents")
    os.makedirs(documents)
    fake = os.path.join(documents, "fake.pdf")
    real = os.path.join(documents, "real.pdf")
    with open(fake, "w") as out:
        out.write("Shopping list: bread, milk\n")
    with open(real, "wb") as out:
        out.write(MakePdf("the real one"))
    program, window = home.Start(session, args.program)
    window.AddFileWithDialog(fake)
    window.AddFileWithDialog(real)
    PressStart(window)
    # The run does not wait on a window of the reader: the program's report comes by itself.
    report = window.WaitForBox("the report on fake.pdf", REPORT, f"\"{fake}\"",
                               timeout=PRINT_RUN_TIMEOUT_S)
    Expect(f"the file is not a PDF document (the PDF reader ended with status 7: AcroRd32.exe: "
           f"not printed: \"{fake}\" is not a PDF document)." in ReportText(report),
           f"the report says: {ReportText(report)}")
    Expect(len(window.TopLevels("alert")) == 1, f"boxes shown: {window.Boxes()}")
    Expect(ReaderWindow() is None, "a box of another program is open beside the report")
    window.ClickOk(report)
    # The next box is "Done.": one box for the one failure.
    done = window.WaitForBox("\"Done.\"", "Quillmere", "Done.", timeout=PRINT_RUN_TIMEOUT_S)
    Expect(ReaderWindow() is None, "a box of another program is open at the end of the run")
    window.ClickOk(done)
    ExitProgram(session, window)
    home.WaitForIdleServer()
    CompareFiles(home.NewJobs("B"), [real], "queue B")
    home.ExpectPrintedOnlyOn("B")
    print("not a PDF: passed")


def ChoiceSurvivesRestart(args, workDir, session):
    queues = ["Desk_Laser", "Alpha_Orvendal_PDF", "Orvendal", "Zeta"]  # Desk_Laser the default
    server = PrintServer(args.print_server_script, os.path.join(workDir, "cups-z"), queues)
    try:
        home = Home(os.path.join(workDir, "zeta"), server, {"ShowAgain": 1})
        program, window = home.Start(session, args.program)
        Expect(window.ComboText() == "Desk_Laser", f"first start shows {window.ComboText()!r}")
        window.ChoosePrinter("Zeta")
        ExitProgram(session, window)
        Expect(ReadIni(home.settingsFile).get("Combo1") == "1",
               f"Combo1 is {ReadIni(home.settingsFile).get('Combo1')!r}")

        program, window = home.Start(session, args.program)
        Expect(window.ComboText() == "Zeta", f"after the restart: {window.ComboText()!r}")
        window.LoadSamplesAndPrint()
        ExitProgram(session, window)
        home.WaitForIdleServer()
        samples = SampleFiles(os.path.dirname(os.path.abspath(args.program)))
        CompareFiles(home.NewJobs("Zeta"), samples, "queue Zeta")
        home.ExpectPrintedOnlyOn("Zeta")
        Expect(UserDefault(home.home) is None, "the default printer was not put back")
    finally:
        server.Close()
    print("printer choice after a restart: passed")


def RunTest(args, workDir):
    def Cases(session, server):
        ChosenQueueDeleted(args, workDir, session, server)
        print("chosen queue deleted: passed")
        FailingReaders(args, workDir, session, server)
        NotAPdf(args, workDir, session, server)
        ChoiceSurvivesRestart(args, workDir, session)
    OnOwnPrintServer(args, workDir, QUEUES, Cases)


if __name__ == "__main__":
    sys.exit(MainOnOwnPrintServer(__doc__, RunTest))
