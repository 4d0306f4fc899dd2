#include "ui/runtime/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

bool EnglishWanted(const QString& language, const QString& languageVariable) {
  if (!language.isEmpty()) return language.startsWith(QLatin1String("en"), Qt::CaseInsensitive);
  return languageVariable.section(QLatin1Char(':'), 0, 0).startsWith(QLatin1String("en"), Qt::CaseInsensitive);
}

ProgramTranslations::ProgramTranslations() = default;

ProgramTranslations::~ProgramTranslations() {
  if (QCoreApplication::instance() == nullptr) return;
  for (const auto& translator : {qt_.get(), program_.get()})
    if (translator) QCoreApplication::removeTranslator(translator);
}

ProgramTranslations::Loaded ProgramTranslations::Install(const QString& folder, const QString& language) {
  Loaded loaded;
  if (EnglishWanted(language, qEnvironmentVariable("LANGUAGE"))) return loaded;
  if (!qt_) {
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get()))
      qt_ = std::move(translator);
  }
  if (!program_) {
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QDir(folder).filePath(QString::fromLatin1(kProgramTranslationFile))) &&
        QCoreApplication::installTranslator(translator.get()))
      program_ = std::move(translator);
  }
  loaded.qt = qt_ != nullptr;
  loaded.program = program_ != nullptr;
  return loaded;
}

}  // namespace ui
