#!/usr/bin/env python3
"""No window waits inside a rule: the sources run no event loop of their own.

Fails on any exec() but the program's one event loop in main.cpp, on QEventLoop, on
processEvents and on Qt's static dialogs (QMessageBox::warning and the like), which run
an event loop inside. Usage: nested_event_loops_test.py SOURCE_DIR
"""
import pathlib
import re
import sys
import tempfile

FORBIDDEN = re.compile(
    r"\bexec\s*\(|\bQEventLoop\b|\bprocessEvents\b"
    r"|\bQMessageBox::(information|warning|critical|question|about)\s*\("
    r"|\bQ(Input|File|Color|Font)Dialog::get\w*\s*\(")
# The program's event loop, the one loop there is.
ALLOWED = {("app/main.cpp", "status = app.exec();")}


def findings(root: pathlib.Path):
    for path in sorted(root.rglob("*")):
        if path.suffix not in {".cpp", ".h"}:
            continue
        name = path.relative_to(root).as_posix()
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            code = line.split("//", 1)[0]
            if FORBIDDEN.search(code) and (name, code.strip()) not in ALLOWED:
                yield f"{name}:{number}: {line.strip()}"


def main() -> int:
    # The check itself finds a nested loop where one is written, and lets main's be.
    with tempfile.TemporaryDirectory() as planted:
        app = pathlib.Path(planted, "app")
        app.mkdir()
        (app / "main.cpp").write_text("  status = app.exec();\n", encoding="utf-8")
        (app / "box.cpp").write_text(
            "  box->exec();  // waits\n  QMessageBox::warning(nullptr, a, b);\n"
            "  // a comment may say exec()\n", encoding="utf-8")
        planted_found = list(findings(pathlib.Path(planted)))
        if planted_found != ["app/box.cpp:1: box->exec();  // waits",
                             "app/box.cpp:2: QMessageBox::warning(nullptr, a, b);"]:
            print("the check misreads its own example:", planted_found)
            return 1

    root = pathlib.Path(sys.argv[1])
    if not (root / "app" / "main.cpp").is_file():
        print(f"{root} holds no app/main.cpp: not the sources")
        return 1
    found = list(findings(root))
    for line in found:
        print("nested event loop:", line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
