#pragma once
// Qt's own Japanese texts for its standard dialogs, so message box buttons read
// "OK" and "キャンセル" as on a Japanese desktop.

class QCoreApplication;

namespace tavrelo {

// Loads "qtbase_ja" from Qt's translations directory into `app`; false when missing.
bool installJapaneseDialogTexts(QCoreApplication& app);

}  // namespace tavrelo
