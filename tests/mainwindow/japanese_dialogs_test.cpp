// Qt's standard dialogs speak Japanese once the program has loaded their texts.
#include "japanese_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

TEST(JapaneseDialogs, MessageBoxButtonsReadOkAndCancelInJapanese) {
  ASSERT_TRUE(tavrelo::installJapaneseDialogTexts(*qApp));
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_EQ(box.button(QMessageBox::Ok)->text().toStdString(), "OK");
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text().toStdString(), "キャンセル");
}

}  // namespace
