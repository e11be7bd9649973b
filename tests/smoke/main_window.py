"""The main window as designed, seen from outside on a screenshot: where its client area
is, where the board cells and buttons stand (pixels of the client area, fractions
carried as designed), what a cell shows; and the real program driven through it.
"""

import math

from xsession import wait_until

CAPTION = "ポルテカ１b (Tavrelo)"
CLIENT_WIDTH, CLIENT_HEIGHT = 447, 351

# &H00BBGGRR colours of the design, as RGB.
GREEN = (0, 128, 0)         # &H00008000, the ground
MAGENTA = (255, 0, 255)     # &H00FF00FF, border cells
LIGHT_CYAN = (0, 255, 255)  # &H00FFFF00, inner cells
NAVY = (0, 0, 128)          # &H00800000, the keypad dialog's ground

CELL_SIZE = 24.8
CELL_PITCH = 27.8
CORNERS = {(0, 0), (0, 9), (9, 0), (9, 9)}
CELLS = [(x, y) for x in range(10) for y in range(10) if (x, y) not in CORNERS]
INNER = [(x, y) for (x, y) in CELLS if 1 <= x <= 8 and 1 <= y <= 8]
BORDER = [c for c in CELLS if c not in INNER]

# Places of the ground where nothing stands: beside the board, between the buttons and
# the board, the far corners of the client area.
GROUND = [(3, 3), (3, 200), (443, 347), (313, 180), (200, 35), (300, 346)]

KAISI = (8, 8, 72.8, 24.8)        # 開始, 120, 120, 1092 × 372 twips
SAKUSEI = (8, 40, 40.8, 24.8)     # 作成, 120, 600, 612 × 372 twips
HYOUKA = (152, 8, 40.8, 24.8)     # 評価, 2280, 120, 612 × 372 twips
ITIRAN = (200, 8, 40.8, 24.8)     # 一覧, 3000, 120, 612 × 372 twips
OWARI = (248, 8, 40.8, 24.8)      # 終了, 3720, 120, 612 × 372 twips
JIKAN = (312, 8, 447, 27)         # the clock text, auto-sized: up to the right edge


# The help window: its caption, and the offset of its client area from the main
# window's as designed (2100, 1470 against 915, 1620 twips).
HELP_CAPTION = "ポルテカ2"
HELP_OFFSET = (79, -10)

# The results window: its caption and its 戻る (3240, 5040, 732 × 372 twips).
RESULTS_CAPTION = "結果一覧"
RESULTS_BACK = ((3240 + 366) / 15, (5040 + 186) / 15)

# The keypad dialog: its caption and its keys, in pixels of its client area.
DIALOG_CAPTION = "座標入力"
NEXT_KEY = ((4800 + 306) / 15, (600 + 186) / 15)   # 次へ, 612 × 372 twips
DONE_KEY = ((4800 + 306) / 15, (1080 + 186) / 15)  # 終了


def keypad_key(digit):
    """Centre of the keypad's digit key in the dialog's client area (twips as designed:
    7 8 9 at the top, 0 at the bottom left, columns at 3000, 3600, 4200, 492 × 252)."""
    row, column = (3, 0) if digit == 0 else ((9 - digit) // 3, (digit - 1) % 3)
    return ((3000 + 600 * column + 246) / 15, (120 + 360 * row + 126) / 15)


def kigou(row):
    """Tool button of row 0..7: 320, 56 + 35·row, 32.8 × 24.8."""
    return (320, 56 + 35 * row, 32.8, 24.8)


def coordinate_row(row):
    """Boxes of the x and y values beside tool button `row`: kix at 360, kiy at 400,
    32.8 × 24.8, inset by 2."""
    top = 56 + 35 * row
    return [(362, top + 2, 391, top + 23), (402, top + 2, 431, top + 23)]


def bracket_boxes(row):
    """The labels "（" (352, 8.8 wide) and "，" (392) of a coordinate row, as [left, right)
    × [top, bottom), the pixel they share with their right neighbour left out."""
    top = 56 + 35 * row
    return {"（": (352, top, 360, top + 25), "，": (392, top, 400, top + 25)}


def row_number_box(i):
    """Left, top of the row number tsu(i): 9.6, 264 − 27.8·i pixels; it sizes itself."""
    return edge(9.6), edge(264 - 27.8 * i)


def centre(place):
    left, top, width, height = place
    return left + width / 2, top + height / 2


def edge(value):
    return math.floor(value + 0.5)


def cell_place(x, y):
    return (32 + CELL_PITCH * x, 288 - CELL_PITCH * y, CELL_SIZE, CELL_SIZE)


def cell_box(x, y, inset):
    """Pixel box [left, right) × [top, bottom) of cell (x, y), shrunk by inset on each side
    so that any rounding of the fractional edges stays outside it."""
    left, top, width, height = cell_place(x, y)
    return (edge(left) + inset, edge(top) + inset,
            edge(left + width) - inset, edge(top + height) - inset)


def gaps(x, y):
    """The pixels across the gap right of cell (x, y) and across the one below it, each a
    strip of 8 that holds the whole 3-pixel gap wherever the edges are rounded, with the
    cell beyond the gap."""
    left, top, width, height = cell_place(x, y)
    right, bottom = edge(left + width), edge(top + height)
    mid_x, mid_y = edge(left + width / 2), edge(top + height / 2)
    return [([(px, mid_y) for px in range(right - 2, right + 6)], (x + 1, y)),
            ([(mid_x, py) for py in range(bottom - 2, bottom + 6)], (x, y - 1))]


def is_dark(rgb):
    return rgb is not None and sum(rgb) < 384


def is_light(rgb):
    return rgb is not None and min(rgb) >= 128


class Client:
    """A screenshot of the main window seen through its client area's origin."""

    def __init__(self, image, left, top):
        self.image, self.left, self.top = image, left, top

    def pixel(self, x, y):
        return self.image.pixel(self.left + x, self.top + y)

    def box(self, box):
        left, top, right, bottom = box
        return self.image.region(self.left + left, self.top + top, self.left + right, self.top + bottom)

    def ink(self, cell):
        """Dark pixels inside a cell: a glyph drawn on it."""
        return sum(1 for rgb in self.box(cell_box(*cell, 2)) if is_dark(rgb))

    def ink_light(self, box):
        """Light pixels inside a box: white text on the dark coordinate boxes."""
        return sum(1 for rgb in self.box(box) if is_light(rgb))

    def glyph_cells(self, cells):
        return {c for c in cells if self.ink(c) >= 5}


def find_client(image):
    """The client area: the first place, scanning down the left edge, where the green
    ground fills the 8 × 8 pixels left of and above the 開始 button."""
    for top in range(image.height - 8):
        for left in range(min(image.width - 8, 16)):
            if all(image.pixel(left + dx, top + dy) == GREEN for dx in (0, 7) for dy in (0, 7)):
                return Client(image, left, top)
    return None


def find_client_anywhere(image):
    """The client area on a screenshot of a whole screen: the first green run of 8 pixels,
    scanning down, that is green 7 pixels below as well (the ground's top-left corner)."""
    run = bytes(GREEN) * 8
    stride = 3 * image.width
    for top in range(image.height - 8):
        row = image.rgb[top * stride:(top + 1) * stride]
        start = row.find(run)
        while start >= 0:
            if start % 3 == 0:
                left = start // 3
                if all(image.pixel(left + dx, top + 7) == GREEN for dx in (0, 7)):
                    return Client(image, left, top)
            start = row.find(run, start + 1)
    return None


def check_design(client):
    """Failures of the designed colours and places on a window that shows no game yet."""
    failures = []
    width, height = client.image.width - client.left, client.image.height - client.top
    if (width, height) != (CLIENT_WIDTH, CLIENT_HEIGHT):
        failures.append("client area is %d × %d, not %d × %d" % (width, height, CLIENT_WIDTH, CLIENT_HEIGHT))
    for point in GROUND:
        if client.pixel(*point) != GREEN:
            failures.append("ground at %s is %s, not green" % (point, client.pixel(*point)))
    for cells, colour, name in ((BORDER, MAGENTA, "magenta"), (INNER, LIGHT_CYAN, "light cyan")):
        for cell in cells:
            wrong = [rgb for rgb in client.box(cell_box(*cell, 1)) if rgb != colour]
            if wrong:
                failures.append("cell %s: %d pixels not %s, e.g. %s" % (cell, len(wrong), name, wrong[0]))
    for cell in CORNERS - {(0, 9)}:  # 作成 stands at the top-left corner
        if any(rgb != GREEN for rgb in client.box(cell_box(*cell, 1))):
            failures.append("corner %s is not bare ground" % (cell,))
    for cell in CELLS:
        for strip, neighbour in gaps(*cell):
            ground = sum(1 for point in strip if client.pixel(*point) == GREEN)
            if neighbour in CELLS and ground != 3:
                failures.append("gap between %s and %s is %d pixels, not 3" % (cell, neighbour, ground))
    if client.pixel(CLIENT_WIDTH - 3, 18) != GREEN:
        failures.append("the clock's text runs to the window's right edge")
    for row in range(5):
        for mark, box in bracket_boxes(row).items():
            if not any(is_light(rgb) for rgb in client.box(box)):
                failures.append("row %d shows no %s" % (row, mark))
    # Each row number on its own navy box, as tall as the text's line: a clear strip of
    # ground between one and the next (8 pixels of the 27.8-pixel pitch as designed).
    for i in range(7):
        left, top = row_number_box(i)
        above_top = row_number_box(i + 1)[1]
        ground = sum(1 for y in range(above_top, top) if client.pixel(left + 2, y) == GREEN)
        if ground < 5:
            failures.append("row numbers %d and %d run together: %d pixels of ground between them"
                            % (i + 1, i + 2, ground))
    return failures


def board_gaps(image):
    """The widths of the runs of ground between two cells, along every row and every
    column of a screenshot at any scale: (across, down)."""
    cell_colours = (MAGENTA, LIGHT_CYAN)

    def gaps_along(pixels):
        found, kinds = [], []
        for rgb in pixels:
            kind = "cell" if rgb in cell_colours else "ground" if rgb == GREEN else "other"
            if kinds and kinds[-1][0] == kind:
                kinds[-1][1] += 1
            else:
                kinds.append([kind, 1])
        for before, run, after in zip(kinds, kinds[1:], kinds[2:]):
            if run[0] == "ground" and before[0] == after[0] == "cell":
                found.append(run[1])
        return found
    across = [g for y in range(image.height) for g in gaps_along(image.pixel(x, y) for x in range(image.width))]
    down = [g for x in range(image.width) for g in gaps_along(image.pixel(x, y) for y in range(image.height))]
    return across, down


class Game:
    """The real program started on an X server, with its main window found and painted."""

    def __init__(self, server, *command, timeout=20, caption=CAPTION, answer_first=None, alone=False):
        """answer_first: the caption of a box the program shows before its main window,
        answered with Return. alone: the program is the only client of the server, and its
        windows are found by their captions alone, whichever of Wine's processes shows them."""
        self.server = server
        self.app = server.start(*command)
        self.pid = None if alone else self.app.pid
        try:
            if answer_first:
                box = server.window_named(self.pid, answer_first, timeout)
                if box is None:
                    raise AssertionError("no box %r within %ss%s" % (answer_first, timeout, self._died()))
                server.key(box, "Return")
            self.window = server.window_named(self.pid, caption, timeout)
            if self.window is None:
                raise AssertionError("no visible window %r within %ss%s" % (caption, timeout, self._died()))
            self.client = wait_until(lambda: find_client(server.screenshot(self.window)), timeout, 0.1)
            if self.client is None:
                raise AssertionError("the window shows no green client area within %ss" % timeout)
        except BaseException:
            self.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _died(self):
        if self.app.running():
            return ""
        return "; the program ended with %s: %s" % (self.app.process.returncode, self.app.errors()[-2000:])

    def close(self):
        self.app.__exit__(None, None, None)

    def shot(self):
        """A fresh screenshot, seen through the client origin found at start."""
        return Client(self.server.screenshot(self.window), self.client.left, self.client.top)

    def click(self, x, y):
        self.server.click(self.window, self.client.left + x, self.client.top + y)

    def settled(self, probe, timeout=10):
        """Polls screenshots until probe(shot) gives the same truthy value twice running, so
        that a repaint caught half-way is not taken; returns (value, shot) or (None, last)."""
        last = [None, None]

        def step():
            shot = self.shot()
            value = probe(shot)
            agreed = value and value == last[0]
            last[0], last[1] = value, shot
            return agreed
        return (last[0], last[1]) if wait_until(step, timeout, 0.1) else (None, last[1])

    def press_cell(self, cell, offset):
        """A left press `offset` pixels into the cell from its left edge, on its middle line.
        Two presses on one cell at different offsets are not taken for a double click."""
        left, top, _, bottom = cell_box(*cell, 0)
        self.click(left + offset, (top + bottom) / 2)

    def type_coordinates(self, dialog, cell):
        """Types the inner cell's own pair (numbering 1 to 8) on the open keypad and presses
        終了; whether the dialog then closes within 10 s."""
        for point in (keypad_key(cell[0]), NEXT_KEY, keypad_key(cell[1]), DONE_KEY):
            self.server.click(dialog, *point)
        return self.server.window_gone(self.pid, dialog)

    def menu_titles(self):
        """The menu bar's titles on a fresh screenshot, left to right, as (left, right)
        pixel columns of their ink: glyphs closer than 6 pixels belong to one title."""
        shot = self.server.screenshot(self.window)
        band = range(2, max(3, self.client.top - 2))
        inked = [x for x in range(shot.width) if any(is_dark(shot.pixel(x, y)) for y in band)]
        titles = []
        for x in inked:
            if titles and x - titles[-1][1] < 6:
                titles[-1][1] = x
            else:
                titles.append([x, x])
        return [tuple(t) for t in titles]

    def choose_menu_item(self, title):
        """Opens the menu with the title-th title (from 0) and clicks its first item; the
        menu's window, or None when none opened within 5 s."""
        before = set(self.server.visible_windows(self.pid))
        titles = self.menu_titles()
        if title >= len(titles):
            return None
        left, right = titles[title]
        self.server.click(self.window, (left + right) / 2, self.client.top / 2)
        menu = wait_until(lambda: (set(self.server.visible_windows(self.pid)) - before or {None}).pop(), 5, 0.1)
        if menu is not None:
            _, _, _, height = self.server.geometry(menu)
            self.server.click(menu, 12, height / 2)
        return menu

    def start_game(self):
        """Clicks 開始 and waits until the board shows glyphs; (inner glyph cells, shot)."""
        self.click(*centre(KAISI))
        return self.settled(lambda shot: frozenset(shot.glyph_cells(INNER)))
