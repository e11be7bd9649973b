#include <windows.h>

#include <string>

#include "command_line_answer.h"

namespace tavrelo {

namespace {

// The standard handle when it leads somewhere: a file or pipe the caller redirected it
// to, or a console. A program of the windows subsystem gets none of its own.
HANDLE usable(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  if (!handle || handle == INVALID_HANDLE_VALUE) return nullptr;
  return ::GetFileType(handle) == FILE_TYPE_UNKNOWN ? nullptr : handle;
}

bool write(HANDLE handle, const QString& text) {
  DWORD mode = 0;
  if (::GetConsoleMode(handle, &mode)) {
    const std::wstring wide = text.toStdWString();
    DWORD written = 0;
    return ::WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr) != 0;
  }
  // A file or a pipe takes the bytes Linux writes: the texts are ASCII.
  const QByteArray bytes = text.toLocal8Bit();
  DWORD written = 0;
  return ::WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr) &&
         written == DWORD(bytes.size());
}

}  // namespace

// Redirected, as a script or a test runs it, the answer goes where it would on Linux;
// started from a console, it goes to that console (after the prompt, since the console
// does not wait for a windows program); started from Explorer or a shortcut, where
// nothing would show it, it is a box.
void tellAnswer(const QString& text, Answer answer) {
  const DWORD which = answer == Answer::Refusal ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
  if (const HANDLE handle = usable(which); handle && write(handle, text)) return;
  if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
    const HANDLE console =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    const bool told = console != INVALID_HANDLE_VALUE && write(console, u'\n' + text);
    if (console != INVALID_HANDLE_VALUE) ::CloseHandle(console);
    ::FreeConsole();
    if (told) return;
  }
  const std::wstring body = text.trimmed().toStdWString();
  const std::wstring caption = QStringLiteral("Tavrelo").toStdWString();
  ::MessageBoxW(nullptr, body.c_str(), caption.c_str(),
                answer == Answer::Refusal ? MB_OK | MB_ICONERROR : MB_OK | MB_ICONINFORMATION);
}

}  // namespace tavrelo
