#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <vector>

#include "command_line_answer.h"

namespace tavrelo {

int answerCommandLine(int argc, char** argv) {
  // The parser's help text needs an application object; a core one needs no display.
  // It gets a copy of argv, since Qt may take arguments it knows out of the list it is given.
  std::vector<char*> copy(argv, argv + argc + 1);
  int count = argc;
  const QCoreApplication core(count, copy.data());
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

  QCommandLineParser parser;
  // "-platform" reads as one unknown option, not as eight unknown letters.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QStringLiteral(
      "Tavrelo, a deduction puzzle: five persons hide among the mirrors of an 8 x 8 grid,\n"
      "and the border shows who is seen from each side. It speaks Japanese, or English\n"
      "after the locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Show the version and exit."));
  parser.addOption(help);
  parser.addOption(version);

  const QString name = QCoreApplication::applicationName();
  QString problem;
  if (!parser.parse(arguments)) {
    problem = parser.errorText();
  } else if (const QStringList rest = parser.positionalArguments(); !rest.isEmpty()) {
    problem = QStringLiteral("Unexpected argument '%1'.").arg(rest.constFirst());
  } else if (parser.isSet(help)) {
    tellAnswer(parser.helpText(), Answer::Help);
    return 0;
  } else if (parser.isSet(version)) {
    tellAnswer(name + u' ' + QCoreApplication::applicationVersion() + u'\n', Answer::Version);
    return 0;
  } else {
    problem = QStringLiteral("Unexpected argument '%1'.").arg(arguments.at(1));  // a lone "--"
  }
  tellAnswer(name + QStringLiteral(": ") + problem + QStringLiteral("\nUsage: ") + name +
                 QStringLiteral(" [--help | --version]\n"),
             Answer::Refusal);
  return 2;
}

}  // namespace tavrelo
