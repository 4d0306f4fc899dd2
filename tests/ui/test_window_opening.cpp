// Where windows open: data windows maximised in the client area, the
// progress window and dialogs over the main window, a saved placement on a
// monitor that is gone back onto a screen, and the computer identification
// box owned by the main window.

#include <QDialog>
#include <QMdiArea>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTest>

#include "support/DesktopHarness.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/main/CChildFrame.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/WindowPlacement.h"

class WindowOpeningTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void placementOffEveryScreen_data() {
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<QRect>("expected");
    // Two monitors side by side, the primary on the left.
    QTest::newRow("on the second monitor") << QRect(1700, 100, 800, 600) << QRect(1700, 100, 800, 600);
    QTest::newRow("reaching onto the primary") << QRect(-700, 100, 800, 600) << QRect(-700, 100, 800, 600);
    QTest::newRow("on a monitor now gone") << QRect(4000, 100, 800, 600) << QRect(400, 200, 800, 600);
    QTest::newRow("larger than the primary") << QRect(4000, -900, 2000, 1200) << QRect(0, 0, 1600, 1000);
  }

  void placementOffEveryScreen() {
    QFETCH(QRect, saved);
    QFETCH(QRect, expected);
    ui::WindowPlacement placement;
    placement.left = saved.left();
    placement.top = saved.top();
    placement.right = saved.left() + saved.width();
    placement.bottom = saved.top() + saved.height();
    placement.showState = ui::WindowPlacement::kNormal;
    const QRect primary(0, 0, 1600, 1000);
    const ui::WindowPlacement moved = placement.OnScreen({primary, QRect(1600, 0, 1280, 1024)}, primary);
    QCOMPARE(QRect(moved.left, moved.top, moved.right - moved.left, moved.bottom - moved.top), expected);
    QCOMPARE(moved.showState, placement.showState);
  }

  void dataWindowsOpenMaximised() {
    ui::CMainFrame frame("1.0.0.1", false);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    for (ui::DataKind kind : {ui::DataKind::MailingLists, ui::DataKind::Routing}) {
      ui::CChildFrame* window = frame.OpenDataWindow(kind, "NODE", "SRV1");
      QVERIFY(window->isMaximized());
      QCOMPARE(window->geometry(), frame.Area()->viewport()->rect());
    }
  }

  // Over the middle of the main window: a dialog it owns, and the progress
  // window made before it with no parent at all.
  void progressWindowAndDialogsOverTheMainWindow() {
    ui::CMainFrame frame("1.0.0.1", false);
    // Within the offscreen screen (800 x 600): nothing pushes the windows back.
    frame.setGeometry(60, 40, 640, 480);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    ui::CProgressWnd progress;
    progress.Begin("Test", 10);
    QVERIFY(QTest::qWaitForWindowExposed(&progress));
    QDialog dialog(&frame);
    dialog.resize(300, 200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (QWidget* window : {static_cast<QWidget*>(&progress), static_cast<QWidget*>(&dialog)}) {
      const QPoint offset = window->frameGeometry().center() - frame.frameGeometry().center();
      QVERIFY2(offset.manhattanLength() <= 4, qPrintable(QStringLiteral("%1: %2,%3")
                                                             .arg(window->metaObject()->className())
                                                             .arg(offset.x())
                                                             .arg(offset.y())));
    }
  }

  void identificationBoxBelongsToTheMainWindow() {
    uitest::DesktopHarness harness;
    QVERIFY(harness.WaitStarted());
    ui::CMainFrame* main = harness.Console().MainFrame();
    QMessageBox* box = nullptr;
    QTRY_VERIFY((box = [main]() -> QMessageBox* {
      for (QMessageBox* candidate : main->findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly))
        if (candidate->text().contains(QString::fromUtf8("Идентификация"))) return candidate;
      return nullptr;
    }()) != nullptr);
    QCOMPARE(box->parentWidget(), main);
    QVERIFY(box->isVisible());
  }
};

QTEST_MAIN(WindowOpeningTest)
#include "test_window_opening.moc"
