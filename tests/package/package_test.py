#!/usr/bin/python3
"""The Debian package, as a user and Debian's tools see it.

    package_test.py build --build-dir BUILD --out DIR
        makes DIR/quillmere_<version>_amd64.deb from the build's install layout (cpack, as
        scripts/package does) and unpacks it into DIR/root (dpkg -x), where the end-to-end
        tests start usr/bin/quillmere.
    package_test.py check --out DIR --version VERSION --samples FOLDER
        checks the control fields (dpkg-deb -I) and the file list (dpkg-deb -c), then what
        Debian's tools say: lintian (no errors, no executable built without hardening; the rest
        is printed), appstreamcli validate --no-net, desktop-file-validate, man --warnings; and
        that the help pages are plain local HTML whose links all lead to shipped files.
"""

import argparse
import glob
import html.parser
import os
import re
import shutil
import subprocess
import sys
import time
import urllib.parse

PROGRAM_FOLDER = "usr/lib/quillmere"
# Every file the package holds, besides the samples; "->" marks a link and its target.
FILES = {
    "usr/bin/quillmere -> ../lib/quillmere/quillmere",
    f"{PROGRAM_FOLDER}/quillmere",
    f"{PROGRAM_FOLDER}/programfiles/Adobe/Reader/AcroRd32.exe",
    f"{PROGRAM_FOLDER}/Splash/splash.png",
    f"{PROGRAM_FOLDER}/drag.ico",
    f"{PROGRAM_FOLDER}/HAND-M.CUR",
    f"{PROGRAM_FOLDER}/index.html",
    f"{PROGRAM_FOLDER}/faq.html",
    f"{PROGRAM_FOLDER}/quillmere.css",
    f"{PROGRAM_FOLDER}/Video/Quillmere demo.webm",
    "usr/share/applications/quillmere.desktop",
    "usr/share/icons/hicolor/32x32/apps/quillmere.png",
    "usr/share/icons/hicolor/48x48/apps/quillmere.png",
    "usr/share/icons/hicolor/128x128/apps/quillmere.png",
    "usr/share/icons/hicolor/256x256/apps/quillmere.png",
    "usr/share/icons/hicolor/scalable/apps/quillmere.svg",
    "usr/share/metainfo/example.orvendal.Quillmere.metainfo.xml",
    "usr/share/man/man1/quillmere.1.gz",
    "usr/share/doc/quillmere/copyright",
    "usr/share/doc/quillmere/changelog.gz",
}
EXECUTABLES = {f"{PROGRAM_FOLDER}/quillmere", f"{PROGRAM_FOLDER}/programfiles/Adobe/Reader/AcroRd32.exe"}
# Field: a pattern its value must match.
FIELDS = {
    "Package": r"quillmere",
    "Architecture": r"amd64",
    "Section": r"utils",
    "Priority": r"optional",
    "Maintainer": r"Orvendal <support@orvendal\.example>",
    "Homepage": r"https://\S+",
    # From dpkg-shlibdeps (versioned), and the run-time packages the program loads itself.
    "Depends": r"(?=.*\blibqt6widgets6 \(>= [^)]+\))(?=.*\blibcups2 \(>= [^)]+\))"
               r"(?=.*\blibqt6svg6\b)"
               r"(?=.*\bqt6-image-formats-plugins\b)(?=.*\bfonts-crosextra-carlito\b).*",
    "Recommends": r"(?=.*\bcups\b).*",
}


class Failure(Exception):
    pass


def Expect(condition, message):
    if not condition:
        raise Failure(message)


def Run(argv, **kwargs):
    return subprocess.run(argv, capture_output=True, text=True, **kwargs)


def ThePackage(out):
    found = glob.glob(os.path.join(out, "quillmere_*_amd64.deb"))
    Expect(len(found) == 1, f"expected one package in {out}, found {found}")
    return found[0]


def Build(args):
    out = os.path.abspath(args.out)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    started = time.monotonic()
    made = Run(["cpack", "-G", "DEB", "--config", os.path.join(args.build_dir, "CPackConfig.cmake"),
                "-B", out])
    Expect(made.returncode == 0, f"cpack failed:\n{made.stdout}{made.stderr}")
    package = ThePackage(out)
    print(f"built {os.path.basename(package)} in {time.monotonic() - started:.1f} s")
    unpacked = Run(["dpkg", "-x", package, os.path.join(out, "root")])
    Expect(unpacked.returncode == 0, f"dpkg -x failed: {unpacked.stderr}")
    shutil.rmtree(os.path.join(out, "_CPack_Packages"), ignore_errors=True)


def ControlFields(package):
    info = Run(["dpkg-deb", "-I", package])
    Expect(info.returncode == 0, f"dpkg-deb -I failed: {info.stderr}")
    control = Run(["dpkg-deb", "-f", package])
    fields, description = {}, []
    for line in control.stdout.splitlines():
        if line.startswith(" "):
            description.append(line)
        else:
            name, _, value = line.partition(":")
            fields[name] = value.strip()
    return fields, description


def CheckControl(package, version):
    fields, paragraph = ControlFields(package)
    Expect(fields.get("Version") == version, f"Version is {fields.get('Version')!r}, the project "
           f"says {version!r}")
    for name, pattern in FIELDS.items():
        Expect(re.fullmatch(pattern, fields.get(name, "")) is not None,
               f"{name} is {fields.get(name)!r}")
    synopsis = fields.get("Description", "")
    Expect(0 < len(synopsis) <= 80 and not synopsis.lower().startswith(("a ", "an ", "the ")),
           f"the synopsis is {synopsis!r}")
    Expect(len(paragraph) >= 2 and all(len(line) <= 80 for line in paragraph),
           f"the description's paragraph is {paragraph}")
    print(f"Depends: {fields['Depends']}\nRecommends: {fields['Recommends']}")


def CheckFiles(package, samples):
    listing = Run(["dpkg-deb", "-c", package])
    Expect(listing.returncode == 0, f"dpkg-deb -c failed: {listing.stderr}")
    files, modes = set(), {}
    for line in listing.stdout.splitlines():
        # -rwxr-xr-x root/root   12345 2026-12-08 12:00 ./usr/lib/quillmere/quillmere
        mode, owner, _, _, _, path = line.split(None, 5)
        Expect(owner == "root/root", f"{path} belongs to {owner}")
        path = path[2:] if path.startswith("./") else path
        if mode.startswith("d"):
            Expect(mode == "drwxr-xr-x", f"folder {path} has mode {mode}")
            continue
        files.add(path)
        modes[path.split(" -> ")[0]] = mode
    expected = set(FILES) | {f"{PROGRAM_FOLDER}/Samples/{name}" for name in os.listdir(samples)}
    Expect(files == expected, f"missing: {sorted(expected - files)}; "
           f"not expected: {sorted(files - expected)}")
    for path, mode in modes.items():
        if mode.startswith("l"):
            continue
        wanted = "-rwxr-xr-x" if path in EXECUTABLES else "-rw-r--r--"
        Expect(mode == wanted, f"{path} has mode {mode}, expected {wanted}")


def CheckLintian(package):
    started = time.monotonic()
    lint = Run(["lintian", "--fail-on", "error", "--display-info", "--tag-display-limit", "0",
                package])
    print(f"lintian ({time.monotonic() - started:.1f} s):\n{lint.stdout}{lint.stderr}", end="")
    errors = [line for line in lint.stdout.splitlines() if line.startswith("E:")]
    Expect(lint.returncode == 0 and not errors, "lintian reports errors:\n" + "\n".join(errors))
    # The executables are built hardened, as Debian's own packages are: position-independent,
    # read-only relocations, symbols bound at start-up. "no-fortify-functions" is left out: lintian
    # says it of a program that has no call with a buffer size unknown at compile time, which is
    # what the main program is; the reader, which has such calls, shows them checked.
    hardening = [line for line in lint.stdout.splitlines()
                 if " hardening-" in line and
                 f"hardening-no-fortify-functions [{PROGRAM_FOLDER}/quillmere]" not in line]
    Expect(not hardening, "lintian finds executables built without hardening:\n" +
           "\n".join(hardening))


def CheckDesktopFiles(root):
    metainfo = os.path.join(root, "usr/share/metainfo/example.orvendal.Quillmere.metainfo.xml")
    valid = Run(["appstreamcli", "validate", "--no-net", metainfo])
    print(f"appstreamcli: {valid.stdout.strip()}")
    Expect(valid.returncode == 0, f"appstreamcli validate failed:\n{valid.stdout}{valid.stderr}")
    with open(metainfo, encoding="utf-8") as xml:
        text = xml.read()
    for element in ("<description>", "<screenshot ", "<release version=", "<content_rating",
                    "<launchable type=\"desktop-id\">quillmere.desktop</launchable>"):
        Expect(element in text, f"the AppStream file has no {element}")

    desktop = os.path.join(root, "usr/share/applications/quillmere.desktop")
    valid = Run(["desktop-file-validate", desktop])
    Expect(valid.returncode == 0 and not (valid.stdout + valid.stderr).strip(),
           f"desktop-file-validate:\n{valid.stdout}{valid.stderr}")

    page = os.path.join(root, "usr/share/man/man1/quillmere.1.gz")
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
    shown = Run(["man", "--warnings", "-l", page], env=env)
    Expect(shown.returncode == 0 and not shown.stderr.strip(),
           f"man --warnings:\n{shown.stderr}")
    for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "FILES", "ENVIRONMENT", "EXIT STATUS"):
        Expect(re.search(rf"^{section}$", shown.stdout, re.M), f"the manual page has no {section}")
    for name in ("Quillmere.ini", "Quillmere.ini.damaged", "lpoptions", "QUILLMERE_PROGRAM_FILES",
                 "CUPS_SERVER"):
        Expect(name in shown.stdout, f"the manual page does not mention {name}")


class PageReader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.tags = set()
        self.links = []

    def handle_starttag(self, tag, attrs):
        self.tags.add(tag)
        for name, value in attrs:
            if name in ("href", "src") and value:
                self.links.append(value)


def CheckHelpPages(root):
    folder = os.path.join(root, PROGRAM_FOLDER)
    for name in ("index.html", "faq.html"):
        reader = PageReader()
        with open(os.path.join(folder, name), encoding="utf-8") as page:
            reader.feed(page.read())
        Expect("script" not in reader.tags, f"{name} holds a script")
        Expect("quillmere.css" in reader.links, f"{name} does not use the shared style")
        for link in reader.links:
            target = urllib.parse.urlsplit(link)
            if target.scheme == "mailto" or (not target.scheme and not target.path):
                continue  # the support address, or a place on the same page
            Expect(not target.scheme and not target.netloc,
                   f"{name} links outside the program folder: {link}")
            path = os.path.join(folder, urllib.parse.unquote(target.path))
            Expect(os.path.exists(path), f"{name} links to {link}, which is not shipped")


def Check(args):
    out = os.path.abspath(args.out)
    package = ThePackage(out)
    root = os.path.join(out, "root")
    CheckControl(package, args.version)
    CheckFiles(package, args.samples)
    CheckDesktopFiles(root)
    CheckHelpPages(root)
    CheckLintian(package)


def Main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    commands = parser.add_subparsers(dest="command", required=True)
    build = commands.add_parser("build")
    build.add_argument("--build-dir", required=True)
    build.add_argument("--out", required=True)
    check = commands.add_parser("check")
    check.add_argument("--out", required=True)
    check.add_argument("--version", required=True)
    check.add_argument("--samples", required=True, help="the build's staged Samples folder")
    args = parser.parse_args()
    try:
        (Build if args.command == "build" else Check)(args)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    print("PASSED")
    return 0


if __name__ == "__main__":
    sys.exit(Main())
