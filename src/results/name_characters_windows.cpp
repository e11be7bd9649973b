// Code page 932 through Windows's own conversion: Qt has no ICU there, and so no
// "windows-31j" converter of its own.
#include <windows.h>

#include <cstring>

#include "name_characters.h"
#include "name_codec.h"

namespace tavrelo {

namespace {

constexpr UINT kCodePage = 932;

// Windows maps the single bytes A0 and FD to FF to private-use characters that code page
// 932's own table leaves out; the Linux converter holds neither, and neither does this.
bool isWindowsOnly(QStringView text) {
  return text.size() == 1 && text[0].unicode() >= 0xF8F0 && text[0].unicode() <= 0xF8F3;
}

class WindowsNameCharacters final : public NameCharacters {
 public:
  QByteArray encode(QStringView character) override {
    if (isWindowsOnly(character)) return {};
    char bytes[8];
    BOOL unheld = FALSE;
    // No best fit: a character the code page cannot hold must not turn into a lookalike.
    const int length = WideCharToMultiByte(
        kCodePage, WC_NO_BEST_FIT_CHARS, reinterpret_cast<LPCWCH>(character.utf16()),
        static_cast<int>(character.size()), bytes, sizeof bytes, nullptr, &unheld);
    return length <= 0 || unheld ? QByteArray() : QByteArray(bytes, length);
  }

  Decoded decode(QByteArrayView bytes) override {
    const auto first = static_cast<BYTE>(bytes[0]);
    if (bytes.size() == 1 && IsDBCSLeadByteEx(kCodePage, first)) return {{}, true};
    wchar_t text[4];
    const int length = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                           static_cast<int>(bytes.size()), text, std::size(text));
    if (length <= 0) return {};
    const QString decoded = QString::fromWCharArray(text, length);
    return isWindowsOnly(decoded) ? Decoded{} : Decoded{decoded, false};
  }
};

}  // namespace

std::unique_ptr<NameCharacters> openNameCharacters(const char* converter) {
  if (std::strcmp(converter, kNameConverter) != 0 || !IsValidCodePage(kCodePage)) return nullptr;
  return std::make_unique<WindowsNameCharacters>();
}

}  // namespace tavrelo
