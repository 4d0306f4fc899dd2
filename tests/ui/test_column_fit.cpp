// Every grid's columns by the one rule, checked on what the grid shows: a
// picture column is as wide as its picture and margins; no other column is
// narrower than its heading or any of its values, unless it stopped at the
// widest allowed and the cut cell tells its text in its tool tip. Widths the
// user's profile brings back stay.

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/FakePorts.h"
#include "core/GroupRecord.h"
#include "core/net/ScannedRecords.h"
#include "model/ScheduleTestSupport.h"
#include "text/Cp1251.h"
#include "ui/abonent/CGridAbonentParms.h"
#include "ui/direction/CGridApf.h"
#include "ui/direction/CGridTimings.h"
#include "ui/favorites/CGridFavorites.h"
#include "ui/main/CMainGridCtrl.h"
#include "ui/main/CPropGridCtrl.h"
#include "ui/main/ColumnFit.h"
#include "ui/monitor/CCnGridDisks.h"
#include "ui/routing/CGridRtEntries.h"

using model::kAny;
using model::test::Frame;

namespace {

std::string Cp(const char* utf8) { return text::Cp(utf8); }

QHeaderView* HeaderOf(QAbstractItemView& view) {
  if (auto* table = qobject_cast<QTableView*>(&view)) return table->horizontalHeader();
  return qobject_cast<QTreeView*>(&view)->header();
}

std::vector<QModelIndex> Cells(const QAbstractItemModel& model, int column, const QModelIndex& parent = {}) {
  std::vector<QModelIndex> cells;
  for (int row = 0; row < model.rowCount(parent); ++row) {
    cells.push_back(model.index(row, column, parent));
    for (const QModelIndex& child : Cells(model, column, model.index(row, 0, parent))) cells.push_back(child);
  }
  return cells;
}

// A grid in a window of its own, filled with the data its window shows.
struct GridCase {
  const char* name;
  std::function<QAbstractItemView*(QWidget* window, testing_fakes::FakeDialogPort* dialogs)> make;
};

const std::vector<GridCase>& Grids() {
  static const std::vector<GridCase> grids = {
      {"properties pane",
       [](QWidget* window, testing_fakes::FakeDialogPort*) {
         auto* pane = new ui::CPropGridCtrl(window);
         services::PropertyRow disk{Cp("Диск C:"), Cp("12287 MB свободно из 40960 MB (30 %)"), Cp("Свободное место"), {}, {}};
         services::PropertyRow disks{Cp("Диски"), "", "", {disk}, {}};
         pane->SetRows({{Cp("Компьютер"), "DEMO-SRV", "", {}, {}}, disks});
         return static_cast<QAbstractItemView*>(pane->Tree());
       }},
      {"navigation tree",
       [](QWidget* window, testing_fakes::FakeDialogPort*) {
         auto* tree = new ui::CMainGridCtrl(window);
         services::NavRow server{0, "DEMO", "", "", "DEMO", Cp("Подключен"), services::TaskIconKind::Server, false};
         services::NavRow computer{1, "DEMO", "DEMO-SRV", "", "DEMO-SRV", "", services::TaskIconKind::Computer, false};
         services::NavRow task{2,      "DEMO", "DEMO-SRV", "ROUTER", Cp("Маршрутизатор почтового узла"),
                               Cp("Работает"), services::TaskIconKind::Router, true};
         tree->SetRows({server, computer, task});
         return static_cast<QAbstractItemView*>(tree);
       }},
      {"timings",
       [](QWidget* window, testing_fakes::FakeDialogPort* dialogs) {
         auto* grid = new ui::CGridTimings(dialogs, window);
         grid->SetFrames({Frame(3, 1800, {0, 0, 9, kAny, kAny, kAny, kAny}, {0, 30, 18, kAny, kAny, kAny, kAny}),
                          Frame(1, 0, {0, 0, 8, 1, kAny, kAny, kAny}, {0, 0, 17, 5, kAny, kAny, kAny})});
         return static_cast<QAbstractItemView*>(grid);
       }},
      {"agents",
       [](QWidget* window, testing_fakes::FakeDialogPort* dialogs) {
         auto* grid = new ui::CGridApf(dialogs, window);
         grid->SetLinkText("TCPVELT=MAIL-GATEWAY.BRANCH-OFFICE.EXAMPLE:12007\r\nZMODEM=ATDT 8 800 555 01 23\r\n");
         return static_cast<QAbstractItemView*>(grid);
       }},
      {"abonent parameters",
       [](QWidget* window, testing_fakes::FakeDialogPort* dialogs) {
         auto* grid = new ui::CGridAbonentParms(ui::CGridAbonentParms::Kind::Standard, dialogs, window);
         grid->SetRows({{"#FULLNAME", Cp("Администратор узла"), true, Cp("Полное имя"), false},
                        {"#USERID", "STOP", true, Cp("Идентификатор"), true}});
         return static_cast<QAbstractItemView*>(grid);
       }},
      {"favourite groups",
       [](QWidget* window, testing_fakes::FakeDialogPort* dialogs) {
         auto* grid = new ui::CGridFavorites(dialogs, window);
         core::GroupRecord group;
         group.name = Cp("Направления головного офиса");
         group.comment = Cp("Связь с филиалами и с внешними почтовыми узлами");
         group.soundFile = "/usr/share/sounds/alarm.wav";
         grid->SetGroups({group});
         grid->expandAll();
         return static_cast<QAbstractItemView*>(grid);
       }},
      {"disks",
       [](QWidget* window, testing_fakes::FakeDialogPort*) {
         auto* grid = new ui::CCnGridDisks(window);
         core::CSI_disk c;
         c.freeMb = 12287;
         c.totalMb = 40960;
         c.dangerLimitMb = 2048;
         c.criticalLimitMb = 512;
         core::CSI_disk d = c;
         d.freeMb = 899;
         d.totalMb = 204800;
         d.alarm = true;
         d.icon = 17;
         grid->Show({c, d});
         return static_cast<QAbstractItemView*>(grid);
       }},
      {"routing entries",
       [](QWidget* window, testing_fakes::FakeDialogPort*) {
         auto* grid = new ui::CGridRtEntries(window);
         return static_cast<QAbstractItemView*>(grid);
       }},
  };
  return grids;
}

// Fails naming the column and the text that does not fit it.
void CheckColumnsFit(QAbstractItemView& view) {
  QHeaderView* header = HeaderOf(view);
  const QAbstractItemModel& model = *view.model();
  const QSize iconSize = view.iconSize().isValid() ? view.iconSize() : QSize(16, 16);
  for (int column = 0; column < header->count(); ++column) {
    if (header->isSectionHidden(column)) continue;
    const int width = header->sectionSize(column);
    const QString where = QStringLiteral("column %1 (%2 px): ").arg(column).arg(width);
    if (ui::IsPictureColumn(view, column)) {
      int picture = 0;
      for (const QModelIndex& cell : Cells(model, column))
        picture = std::max(picture, cell.data(Qt::DecorationRole).value<QIcon>().actualSize(iconSize).width());
      QVERIFY2(picture > 0, qPrintable(where + "no picture"));
      QCOMPARE(width, picture + 2 * ui::kPictureCellMargin);
      continue;
    }
    const QFontMetrics headingFont(header->font());
    for (const QString& line : model.headerData(column, Qt::Horizontal).toString().split('\n'))
      QVERIFY2(headingFont.horizontalAdvance(line) <= width, qPrintable(where + line));
    for (const QModelIndex& cell : Cells(model, column)) {
      const QString text = cell.data(Qt::DisplayRole).toString();
      if (text.isEmpty()) continue;
      const QVariant font = cell.data(Qt::FontRole);
      int needed = QFontMetrics(font.isValid() ? font.value<QFont>() : view.font()).horizontalAdvance(text);
      if (!cell.data(Qt::DecorationRole).isNull()) needed += iconSize.width();
      if (needed <= view.visualRect(cell).width()) continue;
      QVERIFY2(width == ui::kMaxFittedColumnWidth, qPrintable(where + "cut: " + text));
      QVERIFY2(ui::CellToolTip(view, cell).contains(text), qPrintable(where + "no tool tip: " + text));
    }
  }
}

}  // namespace

class ColumnFitTest : public QObject {
  Q_OBJECT

 private slots:
  void everyColumnShowsItsTexts_data();
  void everyColumnShowsItsTexts();
  void aCutTextIsInTheToolTip();
  void restoredWidthsStay();
};

void ColumnFitTest::everyColumnShowsItsTexts_data() {
  QTest::addColumn<int>("grid");
  for (size_t i = 0; i < Grids().size(); ++i) QTest::newRow(Grids()[i].name) << static_cast<int>(i);
}

void ColumnFitTest::everyColumnShowsItsTexts() {
  QFETCH(int, grid);
  testing_fakes::FakeDialogPort dialogs;
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  QAbstractItemView* view = Grids()[static_cast<size_t>(grid)].make(&window, &dialogs);
  layout->addWidget(view->parentWidget() == &window ? view : view->parentWidget());
  // As narrow as a docked pane: the widths must not come from the window's.
  window.resize(300, 400);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();
  CheckColumnsFit(*view);
}

// A value longer than the widest column: cut there, whole in the tool tip,
// after the cell's own tip.
void ColumnFitTest::aCutTextIsInTheToolTip() {
  testing_fakes::FakeDialogPort dialogs;
  ui::CGridAbonentParms grid(ui::CGridAbonentParms::Kind::Additional, &dialogs);
  const std::string longValue(120, 'W');
  grid.SetRows({{"#NOTE", longValue, false, Cp("Примечание"), false}});
  grid.show();
  QVERIFY(QTest::qWaitForWindowExposed(&grid));
  QCoreApplication::processEvents();
  QCOMPARE(grid.columnWidth(ui::CGridAbonentParms::kValue), ui::kMaxFittedColumnWidth);
  const QModelIndex cell = grid.model()->index(0, ui::CGridAbonentParms::kValue);
  QVERIFY(ui::CellToolTip(grid, cell).startsWith(QString::fromStdString(longValue)));
  // A text that fits has no tip of its own.
  QVERIFY(ui::CellToolTip(grid, grid.model()->index(0, ui::CGridAbonentParms::kName)).isEmpty());
  CheckColumnsFit(grid);
}

// A saved layout wins over the fitted widths, also when new rows come.
void ColumnFitTest::restoredWidthsStay() {
  ui::CCnGridDisks grid;
  grid.setColumnWidth(1, 333);
  grid.setColumnWidth(0, 77);
  const QByteArray saved = grid.horizontalHeader()->saveState();

  ui::CCnGridDisks restored;
  ui::RestoreColumnLayout(*restored.horizontalHeader(), saved);
  core::CSI_disk disk;
  disk.freeMb = 1;
  disk.totalMb = 2;
  restored.Show({disk});
  QCoreApplication::processEvents();
  QCOMPARE(restored.columnWidth(1), 333);
  QCOMPARE(restored.columnWidth(0), 77);
}

QTEST_MAIN(ColumnFitTest)
#include "test_column_fit.moc"
