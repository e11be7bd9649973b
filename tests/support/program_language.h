#pragma once
// For test programs that run once per language: the program's language, chosen from the
// locale environment and installed before any window is made, as main() does.
// TAVRELO_EXPECTED_LANGUAGE ("ja" or "en") names the language the environment chooses.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>

#include "language.h"

namespace tavrelo::testing {

class ProgramLanguage : public ::testing::Environment {
 public:
  void SetUp() override {
    language = languageFor(QLocale::system());
    installed = installLanguage(*QCoreApplication::instance(), language);
  }
  bool english() const { return language == Language::English; }

  Language language = Language::Japanese;
  bool installed = false;
};

// Registers the environment; for one static of a test program.
inline ProgramLanguage* programLanguage() {
  return static_cast<ProgramLanguage*>(::testing::AddGlobalTestEnvironment(new ProgramLanguage));
}

// The check every such program makes first: the language chosen is the one expected,
// and its translation was installed.
inline void expectLanguageUnderTest(const ProgramLanguage& chosen) {
  const QByteArray expected = qgetenv("TAVRELO_EXPECTED_LANGUAGE");
  ASSERT_TRUE(expected == "ja" || expected == "en")
      << "run with TAVRELO_EXPECTED_LANGUAGE and a locale environment that chooses it";
  EXPECT_EQ(chosen.english(), expected == "en");
  EXPECT_TRUE(chosen.installed);
}

}  // namespace tavrelo::testing
