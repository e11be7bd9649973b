/*
 * Turns a ranking place's problem into a log line and then a message box, with start-up carried on
 * through `then` either way.
 */
#include "unkept_times.h"

#include <QCoreApplication>
#include <QDir>
#include <utility>

#include "platform.h"

namespace tavrelo {

bool reportUnkeptTimes(Platform& platform, const RankingPlace& place, std::function<void()> then,
                       std::ostream& log) {
  if (place.problem.isEmpty()) {
    then();
    return true;
  }
  // Where not even the home folder is known there is no folder to name: the reason says so.
  const QString folder = QDir::toNativeSeparators(place.directory);
  log << "tavrelo: best times will not be kept: ";
  if (!folder.isEmpty()) log << "cannot make or use the folder " << folder.toStdString() << ": ";
  log << place.problem.toStdString() << '\n';
  // One item to a line: heading, folder, reason, closing sentence. Without a folder its line end
  // goes too, so no blank line is left.
  const QString text =
      QCoreApplication::translate("tavrelo::UnkeptTimes",
                                  "成績一覧を保存するフォルダを用意できませんでした。") +
      u'\n' + (folder.isEmpty() ? QString() : folder + u'\n') + place.problem + u'\n' +
      QCoreApplication::translate("tavrelo::UnkeptTimes", "記録は保存されません。");
  // The callback owns `then`, so it does not rely on this call's parameter still existing; which
  // button closed the box is ignored.
  platform.messageBox(nullptr, text, kStyleExclamationOk,
                      QCoreApplication::translate("tavrelo::UnkeptTimes", "成績一覧"),
                      [then = std::move(then)](int) { then(); });
  return false;
}

}  // namespace tavrelo
