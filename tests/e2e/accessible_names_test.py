#!/usr/bin/python3
"""The real executable as a screen reader meets it: every control a person can reach has a name.

Starts quillmere on a virtual display with the accessibility bus, its splash window on, and
reads both through AT-SPI the way a screen reader does: the splash window's check box, then the
main window with the samples in the list, on the "Files" and on the "Options" tab, with its
menus, and two message boxes. Every focusable control must have a name of its own, or be labelled by
a named control (as the printer list is labelled by its frame "Select Printer"); the controls
whose name alone says too little (the file list, the progress bar, the tabs, the printer list,
the toolbar buttons, the splash window's check box) must carry a description too. Controls that
take no keyboard focus (the toolbar buttons, the menu items, the progress bar) are read all the
same: a screen reader's review reaches them. With the samples in the list, Alt+Down and Alt+Up
move the clicked row; the rows' names, read back from the bus, follow, and the moved row keeps
the focus.

    dbus-run-session -- /usr/bin/python3 accessible_names_test.py --program BIN
"""

import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
from desktop_session import (Main, Expect, ExitProgram, Find, Home, OutputOnFailure,  # noqa: E402
                             SAMPLES_QUESTION, Session, Showing, States, Window)
from gi.repository import Atspi  # noqa: E402

SPLASH_CHECK_BOX = "Hide this at next startup"
# Controls a person reaches with the pointer or through a screen reader's review, focusable or
# not (toolbar buttons, menu items and the progress bar take no keyboard focus).
CONTROL_ROLES = {"push button", "toggle button", "check box", "radio button", "combo box",
                 "menu item", "page tab", "page tab list", "progress bar", "text", "tree",
                 "table", "list", "list item", "table cell", "table column header", "slider",
                 "spin button"}
# Controls whose name alone says too little, as (role, name): they need a description too.
DESCRIBED = (("tree", "PDF Files"), ("progress bar", "Print progress"),
             ("filler", "Files and Options"), ("combo box", "Select Printer"),
             ("push button", "Add Files"), ("push button", "Add Folder"),
             ("push button", "Clear List"), ("push button", "Start Printing"),
             ("check box", SPLASH_CHECK_BOX))
# The splash window is a plain window of the toolkit: a "filler" to the accessibility bus.
SPLASH_ROLES = ("filler", "window", "frame", "dialog")


def Nodes(root):
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        yield node
        stack.extend(node.get_child_at_index(i) for i in range(node.get_child_count()))


def SpokenName(node):
    """What a screen reader says for the control: its own name, else the name of the control
    that labels it."""
    node.clear_cache()
    name = node.get_name()
    if name:
        return name
    for relation in node.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            for i in range(relation.get_n_targets()):
                label = relation.get_target(i).get_name()
                if label:
                    return label
    return ""


def Describe(node):
    return f"{node.get_role_name()} {node.get_name()!r} ({node.get_description()!r})"


class Reading:
    """The controls read so far, as (role, name) once each, and those that failed."""

    def __init__(self):
        self.seen = {}
        self.unnamed = []

    def Read(self, root, where):
        for node in Nodes(root):
            if not (States(node).contains(Atspi.StateType.FOCUSABLE)
                    or node.get_role_name() in CONTROL_ROLES):
                continue
            spoken = SpokenName(node)
            if not spoken:
                self.unnamed.append(f"{Describe(node)} in {where}")
                continue
            key = (node.get_role_name(), spoken)
            if key not in self.seen:
                self.seen[key] = node.get_description()
                print(f"  {key[0]:<14} {spoken!r:<45} {self.seen[key]!r}")

    def Check(self):
        Expect(not self.unnamed, "controls without a name:\n    " + "\n    ".join(self.unnamed))
        for role, name in DESCRIBED:
            Expect((role, name) in self.seen, f"no {role} {name!r} was read")
            Expect(self.seen[(role, name)], f"the {role} {name!r} has no description")


def SplashWindow(window):
    for role in SPLASH_ROLES:
        for top in window.TopLevels(role):
            box = Find(top, "check box", SPLASH_CHECK_BOX)
            if box is not None and Showing(box):
                return top
    return None


def FocusedRow(window):
    """The row (from 0) whose cell has the focus, or None."""
    tree = window.Find("tree")
    tree.clear_cache()
    for row in range(tree.get_n_rows()):
        if States(tree.get_accessible_at(row, 0)).contains(Atspi.StateType.FOCUSED):
            return row
    return None


def MoveRowsWithTheKeyboard(window, samples):
    """Clicks the first row, carries it down to the bottom with Alt+Down (one more press at the
    bottom changes nothing), then back to the top with Alt+Up; after each press the list's
    rows, as the bus names them, and the focus show the row in its new place."""
    tree = window.Find("tree")
    window.Click(tree.get_accessible_at(0, 0), "the first row")
    window.Wait("the first row to take the focus", lambda: FocusedRow(window) == 0)
    rows = list(samples)
    place = 0
    presses = [("Down", 1)] * len(rows) + [("Up", -1)] * len(rows)
    for key, step in presses:
        target = place + step
        if 0 <= target < len(rows):
            rows[place], rows[target] = rows[target], rows[place]
            place = target
        window.Xdotool("key", f"alt+{key}")
        window.WaitForRows(rows)
        window.Wait(f"the focus on row {place + 1} after Alt+{key}",
                    lambda: FocusedRow(window) == place)
    Expect(rows == samples, f"the rows did not come back to their order: {rows}")
    print(f"  Alt+Down and Alt+Up carried {samples[0]!r} through {len(rows)} rows and back")


def ReadTheProgram(session, home, program, reading):
    """Starts the program and reads what a person meets, from the splash window to File > Exit."""
    process = session.StartProgram([program], env=home.env)
    window = Window(session, appPid=process.pid)
    window.app = window.Wait("the program on the accessibility bus", window._Application)
    print("the splash window:")
    splash = window.Wait("the splash window", lambda: SplashWindow(window))
    reading.Read(splash, "the splash window")
    window.Wait("the splash window to go", lambda: SplashWindow(window) is None)

    window.WaitUntilShown()
    window.ChooseMenuItem("Help", "Load Sample/Example Files")
    question = window.WaitForAlert("the question about the samples folder", SAMPLES_QUESTION)
    print("the question about the samples:")
    reading.Read(question, "the question about the samples")
    window.Click(Find(question, "push button", "No"), "the \"No\" button")
    window.WaitForNoAlert("the question to close")
    samples = window.SampleRows()
    MoveRowsWithTheKeyboard(window, samples)

    print("the main window, \"Files\" in front:")
    reading.Read(window.frame, "the main window")
    window.ShowTab("Options")
    window.Wait("the \"Options\" tab in front", window.OptionsTabInFront)
    print("the main window, \"Options\" in front:")
    reading.Read(window.frame, "the main window on the \"Options\" tab")

    # The menu "Help" holds an entry "Help": look for it in the menu's popup.
    helpMenu = window.Menu("Help")
    window.Click(helpMenu, "the Help menu")
    window.Click(Find(helpMenu.get_child_at_index(0), "menu item", "Help"), "Help > Help")
    box = window.WaitForAlert("the help message", "This software prints with the PDF reader")
    print("the help message:")
    reading.Read(box, "the help message")
    window.ClickOk(box)
    ExitProgram(session, window)


def RunTest(args, workDir):
    # No print server: the printer list stays empty, and still has a name to be read by.
    home = Home(workDir, None, {"ShowAgain": 0})
    reading = Reading()
    session = Session(workDir, home.env)
    try:
        with OutputOnFailure(session):
            session.StartDisplay()
            session.StartAccessibilityBus()
            ReadTheProgram(session, home, args.program, reading)
    finally:
        session.Close()
    reading.Check()
    print(f"{len(reading.seen)} controls, every one named")


if __name__ == "__main__":
    sys.exit(Main(__doc__, [("--program", "the quillmere executable")], RunTest, "qm-a11y-"))
