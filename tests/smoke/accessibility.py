#!/usr/bin/env python3
"""What a screen reader reads of the real program: its windows seen through AT-SPI, in a
private Xvfb with a private D-Bus session and accessibility bus.

  check   after 開始 every cell's name matches what the screenshot shows; the names of
          a person's cell, an empty cell, a mirror, a view and an empty border cell; a
          person put down and a change of numbering change them, and a screen reader
          hears of the changes; a coordinate row reads as one sentence; the selected
          tool is checked; the keypad's boxes are named with their person and it is
          described by its prompt; the clock is named; the help window has a window's
          role and its headings as its description; the results list reads each place,
          the run bests and this time as sentences, and no separator; 終 pressed
          through its action returns before the box it opens; by keys, a new game
          and a person put on the board are heard as an object taking the focus
  count   prints how many labels the started game shows and how many have no name

The program is driven with real clicks (xdotool) at the places AT-SPI reports.
Exit status 0 passes, 1 fails.
"""

import argparse
import os
import re
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from main_window import BORDER, DIALOG_CAPTION, INNER, Game  # noqa: E402
from xsession import Failed, XServer, rerun_in_dbus_session, wait_until  # noqa: E402
from xsession import require as require_shot  # noqa: E402

HELP_CAPTION = "ポルテカ2"
NEW_PUZZLE = "新しい問題が始まりました。"
BOARD = "盤"
EMPTY_CELL = "空き"
NO_VIEW = "なし"
MIRRORS = {"鏡 右上がり", "鏡 右下がり"}
PERSONS = "ＡＢＣＤＥ"
SIDES = {"左": lambda x, y: x == 0, "右": lambda x, y: x == 9, "下": lambda x, y: y == 0,
         "上": lambda x, y: y == 9}


def private_session():
    """Runs this script again inside its own D-Bus session, with a runtime directory of its
    own so that the accessibility bus it starts is nobody else's."""
    with tempfile.TemporaryDirectory(prefix="tavrelo-atspi-") as runtime:
        os.chmod(runtime, 0o700)
        return rerun_in_dbus_session(dict(os.environ, XDG_RUNTIME_DIR=runtime, TAVRELO_ATSPI_INNER="1"), 180)


class Reader:
    """The program's accessible objects, found by walking its AT-SPI tree."""

    def __init__(self):
        import pyatspi  # connects to the accessibility bus of this session
        self.atspi = pyatspi
        self.pid = None

    def listen(self, *kinds):
        """Records the events of these kinds from now on: (kind, source name, detail1)."""
        self.events, self.focused = [], []

        def record(event):
            try:
                self.events.append((event.type, event.source.name if event.source else None, event.detail1))
                if event.type == "object:state-changed:focused" and event.detail1:
                    self.focused.append((event.source.name, event.source.description))
            except Exception:  # a source that went away
                pass
        self._listener = record
        self.atspi.Registry.registerEventListener(record, *kinds)

    @staticmethod
    def _deliver(most=1000):
        """Delivers the events that have arrived, at most `most` of them, so that a bus
        flooding the loop cannot keep a wait from reaching its bound."""
        from gi.repository import GLib
        context = GLib.MainContext.default()
        for _ in range(most):
            if not context.iteration(False):
                return

    def heard(self, event, timeout=10):
        """Whether `event` arrives within timeout s; events are delivered while waiting."""
        def probe():
            self._deliver()
            return event in self.events
        return bool(wait_until(probe, timeout, 0.05))

    def focus_after(self, count, probe, timeout=10):
        """The first object to take the focus after the first `count` that probe(name,
        description) accepts, within timeout s."""
        def found():
            self._deliver()
            return next((f for f in self.focused[count:] if probe(*f)), None)
        return wait_until(found, timeout, 0.05)

    def app(self):
        for app in self.atspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == self.pid:
                    return app
            except Exception:  # an application that went away while being asked
                pass
        return None

    def walk(self, node=None):
        node = node or self.app()
        if node is None:
            return
        yield node
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                yield from self.walk(child)

    def top_levels(self):
        app = self.app()
        return [app.getChildAtIndex(i) for i in range(app.childCount if app else 0)]

    def states(self, node):
        return {self.atspi.stateToString(s) for s in node.getState().getStates()}

    def showing(self, node):
        return "showing" in self.states(node)

    def labels(self):
        return [n for n in self.walk() if n.getRoleName() == "label"]

    def centre(self, node):
        box = node.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        return box.x + box.width / 2, box.y + box.height / 2


def expected_cell(x, y, jiku):
    """The start of the name of cell (x, y), its coordinates in the numbering jiku."""
    if 1 <= x <= 8 and 1 <= y <= 8:
        return "%d, %d " % (x - jiku, y - jiku)
    side = next(s for s, on in SIDES.items() if on(x, y))
    return "%s %d から " % (side, (y if x in (0, 9) else x) - jiku)


def names_by_cell(reader, jiku):
    """({cell: what its name says it shows}, {cell: its node}) of the cells whose names
    give their place in the numbering jiku."""
    places = {expected_cell(*cell, jiku): cell for cell in INNER + BORDER}
    found, nodes = {}, {}
    for node in reader.labels():
        name = node.name or ""
        place = re.match(r"-?\d+, -?\d+ |\S+ -?\d+ から ", name)
        cell = places.get(place.group(0)) if place else None
        if cell is not None:
            found[cell], nodes[cell] = name[place.end():], node
    return found, nodes


def require(failures, game, artifacts, name):
    """As xsession.require, with the window's screenshot taken only on failure."""
    if failures:
        require_shot(failures, game.shot(), artifacts, name)


class Session:
    """The program on its X server, read through AT-SPI and clicked where AT-SPI says."""

    def __init__(self, server, game, reader):
        self.server, self.game, self.reader = server, game, reader

    def click(self, node):
        x, y = self.reader.centre(node)
        self.server.run("xdotool", "mousemove", str(round(x)), str(round(y)), "click", "1")

    def find(self, role, name, root=None, timeout=10):
        def probe():
            for node in self.reader.walk(root):
                if node.getRoleName() == role and node.name == name and self.reader.showing(node):
                    return node
            return None
        return wait_until(probe, timeout, 0.1)

    def cells(self, jiku, settled=None, timeout=10):
        """{cell: what its name says it shows} once all 96 cells are named in numbering
        jiku and `settled` (if given) accepts them."""
        def probe():
            found, _ = names_by_cell(self.reader, jiku)
            return found if len(found) == 96 and (settled is None or settled(found)) else None
        return wait_until(probe, timeout, 0.2) or names_by_cell(self.reader, jiku)[0]

    def checked_tools(self):
        return {n.name for n in self.reader.walk() if n.getRoleName() in ("radio button", "toggle button", "check box")
                and self.reader.showing(n) and "checked" in self.reader.states(n)}


def check(program, artifacts):
    reader = Reader()  # the accessibility bus is up before the program starts
    with XServer() as server, Game(server, program) as game:
        reader.pid = game.app.pid
        session = Session(server, game, reader)
        empty = session.cells(0)
        failures = []
        if len(empty) != 96:
            failures.append("%d cells are named before 開始, not 96" % len(empty))
        failures += ["cell %s reads %r before 開始" % (c, what) for c, what in sorted(empty.items())
                     if what != (EMPTY_CELL if c in INNER else NO_VIEW)]
        require(failures, game, artifacts, "atspi_before.png")

        # After 開始 a cell is named for what it shows: a glyph on the screen, a name
        # other than empty and no one.
        _, shot = game.start_game()
        shown = shot.glyph_cells(INNER + BORDER)
        names = session.cells(0, lambda found: {c for c, what in found.items()
                                                if what not in (EMPTY_CELL, NO_VIEW)} == shown)
        failures = ["cell %s reads %r but %s" % (c, what, "shows a glyph" if c in shown else "shows none")
                    for c, what in sorted(names.items()) if (what not in (EMPTY_CELL, NO_VIEW)) != (c in shown)]
        mirrors = [c for c in INNER if names.get(c) in MIRRORS]
        if len(mirrors) != 3:
            failures.append("%d inner cells are named as mirrors, not the 3 of 初級: %s" % (len(mirrors), names))
        if not any(names.get(c, "") in PERSONS for c in BORDER):
            failures.append("no border cell is named for a person it sees")
        if session.checked_tools() != {"Ａ"}:
            failures.append("checked tools after 開始: %s, not Ａ" % session.checked_tools())
        if not session.find("label", "Ａ の座標 未入力"):
            failures.append("no label reads Ａ's empty coordinate row as one sentence")
        parts = [n.name for n in reader.labels() if reader.showing(n) and n.name in ("（", "，", "）")]
        if parts:
            failures.append("the coordinate rows' brackets are read on their own: %s" % parts)
        clock = [n.name for n in reader.labels() if n.name.startswith("経過時間 ")]
        if not clock or not re.fullmatch(r"経過時間 \d:\d\d:\d\d", clock[0]):
            failures.append("the clock is named %s" % clock)
        require(failures, game, artifacts, "atspi_started.png")

        # Ｃ put on an empty cell: the cell says so and Ｃ is the checked tool, and a screen
        # reader is told of both.
        reader.listen("object:state-changed:checked", "object:property-change:accessible-name")
        cell = next(c for c in INNER if names[c] == EMPTY_CELL)
        session.click(session.find("radio button", "Ｃ"))
        _, nodes = names_by_cell(reader, 0)
        session.click(nodes[cell])
        names = session.cells(0, lambda found: found.get(cell) == "Ｃ")
        failures = []
        if names.get(cell) != "Ｃ":
            failures.append("the cell %s Ｃ was put on reads %r" % (cell, names.get(cell)))
        if session.checked_tools() != {"Ｃ"}:
            failures.append("checked tools after choosing Ｃ: %s" % session.checked_tools())
        placed = expected_cell(*cell, 0) + "Ｃ"
        for event in (("object:state-changed:checked", "Ｃ", 1), ("object:state-changed:checked", "Ａ", 0),
                      ("object:property-change:accessible-name", placed, 0)):
            if not reader.heard(event):
                failures.append("no event %s; heard %s" % (event, reader.events[-10:]))
        require(failures, game, artifacts, "atspi_placed.png")

        # Its coordinates typed on the keypad, whose boxes are named after their axis.
        session.click(nodes[cell])
        keypad = session.find("dialog", DIALOG_CAPTION)
        if keypad is None:
            require(["no dialog %r after pressing Ｃ's cell" % DIALOG_CAPTION], game, artifacts, "atspi_keypad.png")
        boxes = sorted(n.name for n in reader.walk(keypad) if n.getRoleName() == "text")
        failures = [] if boxes == ["Ｃ の x 座標", "Ｃ の y 座標"] else ["the keypad's boxes are named %s" % boxes]
        if keypad.description != "Ｃの座標を入力しなさい。":
            failures.append("the keypad's description is %r, not its prompt" % keypad.description)
        for key in (str(cell[0]), "次へ", str(cell[1]), "終了"):
            session.click(session.find("push button", key, keypad))
        sentence = "Ｃ の座標 %d, %d" % cell
        if not session.find("label", sentence):
            failures.append("no label reads %r after the keypad closed" % sentence)
        require(failures, game, artifacts, "atspi_keypad.png")

        # The numbering -4 to 3 renames every cell.
        session.click(session.find("push button", "1～8"))
        names = session.cells(5)
        failures = [] if len(names) == 96 else ["%d cells are named in the numbering -4 to 3" % len(names)]
        require(failures, game, artifacts, "atspi_numbering.png")

        check_keys(session, game, artifacts)

        # The help window: a window with its caption, not a plain panel.
        session.click(session.find("menu item", "ヘルプ"))
        session.click(session.find("menu item", "説明"))
        def help_window():
            return next((n for n in reader.top_levels() if n.name == HELP_CAPTION and reader.showing(n)), None)
        window = wait_until(help_window, 10, 0.1)
        if window is None:
            require(["no window %r is shown after ヘルプ, 説明" % HELP_CAPTION], game, artifacts, "atspi_help.png")
        failures = []
        if window.getRoleName() not in ("frame", "window", "dialog"):
            failures.append("the help window's role is %r" % window.getRoleName())
        # It reads its headings, its text and then its keys; its labels are not read again.
        if not (window.description.startswith("ポルテカ1b ゲームの説明 水色の８×８ますの鏡の国です。")
                and "キー操作: Tab で盤へ。" in window.description):
            failures.append("the help window's description is %r, not its text and keys" % window.description)
        read = [n.name for n in reader.walk(window) if reader.showing(n) and n.getRoleName() == "label"]
        if read:
            failures.append("the help window's labels are read besides its description: %s" % read)
        require(failures, game, artifacts, "atspi_help.png")
        server.key(game.window, "Escape")  # the main window's Escape does nothing
        session.click(session.find("push button", "戻る", window))

        check_results_list(session, game, artifacts)
        check_press_returns(session, game, artifacts)


def check_keys(session, game, artifacts):
    """By keys: the desktop's key for a new game starts one, and the object with the focus
    takes it afresh, saying so; Tab reaches the board's cursor cell; Ｃ put there with the
    keyboard is heard as that cell taking the focus with its new content, and Delete
    leaves it there, the cell saying why."""
    reader, server = session.reader, session.server
    reader.listen("object:state-changed:focused")
    server.key(game.window, "ctrl+n")
    told = reader.focus_after(0, lambda name, description: NEW_PUZZLE in (name or "") + (description or ""))
    failures = [] if told else ["no object took the focus saying %r after ctrl+n: %s" % (NEW_PUZZLE, reader.focused)]
    require(failures, game, artifacts, "atspi_keys.png")

    def on_cell(name, _):
        return re.match(r"-?\d+, -?\d+ ", name or "")
    heard = None
    for _ in range(30):  # Tab to the board, then right to an empty cell
        count = len(reader.focused)
        server.key(game.window, "Right" if heard and on_cell(*heard) else "Tab")
        # The board takes the focus before the cell under its cursor does.
        heard = reader.focus_after(count, lambda name, _: name != BOARD, 5)
        if heard and on_cell(*heard) and heard[0].endswith(EMPTY_CELL):
            break
    else:
        require(["Tab and Right reached no empty cell: %s" % reader.focused[-5:]], game, artifacts, "atspi_keys.png")
    place = on_cell(*heard).group(0)
    count = len(reader.focused)
    server.key(game.window, "c")
    server.key(game.window, "space")
    placed = reader.focus_after(count, lambda name, _: name == place + "Ｃ")
    failures = [] if placed else ["Ｃ put on %r by keys: no cell took the focus as %r; heard %s"
                                  % (heard[0], place + "Ｃ", reader.focused[count:])]
    require(failures, game, artifacts, "atspi_keys.png")

    # Delete in play leaves Ｃ where it is, and the cell says why.
    count = len(reader.focused)
    server.key(game.window, "Delete")
    kept = reader.focus_after(count, lambda name, _: name == place + "Ｃ 消せるのは作成中だけです")
    failures = [] if kept else ["Delete on %r: heard %s" % (place + "Ｃ", reader.focused[count:])]
    require(failures, game, artifacts, "atspi_keys.png")


def check_results_list(session, game, artifacts):
    """一覧: each place reads as one sentence, this time too; the lines that divide it
    and the labels the sentences are made of are not read."""
    reader = session.reader
    session.click(session.find("push button", "一覧"))
    window = wait_until(lambda: next((n for n in reader.top_levels() if n.name == "結果一覧"
                                      and reader.showing(n)), None), 10, 0.1)
    if window is None:
        require(["no window 結果一覧 after 一覧"], game, artifacts, "atspi_results.png")
    read = [n.name for n in reader.walk(window) if reader.showing(n) and n.getRoleName() != "dialog"]
    failures = []
    places = [name for name in read if re.fullmatch(r"\d位 .+ \d+:\d\d:\d\d", name or "")]
    if len(places) != 5:
        failures.append("%d places read as sentences, not 5: %s" % (len(places), read))
    if any("今回の記録" in (name or "") for name in read):
        failures.append("this time is read among the run bests, not after them: %s" % read)
    best = [name for name in read if re.fullmatch(r"あなたの記録 \d位 \d+:\d\d:\d\d", name or "")]
    if len(best) != 3:
        failures.append("%d run bests read as sentences, not 3: %s" % (len(best), read))
    separators = [n for n in reader.walk(window) if n.getRoleName() == "separator" and reader.showing(n)]
    if separators:
        failures.append("%d separator lines are read" % len(separators))
    if window.description != "成績一覧 初級 -4～3 今回の記録 0:00:00":  # the numbering chosen above
        failures.append("the results window's description is %r" % window.description)
    require(failures, game, artifacts, "atspi_results.png")
    session.click(session.find("push button", "戻る", window))


def check_press_returns(session, game, artifacts):
    """終 pressed through its action in the creation mode, with nobody put: the press
    returns at once, and the box it opens is shown after it."""
    import time
    reader = session.reader
    session.click(session.find("push button", "作成"))
    welcome = session.find("push button", "OK")
    if welcome is None:
        require(["no box with OK after 作成"], game, artifacts, "atspi_press.png")
    session.click(welcome)
    finish = session.find("radio button", "終")
    if finish is None:
        require(["no tool 終 in the creation mode"], game, artifacts, "atspi_press.png")
    started = time.monotonic()
    finish.queryAction().doAction(0)
    took = time.monotonic() - started
    failures = [] if took < 2 else ["pressing 終 through its action took %.1f s to return" % took]
    box = session.find("push button", "OK")
    if box is None:
        failures.append("pressing 終 through its action opened no box")
    require(failures, game, artifacts, "atspi_press.png")
    session.click(box)


def count(program):
    reader = Reader()
    with XServer() as server, Game(server, program) as game:
        reader.pid = game.app.pid
        if not wait_until(lambda: reader.app() and len(reader.labels()) > 100, 20, 0.2):
            raise Failed("the program does not show its labels through AT-SPI within 20 s")
        game.start_game()
        labels = [n for n in reader.labels() if reader.showing(n)]
        unnamed = [n for n in labels if not n.name]
        print("labels shown: %d, without a name: %d" % (len(labels), len(unnamed)))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True, help="the tavrelo executable")
    parser.add_argument("--artifacts", default=".", help="directory for failing screenshots")
    parser.add_argument("check", choices=("check", "count"))
    args = parser.parse_args()
    if not os.environ.get("TAVRELO_ATSPI_INNER"):
        return private_session()
    os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    try:
        if args.check == "count":
            count(args.program)
        else:
            check(args.program, args.artifacts)
    except (Failed, AssertionError) as failure:
        print("FAIL:", failure, file=sys.stderr)
        return 1
    print("PASS:", args.check)
    return 0


if __name__ == "__main__":
    sys.exit(main())
