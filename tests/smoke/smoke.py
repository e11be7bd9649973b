#!/usr/bin/env python3
"""Real-window checks of the program a user starts, each in its own Xvfb:

  window      the designed colours and places, then 開始 puts glyphs on the board and the
              clock runs
  play        a person put on an empty cell and pressed again opens "座標入力" below
              the main window; the pair typed on its keypad shows in the person's row
  gaps        at the scale QT_SCALE_FACTOR sets, the 3-pixel gaps between the board's
              cells are 3 × scale device pixels wide, rounded up or down, none differing
              from another by more than a pixel
  help        under openbox, the help window opens beside the main window and over part
              of it; a click on the main window brings it in front, and its 一覧 and
              終了 answer while help stays shown
  wayland     under weston with Qt's Wayland platform: the main window appears with its
              app id and caption; the keypad opens over it as its child, modal (a click
              on the main window's 評価, 一覧 or 終了 does nothing), and takes the
              digits typed on the keyboard; 終了 then ends the program with status 0 and
              no warning. Exits 77 (skipped) where weston cannot start
  nofont      without a Japanese face: one line on stderr names the package to install,
              a box in English says the same, and after its OK the main window opens
  english     under an English locale, a game to a verdict: Ａ put and its coordinates
              typed on the keypad captioned "Coordinates", then Test gives one of the
              verdicts in English
  screenshot  saves a started game as a PNG

Exit status 0 passes, 1 fails. Failing screenshots go to --artifacts, and for wayland the
program's protocol log and weston's log beside them.
"""

import argparse
import math
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from main_window import (BORDER, CAPTION, DIALOG_CAPTION, GROUND, HELP_CAPTION, HELP_OFFSET,  # noqa: E402
                         HYOUKA, INNER, ITIRAN, JIKAN, KAISI, NAVY, OWARI, RESULTS_BACK, RESULTS_CAPTION,
                         CLIENT_HEIGHT, CLIENT_WIDTH, Client, Game, board_gaps, cell_box, centre, check_design, coordinate_row,
                         find_client_anywhere, kigou)
from wayland import Toplevel, Unavailable, Weston, pointer_heard, toplevels  # noqa: E402
from xsession import Failed, XServer, require, wait_until  # noqa: E402

SKIPPED = 77  # ctest's SKIP_RETURN_CODE for these checks

MIRRORS_AT_FIRST_LEVEL = 3


XFT_DPI = None  # --xft-dpi


def started(game, artifacts):
    """Clicks 開始 and checks what a new game at the first level shows; the settled shot."""
    cells, shot = game.start_game()
    if not cells:
        require(["no inner cell shows a glyph within 10 s of clicking 開始"], shot, artifacts,
                "smoke_started.png")
    failures = []
    if len(cells) != MIRRORS_AT_FIRST_LEVEL:
        failures.append("%d inner cells show a glyph, not the %d mirrors of 初級: %s"
                        % (len(cells), MIRRORS_AT_FIRST_LEVEL, sorted(cells)))
    if not shot.glyph_cells(BORDER):
        failures.append("no border cell shows a view")
    require(failures, shot, artifacts, "smoke_started.png")
    return shot


def check_window(program, artifacts):
    with XServer(xft_dpi=XFT_DPI) as server, Game(server, program) as game:
        before = game.shot()
        failures = check_design(before)
        glyphs = before.glyph_cells(INNER + BORDER)
        if glyphs:
            failures.append("cells show glyphs before 開始: %s" % sorted(glyphs))
        require(failures, before, artifacts, "smoke_window.png")

        shot = started(game, artifacts)
        clock = before.box(JIKAN)
        if not wait_until(lambda: game.shot().box(JIKAN) != clock, 5, 0.1):
            require(["the clock text has not changed 5 s after 開始"], shot, artifacts, "smoke_clock.png")


def check_play(program, artifacts):
    with XServer(xft_dpi=XFT_DPI) as server, Game(server, program) as game:
        shot = started(game, artifacts)
        game.click(*centre(kigou(1)))  # tool Ｂ
        empty = next(c for c in INNER if shot.ink(c) == 0)
        # Two presses 10 pixels apart, so that the second is not taken for a double click.
        game.press_cell(empty, 7)
        placed, shot = game.settled(lambda s: empty in s.glyph_cells([empty]), 5)
        if not placed:
            require(["a press on the empty cell %s put nobody there" % (empty,)], shot, artifacts, "smoke_play.png")
        game.press_cell(empty, 17)
        dialog = server.window_named(game.app.pid, DIALOG_CAPTION, 10)
        if dialog is None:
            require(["no window %r within 10 s of pressing the person's cell %s" % (DIALOG_CAPTION, empty)],
                    game.shot(), artifacts, "smoke_play.png")
        _, main_top, _, main_height = server.geometry(game.window)
        _, dialog_top, _, _ = server.geometry(dialog)
        failures = []
        if abs(dialog_top - (main_top + main_height)) > 1:
            failures.append("dialog top %d is not at the main window's bottom %d"
                            % (dialog_top, main_top + main_height))
        if not wait_until(lambda: server.screenshot(dialog).pixel(2, 2) == NAVY, 5, 0.1):
            failures.append("the dialog's ground is not navy")
        shot = game.shot()
        if any(shot.ink_light(box) for box in coordinate_row(1)):
            failures.append("the coordinate row of Ｂ shows something before the dialog is confirmed")
        require(failures, shot, artifacts, "smoke_play.png")

        # The cell's own coordinates (numbering 1 to 8) on the keypad, then 終了.
        if not game.type_coordinates(dialog, empty):
            require(["the dialog is still open 10 s after 終了"], game.shot(), artifacts, "smoke_play.png")

        def typed(shot):  # light pixels in Ｂ's two boxes, once both show a number
            ink = tuple(shot.ink_light(box) for box in coordinate_row(1))
            return ink if all(ink) else None
        ink, shot = game.settled(typed, 5)
        failures = [] if ink else ["after 終了 the coordinate row of Ｂ does not show two numbers"]
        if any(shot.ink_light(box) for box in coordinate_row(0)):
            failures.append("the coordinate row of Ａ is not empty")
        require(failures, shot, artifacts, "smoke_play.png")


def check_help(program, artifacts):
    """Under openbox: the help window opens beside the main window, over 一覧; a click on
    the main window's ground brings the main window in front, and its 一覧 and 終了 then
    answer while help stays shown."""
    with XServer() as server, server.window_manager(), Game(server, program) as game:
        if game.choose_menu_item(4) is None:  # ヘルプ > 説明
            require(["the fifth menu (ヘルプ) did not open; titles at %s" % game.menu_titles()],
                    game.shot(), artifacts, "smoke_help.png")
        help_window = server.window_named(game.app.pid, HELP_CAPTION, 10)
        if help_window is None:
            require(["no window %r within 10 s of ヘルプ > 説明" % HELP_CAPTION], game.shot(), artifacts,
                    "smoke_help.png")
        main_left, main_top, _, _ = server.geometry(game.window)
        help_left, help_top, _, _ = server.geometry(help_window)
        offset = (help_left - main_left - game.client.left, help_top - main_top - game.client.top)
        itiran = centre(ITIRAN)
        left, top, width, height = ITIRAN

        def navy_over_itiran():  # the share of 一覧's face that shows help's navy ground, on the screen
            screen = Client(server.screenshot("root"), main_left + game.client.left, main_top + game.client.top)
            face = screen.box((left, top, round(left + width), round(top + height)))
            return sum(1 for rgb in face if rgb == NAVY) / len(face)
        covered = wait_until(lambda: navy_over_itiran() > 0.5, 5, 0.1)
        failures = []
        if offset != HELP_OFFSET:
            failures.append("help opened at %s from the main window's client area, not %s" % (offset, HELP_OFFSET))
        if not covered:
            failures.append("the help window does not stand over 一覧 when it opens")
        require(failures, server.screenshot("root"), artifacts, "smoke_help.png")

        game.click(*GROUND[1])  # left of the board, where help does not reach
        if not wait_until(lambda: navy_over_itiran() == 0, 5, 0.1):
            require(["a click on the main window leaves the help window over 一覧"],
                    server.screenshot("root"), artifacts, "smoke_help.png")
        game.click(*itiran)
        results = server.window_named(game.app.pid, RESULTS_CAPTION, 10)
        if results is None:
            require(["no window %r within 10 s of clicking 一覧 with help behind" % RESULTS_CAPTION],
                    server.screenshot("root"), artifacts, "smoke_help.png")
        server.click(results, *RESULTS_BACK)
        failures = [] if server.window_gone(game.app.pid, results) else ["結果一覧 is still open after 戻る"]
        if help_window not in server.visible_windows(game.app.pid):
            failures.append("the help window is no longer shown")
        require(failures, server.screenshot("root"), artifacts, "smoke_help.png")
        game.click(*centre(OWARI))
        try:
            code = game.app.process.wait(10)
        except subprocess.TimeoutExpired:
            code = None
        if code != 0:
            raise Failed("終了 with help behind the main window: the program %s"
                         % ("is still running after 10 s" if code is None else "ended with %s" % code))


def check_wayland(program, artifacts, app_id):
    """The program as a Wayland client of weston: its toplevels from its protocol log, its
    windows on weston's output, keys and clicks through weston's seat."""
    # The screen is larger than weston's output, so that the pointer can stand outside it.
    with XServer(size="1700x1300x24") as server, Weston(server, 1600, 1200) as weston, \
            weston.start(program) as app:
        try:
            _play_on_weston(weston, app, artifacts, app_id)
        except Failed:
            _save_logs(artifacts, {"smoke_wayland_client.log": app.errors(), "smoke_wayland_weston.log": weston.errors()})
            raise


def _save_logs(artifacts, logs):
    os.makedirs(artifacts, exist_ok=True)
    for name, text in logs.items():
        with open(os.path.join(artifacts, name), "w") as out:
            out.write(text)


def _play_on_weston(weston, app, artifacts, app_id):
    def made():  # every toplevel so far, in the order made
        return toplevels(app.errors())

    def shown(title):
        return next((t for t in made() if t.title == title and not t.destroyed), None)
    main = wait_until(lambda: shown(CAPTION) or not app.running(), 20, 0.1)
    if not app.running() and "platform plugin" in app.errors():
        raise Unavailable("Qt's Wayland platform did not load (Debian: qt6-wayland): " + app.errors()[-500:])
    if not isinstance(main, Toplevel):
        raise Failed("no toplevel %r within 20 s; the program %s" % (
            CAPTION, "is running" if app.running() else "ended: " + app.errors()[-1000:]))
    client = wait_until(lambda: find_client_anywhere(weston.screenshot()), 20, 0.1)
    if client is None:
        require(["weston's output shows no green client area within 20 s"], weston.screenshot(),
                artifacts, "smoke_wayland.png")
    failures = [] if main.app_id == app_id else ["app id %r, not %r" % (main.app_id, app_id)]
    alone = client.image.crop(client.left, client.top, CLIENT_WIDTH, CLIENT_HEIGHT)
    failures += check_design(Client(alone, 0, 0))
    require(failures, client, artifacts, "smoke_wayland.png")

    def shot():
        return Client(weston.screenshot(), client.left, client.top)

    def click(x, y):
        # The press follows only once the program has heard the pointer arrive: on a busy
        # machine weston can take the move late or not at all, and a press it hands on before
        # the pointer's enter reaches the program is lost.
        for _ in range(3):
            heard = pointer_heard(app.errors())
            weston.point(client.left + x, client.top + y)
            if wait_until(lambda: pointer_heard(app.errors()) > heard, 3, 0.05):
                weston.press()
                return
        raise Failed("the program heard no pointer moved to %s, %s of its client area, three times over"
                     % (round(x), round(y)))

    def board_started():
        return (lambda s: s.glyph_cells(INNER) and s)(shot())
    click(*centre(KAISI))
    started = wait_until(board_started, 5, 0.1)
    if not started:
        # Another 開始 only starts another puzzle; a press lost on the way is told from a
        # program that ignores 開始 by the second one.
        print("note: no glyph 5 s after the first 開始; pressing it again")
        click(*centre(KAISI))
        started = wait_until(board_started, 10, 0.1)
    if not started:
        require(["no inner cell shows a glyph within 5 s of clicking 開始, nor within 10 s of clicking it again"],
                shot(), artifacts, "smoke_wayland.png")
    click(*centre(kigou(1)))  # tool Ｂ
    empty = next(c for c in INNER if started.ink(c) == 0)
    left, top, _, bottom = cell_box(*empty, 0)
    click(left + 7, (top + bottom) / 2)
    if not wait_until(lambda: empty in shot().glyph_cells([empty]), 5, 0.1):
        require(["a press on the empty cell %s put nobody there" % (empty,)], shot(), artifacts,
                "smoke_wayland.png")
    before = shot()
    click(left + 17, (top + bottom) / 2)
    keypad = wait_until(lambda: shown(DIALOG_CAPTION), 10, 0.1)
    if keypad is None:
        require(["no toplevel %r within 10 s of pressing the person's cell %s" % (DIALOG_CAPTION, empty)],
                shot(), artifacts, "smoke_wayland.png")
    failures = [] if keypad.parent and keypad.parent.title == CAPTION else [
        "the keypad's parent is not the main window"]
    count = len(made())
    index = next(i for i, t in enumerate(made()) if t.title == DIALOG_CAPTION and not t.destroyed)

    def keypad_open():
        return not made()[index].destroyed

    # Modal: of 評価, 一覧 and 終了, the first the compositor left uncovered is clicked,
    # and neither a new window nor the end of the program follows.
    drawn = wait_until(lambda: (lambda s: changed(s.image, before.image, client) and s)(shot()), 5, 0.1)
    if not drawn:
        require(["the keypad does not show on weston's output within 5 s"], shot(), artifacts,
                "smoke_wayland.png")
    names = {OWARI: "終了", ITIRAN: "一覧", HYOUKA: "評価"}
    uncovered = [b for b in names if drawn.box(_box(b)) == before.box(_box(b))]
    if uncovered:
        click(*centre(uncovered[0]))
        wait_until(lambda: not app.running() or len(made()) > count, 2, 0.1)
        if not app.running() or len(made()) > count or not keypad_open():
            failures.append("a click on the main window's %s was taken with the keypad open"
                            % names[uncovered[0]])
    else:
        print("note: the keypad covers 評価, 一覧 and 終了; no click on the main window")
    require(failures, weston.screenshot(), artifacts, "smoke_wayland.png")

    # The cell's own coordinates typed into the two boxes, then Shift+Tab back past the
    # first box round to the keypad's 終了, and Space.
    weston.keys(str(empty[0]), "Tab", str(empty[1]), "shift+Tab", "shift+Tab", "space")
    if not wait_until(lambda: not keypad_open(), 10, 0.1):
        require(["the keypad is still open 10 s after typing %s, %s and pressing 終了" % empty
                 + "; windows made since: %s" % [t.title for t in made()[count:]]],
                weston.screenshot(), artifacts, "smoke_wayland.png")
    if len(made()) > count:
        require(["typing %s, %s on the keypad brought up %r" % (empty + (made()[-1].title,))],
                weston.screenshot(), artifacts, "smoke_wayland.png")
    if not wait_until(lambda: all(shot().ink_light(box) for box in coordinate_row(1)), 5, 0.1):
        require(["after 終了 the coordinate row of Ｂ does not show the typed numbers"],
                weston.screenshot(), artifacts, "smoke_wayland.png")

    click(*centre(OWARI))
    try:
        code = app.process.wait(10)
    except subprocess.TimeoutExpired:
        raise Failed("the program is still running 10 s after 終了")
    warnings = [line for line in app.errors().splitlines() if line.strip() and not line.startswith("[")]
    if code != 0 or warnings:
        raise Failed("終了 ended the program with %s; it wrote: %s" % (code, "\n".join(warnings[:20])))


def _box(place):
    left, top, width, height = place
    return (round(left), round(top), round(left + width), round(top + height))


def changed(image, before, client):
    """Whether a row of weston's output differs, the main window's clock (which ticks)
    left out."""
    stride = 3 * image.width
    clock = _box(JIKAN)
    for y in range(image.height):
        row, old = image.rgb[y * stride:(y + 1) * stride], before.rgb[y * stride:(y + 1) * stride]
        if client.top + clock[1] <= y < client.top + clock[3]:
            cut = 3 * (client.left + clock[0]), 3 * (client.left + clock[2])
            row, old = row[:cut[0]] + row[cut[1]:], old[:cut[0]] + old[cut[1]:]
        if row != old:
            return True
    return False


def check_gaps(program, artifacts):
    scale = float(os.environ.get("QT_SCALE_FACTOR", "1"))
    with XServer(size="1600x1200x24") as server, server.start(program) as app:
        window = server.window_named(app.pid, CAPTION, 20)
        if window is None:
            raise Failed("no window %r within 20 s" % CAPTION)
        # Each row of cells is crossed by 8 gaps, each column too: wait for a painted board.
        across, down = wait_until(lambda: (lambda g: g if len(g[0]) > 1000 and len(g[1]) > 1000 else None)(
            board_gaps(server.screenshot(window))), 10, 0.2) or ([], [])
        failures = []
        allowed = {math.floor(3 * scale), math.ceil(3 * scale)}
        for name, gaps in (("across", across), ("down", down)):
            widths = sorted(set(gaps))
            if not widths or max(widths) - min(widths) > 1 or not set(widths) <= allowed:
                failures.append("gaps %s at scale %s are %s pixels wide, not within %s"
                                % (name, scale, widths, sorted(allowed)))
        if failures:
            require(failures, server.screenshot(window), artifacts, "smoke_gaps.png")
        print("gaps across %s, down %s" % (sorted(set(across)), sorted(set(down))))


ENGLISH_LOCALE = "en_US.UTF-8"
ENGLISH_CAPTION = "Tavrelo"
ENGLISH_DIALOG_CAPTION = "Coordinates"
ENGLISH_VERDICTS = ("Correct", "Wrong Coordinates", "Wrong Views", "Both Wrong")


def check_english(program, artifacts):
    with XServer(xft_dpi=XFT_DPI, locale=ENGLISH_LOCALE) as server, \
            Game(server, program, caption=ENGLISH_CAPTION) as game:
        shot = started(game, artifacts)
        empty = next(c for c in INNER if shot.ink(c) == 0)
        game.press_cell(empty, 7)  # Ａ is chosen at the start of a game
        game.settled(lambda s: empty in s.glyph_cells([empty]), 5)
        game.press_cell(empty, 17)
        dialog = server.window_named(game.app.pid, ENGLISH_DIALOG_CAPTION, 10)
        if dialog is None:
            require(["no window %r within 10 s of pressing Ａ's cell %s" % (ENGLISH_DIALOG_CAPTION, empty)],
                    game.shot(), artifacts, "smoke_english.png")
        if not game.type_coordinates(dialog, empty):
            require(["the keypad is still open 10 s after Done"], game.shot(), artifacts, "smoke_english.png")
        game.click(*centre(HYOUKA))

        def verdict():
            for window in server.visible_windows(game.app.pid):
                if window != game.window and server.window_name(window) in ENGLISH_VERDICTS:
                    return window
            return None
        box = wait_until(verdict, 10, 0.1)
        if box is None:
            require(["no verdict box titled one of %s within 10 s of Test" % (ENGLISH_VERDICTS,)],
                    game.shot(), artifacts, "smoke_english.png")
        print("verdict:", server.window_name(box))


MISSING_FACE_TITLE = "Tavrelo"
MISSING_FACE_PACKAGE = "fonts-ipafont-gothic"


def check_no_japanese_face(program, artifacts):
    with XServer(xft_dpi=XFT_DPI) as server, server.start(program) as app:
        box = server.window_named(app.pid, MISSING_FACE_TITLE, 20)
        if box is None:
            raise Failed("no window %r within 20 s; stderr: %s" % (MISSING_FACE_TITLE, app.errors()[-2000:]))
        lines = [line for line in app.errors().splitlines() if MISSING_FACE_PACKAGE in line]
        failures = []
        if len(lines) != 1 or not lines[0].isascii():
            failures.append("stderr has not one ASCII line naming %s: %r" % (MISSING_FACE_PACKAGE, app.errors()))
        server.key(box, "Return")
        if server.window_named(app.pid, CAPTION, 20) is None:
            failures.append("no main window %r after the box was answered" % CAPTION)
        if failures:
            require(failures, server.screenshot(box), artifacts, "smoke_no_japanese_face.png")


def take_screenshot(program, path):
    with XServer(xft_dpi=XFT_DPI) as server, Game(server, program) as game:
        _, shot = game.start_game()
        clock = shot.box(JIKAN)
        # Let the clock show a running time, then take the picture.
        wait_until(lambda: game.shot().box(JIKAN) != clock, 5, 0.1)
        _, shot = game.settled(lambda s: frozenset(s.glyph_cells(INNER + BORDER)), 5)
        if shot is None:
            raise Failed("no screenshot")
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        shot.image.save_png(path)
        print("saved", path)
        return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True, help="the tavrelo executable")
    parser.add_argument("--artifacts", default=".", help="directory for failing screenshots")
    parser.add_argument("--xft-dpi", type=int, help="the desktop font DPI the program finds")
    parser.add_argument("--app-id", help="the app id the program gives its windows (wayland)")
    parser.add_argument("check", choices=("window", "play", "help", "wayland", "gaps", "nofont", "english", "screenshot"))
    parser.add_argument("output", nargs="?", help="PNG path for screenshot")
    args = parser.parse_args()
    global XFT_DPI
    XFT_DPI = args.xft_dpi
    try:
        if args.check == "window":
            status = check_window(args.program, args.artifacts)
        elif args.check == "play":
            status = check_play(args.program, args.artifacts)
        elif args.check == "help":
            status = check_help(args.program, args.artifacts)
        elif args.check == "wayland":
            status = check_wayland(args.program, args.artifacts, args.app_id)
        elif args.check == "gaps":
            status = check_gaps(args.program, args.artifacts)
        elif args.check == "nofont":
            status = check_no_japanese_face(args.program, args.artifacts)
        elif args.check == "english":
            status = check_english(args.program, args.artifacts)
        else:
            if not args.output:
                parser.error("screenshot needs an output path")
            status = take_screenshot(args.program, args.output)
    except (Failed, AssertionError) as failure:
        print("FAIL:", failure, file=sys.stderr)
        return 1
    except Unavailable as reason:
        print("SKIP:", reason)
        return SKIPPED
    if status is None:
        print("PASS:", args.check)
    return status or 0


if __name__ == "__main__":
    sys.exit(main())
