# SPDX-License-Identifier: GPL-3.0-or-later
"""The game as a screen reader meets it: started under Xvfb with Qt's
accessibility on, found and read through AT-SPI only, and played with key
presses sent by xdotool. Runs inside a private session bus (see the .sh).

Exit 0 when the cell "e2, Beyaz Piyon" is found, e2-e4 is played by keys,
the cursor's cell is focused, and the message line's name, changed by an
event, names the computer's answer; 77 when the accessibility bus cannot
start; 1 otherwise.

With --english (run with LANGUAGE=en, or a desktop of another language) the
same game is played in English, and every name and description of the whole
tree (the window, its menus and items, the status, the board, the move list,
the About box and the layout dialog) is read: not one may hold a letter only
Turkish has, but for the language item "Türkçe". Every problem is listed
before the test fails."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

GAME = sys.argv[1]
ENGLISH = "--english" in sys.argv[2:]
SKIP = 77

# What the game says, in the language of the run.
if ENGLISH:
    WORDS = dict(status="Status", e2="e2, White Pawn", plies="Half-moves", plies_after="Half-moves: 2",
                 e4="e4, White Pawn", e2_after="e2, empty")

    def names_answer(name):
        return "omputer" in name
else:
    WORDS = dict(status="Durum", e2="e2, Beyaz Piyon", plies="Yarım hamle", plies_after="Yarım hamle: 2",
                 e4="e4, Beyaz Piyon", e2_after="e2, boş")

    def names_answer(name):
        return name.startswith("Bilgisayar ") and "oynadı" in name

TURKISH_ONLY = set("çğıİöşüÇĞÖŞÜ")
LANGUAGE_ITEM = "Türkçe"  # each language's item is named in itself
problems = []  # the English run's findings, told all at once


def fail(message):
    print("FAIL:", message, flush=True)
    sys.exit(1)


def start_xvfb():
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        number = pipe.readline().strip()
    if not number:
        fail("Xvfb did not start")
    return xvfb, ":" + number


def accessibility_bus_up():
    # The session bus starts the accessibility bus on the first request for
    # its address.
    probe = subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply", "/org/a11y/bus",
                            "org.a11y.Bus.GetAddress"], capture_output=True, text=True, timeout=20)
    return probe.returncode == 0 and "unix:" in probe.stdout


def pump(seconds=0.0):
    """Lets AT-SPI deliver its events for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.05)


def wait_for(what, test, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        try:
            value = test()
        except Exception:  # an object may vanish or be half made while we look
            value = None
        if value:
            return value
        time.sleep(0.2)
    fail("timed out waiting for " + what)


def find(root, predicate):
    """The first object under root, breadth first, that satisfies predicate;
    objects that cannot be read (menus not yet built) are passed over."""
    queue = [root]
    while queue:
        node = queue.pop(0)
        try:
            if node is not root and predicate(node):
                return node
            queue.extend(node.getChildAtIndex(i) for i in range(node.childCount))
        except Exception:
            continue
    return None


def walk(root):
    """Every object under root that can be read, root included."""
    out, queue = [], [root]
    while queue:
        node = queue.pop(0)
        try:
            out.append(node)
            queue.extend(node.getChildAtIndex(i) for i in range(node.childCount))
        except Exception:
            continue
    return out


def read_texts(app, where):
    """Names and descriptions of the whole tree; a Turkish-only letter in one
    is a problem. Returns the names seen."""
    seen = []
    for node in walk(app):
        try:
            texts = [("name", node.name or ""), ("description", node.description or "")]
            role = node.getRoleName()
        except Exception:
            continue
        for kind, text in texts:
            if kind == "name":
                seen.append(text)
            if text == LANGUAGE_ITEM or not TURKISH_ONLY.intersection(text):
                continue
            problem = "%s: %s %s %r" % (where, role, kind, text)
            if problem not in problems:
                problems.append(problem)
    return seen


def expect(condition, message):
    if ENGLISH:
        if not condition:
            problems.append(message)
    elif not condition:
        fail(message)


def game_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name and "Zelvo" in app.name:
            return app
    return None


def press(env_x, *keys):
    for key in keys:
        subprocess.run(["xdotool", "key", "--delay", "80", key], env=env_x, check=True, timeout=30)
        pump(0.3)


def read_dialogs(app, env_x):
    """The move list, the About box and the layout dialog, opened and read."""
    press(env_x, "F7")  # the move list
    pump(1.0)
    read_texts(app, "with the move list")
    about = find(app, lambda a: a.getRole() == pyatspi.ROLE_MENU_ITEM and a.name == "About Zelvo Chess")
    if about is None:
        problems.append('no menu item "About Zelvo Chess"')
    else:
        about.queryAction().doAction(0)
        box = wait_for("the About box", lambda: find(app, lambda a: a.name == "About Zelvo Chess 1.2" and
                                                     a.getRole() != pyatspi.ROLE_LABEL), 30)
        read_texts(box, "in the About box")
        names = [node.name for node in walk(box)]
        print("About box:", names, flush=True)
        expect("OK" in names and "Open the help page" in names, "the About box's names: %r" % names)
        ok = find(box, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        if ok is not None:
            ok.queryAction().doAction(0)
        pump(1.0)
    press(env_x, "ctrl+shift+l")  # the layout dialog, in no menu
    dialog = wait_for("the layout dialog", lambda: find(app, lambda a: a.name == "Square layout"), 30)
    read_texts(dialog, "in the layout dialog")
    names = [node.name for node in walk(dialog)]
    print("layout dialog:", names, flush=True)
    expect("Apply" in names, "the layout dialog's names: %r" % names)


def main():
    xvfb, display = start_xvfb()
    game = None
    folder = None
    try:
        if not accessibility_bus_up():
            print("SKIP: the accessibility bus does not start on this session bus")
            return SKIP
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        if not ENGLISH:
            env["LANGUAGE"] = "tr"  # the Turkish game, whatever the machine's language
        # The game reads and writes its files beside itself; a copy in a
        # folder of the test's own keeps the build tree clean.
        folder = tempfile.mkdtemp(prefix="zelvo-a11y-")
        copy = os.path.join(folder, os.path.basename(GAME))
        subprocess.run(["cp", GAME, copy], check=True)
        # Its catalogues lie beside it in the build tree.
        locale = os.path.join(os.path.dirname(GAME), "locale")
        if os.path.isdir(locale):
            shutil.copytree(locale, os.path.join(folder, "locale"))
        game = subprocess.Popen([copy], env=env, cwd=folder)

        names = []  # name changes of the message line, as AT-SPI reports them

        def on_name(event):
            try:
                if event.source.description == WORDS["status"]:
                    names.append(event.source.name)
            except Exception:
                pass

        pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")

        app = wait_for("the game on the accessibility bus", game_application, 60)
        if ENGLISH:
            expect(app.name == "Zelvo Chess", "the application is named %r" % app.name)
        e2 = wait_for('the cell "%s"' % WORDS["e2"],
                      lambda: find(app, lambda a: a.getRole() == pyatspi.ROLE_TABLE_CELL and
                                   a.name.startswith("e2, ")), 30)
        expect(e2.name == WORDS["e2"], "e2 reads %r" % e2.name)
        table = e2.parent
        if table.getRole() != pyatspi.ROLE_TABLE or table.childCount != 64:
            fail("the cell's parent is no 8x8 table: %s with %d children" % (table.getRoleName(), table.childCount))
        status = find(app, lambda a: a.getRole() == pyatspi.ROLE_LABEL and a.description == WORDS["status"])
        plies = find(app, lambda a: a.getRole() == pyatspi.ROLE_LABEL and a.name.startswith(WORDS["plies"]))
        if status is None or plies is None:
            fail("the message line or the ply counter is not in the tree")
        print("found:", e2.name, "|", status.name, "|", plies.name, flush=True)
        if ENGLISH:
            names_seen = read_texts(app, "at the start")
            for name in ["Zelvo Chess", "Game", "Options", "Edit", "Help", "Language", "English", "Desktop Language",
                         "New", "Easy", "Hard", "About Zelvo Chess", "Chessboard"]:
                expect(name in names_seen, "no object is named %r" % name)
            start_line = status.name

        # The keys: the board has them from the start, its cursor on e2.
        env_x = dict(os.environ, DISPLAY=display)
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Zelvo"], env=env_x,
                                capture_output=True, text=True, timeout=30).stdout.split()
        if window:
            subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], env=env_x, timeout=30)
        for key in ["space", "Up", "Up", "space"]:
            subprocess.run(["xdotool", "key", "--delay", "80", key], env=env_x, check=True, timeout=30)
            pump(0.3)

        if ENGLISH:
            # Played once the ply counter says so; the words of the answer are
            # read below, with every other text.
            wait_for("the computer's answer", lambda: plies.name == WORDS["plies_after"], 90)
            pump(1.0)
            said = status.name
            expect(names_answer(said) and said != start_line,
                   "the message line does not name the computer's answer: %r" % said)
            expect(any(names_answer(n) for n in names),
                   "no name-change event carried the answer; events seen: %r" % names)
        else:
            said = wait_for("the message line to name the computer's answer",
                            lambda: status.name if names_answer(status.name) else None, 90)
            pump(1.0)
            if not any(n.startswith("Bilgisayar ") for n in names):
                fail("no name-change event carried the answer; events seen: %r" % names)
        print("message line:", said, flush=True)
        expect(plies.name == WORDS["plies_after"], "ply counter reads %r" % plies.name)
        e4 = table.getChildAtIndex(4 * 8 + 4)
        expect(e4.name == WORDS["e4"], "e4 reads %r" % e4.name)
        expect(e4.getState().contains(pyatspi.STATE_FOCUSED), "the cursor's cell e4 is not focused")
        e2_after = table.getChildAtIndex(6 * 8 + 4).name
        expect(e2_after == WORDS["e2_after"], "e2 reads %r after the move" % e2_after)
        if ENGLISH:
            read_texts(app, "after the move")
            read_dialogs(app, env_x)
            if problems:
                print("FAIL: %d problems in English:" % len(problems), flush=True)
                for problem in problems:
                    print("  " + problem, flush=True)
                return 1
        print("ok", flush=True)
        return 0
    finally:
        if game is not None:
            game.kill()
            game.wait()
        xvfb.terminate()
        xvfb.wait()
        if folder:
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
