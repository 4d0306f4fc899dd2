#pragma once
// Russian for the windows, in place of a localization library: Qt's own
// translation (standard buttons, boxes, file dialogs) and the program's
// (translations/vtconsole_ru.ts: captions, menus, tips). The code holds the
// English base texts; texts that are Russian in the code are not translated.
//
// Where the program's translation lives: vtconsole_ru.qm in a "translations"
// folder beside the executable (the build writes it there). A file beside
// the program can be checked or replaced without a build, and a missing or
// unreadable one simply leaves the English base, as a missing localization
// library does: no message, no failure.
//
// The English base is asked for by an option value, or, without the option,
// by the environment: LANGUAGE's first entry starting with "en".

#include <QString>

#include <memory>

class QTranslator;

namespace ui {

// The file name of the program's translation inside its folder.
inline constexpr const char* kProgramTranslationFile = "vtconsole_ru.qm";

// True when English is wanted. `language`: the option's value, empty when
// not given; `languageVariable`: LANGUAGE of the environment ("en_GB:ru").
bool EnglishWanted(const QString& language, const QString& languageVariable);

class ProgramTranslations {
 public:
  struct Loaded {
    bool qt = false;       // Qt's own Russian
    bool program = false;  // the program's Russian from the folder
  };

  ProgramTranslations();
  // Removes the translators it installed.
  ~ProgramTranslations();
  ProgramTranslations(const ProgramTranslations&) = delete;
  ProgramTranslations& operator=(const ProgramTranslations&) = delete;

  // On the window thread, before the windows are made. Installs nothing when
  // English is wanted (LANGUAGE read here); otherwise Qt's own translation
  // and the program's from `folder`, each one that loads.
  Loaded Install(const QString& folder, const QString& language = {});

 private:
  std::unique_ptr<QTranslator> qt_;
  std::unique_ptr<QTranslator> program_;
};

}  // namespace ui
