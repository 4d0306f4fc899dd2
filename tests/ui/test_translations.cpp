// The windows' Russian: Qt's own translation and the program's, installed by
// the loader the start-up uses, the English base when LANGUAGE or the option
// asks for it, and silently when the program's file is missing or damaged.

#include <QAction>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "services/MonitorRows.h"
#include "support/DesktopHarness.h"
#include "ui/dialogs/CDlgOperationNote.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/CommandTable.h"
#include "ui/monitor/CDlgReplication.h"
#include "ui/runtime/Translations.h"

namespace {

// Where the build writes the program's translation, beside the program.
const QString kTranslations = QStringLiteral(VT_BINARY_DIR "/app/translations");

const QStringList kRussianMenus = {QString::fromUtf8("&Файл"), QString::fromUtf8("&Избранное"),
                                   QString::fromUtf8("&Вид"),  QString::fromUtf8("&Данные"),
                                   QString::fromUtf8("&Окно"), QString::fromUtf8("&Справка")};
const QStringList kEnglishMenus = {"&File", "F&avorites", "&View", "&Data", "&Window", "&Help"};

QStringList MenuTitles(const ui::CMainFrame& frame) {
  QStringList titles;
  for (const QAction* action : frame.menuBar()->actions()) titles << action->text();
  return titles;
}

QString CancelText() {
  QDialogButtonBox box(QDialogButtonBox::Cancel);
  return box.button(QDialogButtonBox::Cancel)->text();
}

void SetLanguageVariable(const char* value) {
  if (value)
    qputenv("LANGUAGE", value);
  else
    qunsetenv("LANGUAGE");
}

}  // namespace

class TranslationsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY2(QFile::exists(kTranslations + '/' + ui::kProgramTranslationFile), "the build writes the .qm");
  }
  void init() { QSettings(ui::CMainFrame::kProfileName, ui::CMainFrame::kProfileName).clear(); }
  void cleanup() { SetLanguageVariable(nullptr); }

  void theStartUpMakesTheWindowsRussian() {
    SetLanguageVariable(nullptr);
    {
      uitest::DesktopSetup setup;
      setup.translationsFolder = kTranslations.toStdString();
      uitest::DesktopHarness harness(setup);
      QVERIFY(harness.WaitStarted());
      harness.WaitIdle();
      ui::CMainFrame& frame = *harness.Console().MainFrame();
      QCOMPARE(MenuTitles(frame), kRussianMenus);
      QCOMPARE(CancelText(), QString::fromUtf8("Отмена"));
      // Texts that are Russian in the code are the same either way.
      QCOMPARE(frame.Dock(ui::cmd::kNavigation)->windowTitle(), QString::fromUtf8("Навигация"));
    }
    // The console takes its translators with it.
    QCOMPARE(CancelText(), QString("Cancel"));
  }

  void theLoaderChoosesTheLanguage() {
    enum Folder { Built, Missing, Damaged };
    struct Case {
      const char* name;
      const char* variable;  // LANGUAGE; null: unset
      const char* option;    // the language option; empty: not given
      Folder folder;
      bool programRussian;
      bool qtRussian;
    };
    const Case cases[] = {
        {"no LANGUAGE", nullptr, "", Built, true, true},
        {"Russian first", "ru:en", "", Built, true, true},
        {"English first", "en_GB:ru", "", Built, false, false},
        {"English alone", "en", "", Built, false, false},
        {"the option wins over LANGUAGE", "ru", "en", Built, false, false},
        {"Russian by option", "en", "ru", Built, true, true},
        {"no translation folder", nullptr, "", Missing, false, true},
        {"a damaged translation", nullptr, "", Damaged, false, true},
    };
    QTemporaryDir damaged;
    QFile bad(damaged.filePath(ui::kProgramTranslationFile));
    QVERIFY(bad.open(QIODevice::WriteOnly) && bad.write("not a translation") > 0);
    bad.close();
    for (const Case& c : cases) {
      SetLanguageVariable(c.variable);
      const QString folder = c.folder == Built     ? kTranslations
                             : c.folder == Missing ? damaged.filePath("no-such-folder")
                                                   : damaged.path();
      ui::ProgramTranslations translations;
      const auto loaded = translations.Install(folder, QString::fromLatin1(c.option));
      QVERIFY2(loaded.program == c.programRussian && loaded.qt == c.qtRussian, c.name);
      ui::CMainFrame frame("1.0.0.1", false);
      QVERIFY2(MenuTitles(frame) == (c.programRussian ? kRussianMenus : kEnglishMenus), c.name);
      QVERIFY2(CancelText() == (c.qtRussian ? QString::fromUtf8("Отмена") : QString("Cancel")), c.name);
    }
  }

  void commandsKeepTheirKeysAndNotesNameTheButtonsAsShown() {
    ui::ProgramTranslations translations;
    QVERIFY(translations.Install(kTranslations).program);
    ui::CMainFrame frame("1.0.0.1", false);
    QAction* exit = frame.Action(ui::cmd::kExit);
    QCOMPARE(exit->text(), QString::fromUtf8("&Выход"));
    QCOMPARE(exit->shortcut(), QKeySequence("Alt+F4"));
    QAction* settings = frame.Action(ui::cmd::kSettings);
    QCOMPARE(settings->toolTip(), QString::fromUtf8("Настройки программы"));
    QCOMPARE(settings->statusTip(), QString::fromUtf8("Настройки программы"));
    QCOMPARE(settings->shortcut(), QKeySequence("F11"));

    // The buttons keep their English names; the explanation quotes what they show.
    ui::CDlgApplySettings note;
    QCOMPARE(note.Button("Apply")->text(), QString::fromUtf8("Применить"));
    QCOMPARE(note.Button("Data >>")->text(), QString::fromUtf8("Данные >>"));
    const QString explanation = note.Text()->toPlainText();
    QVERIFY2(explanation.contains(QString::fromUtf8("«Применить»")) && !explanation.contains("Apply"),
             qPrintable(explanation));
  }

  void englishLabelsFromTheServicesAreTranslatedAtTheWindow() {
    ui::ProgramTranslations translations;
    QVERIFY(translations.Install(kTranslations).program);
    ui::CDlgReplication replication;
    auto* form = replication.findChild<QFormLayout*>();
    QVERIFY(form);
    const auto labels = services::ReplicationTimeoutLabels();
    QCOMPARE(form->rowCount(), int(labels.size()));
    for (int row = 0; row < form->rowCount(); ++row) {
      const auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
      QVERIFY(label);
      // Each label is the services' own text, in Russian.
      QVERIFY2(label->text() != QString::fromStdString(labels[size_t(row)]) &&
                   label->text().contains(QRegularExpression(QString::fromUtf8("[А-Яа-я]"))),
               qPrintable(label->text()));
    }
  }
};

QTEST_MAIN(TranslationsTest)
#include "test_translations.moc"
