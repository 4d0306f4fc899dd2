#include "ui/main/ColumnFit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace ui {

namespace {

// Enough rows to judge a column by without walking a huge model.
constexpr int kRowsLooked = 1000;

QHeaderView* HeaderOf(const QAbstractItemView& view) {
  if (const auto* table = qobject_cast<const QTableView*>(&view)) return table->horizontalHeader();
  if (const auto* tree = qobject_cast<const QTreeView*>(&view)) return tree->header();
  return nullptr;
}

// Calls `visit` for the cells of `column`, depth first, until it returns
// false or kRowsLooked cells were seen.
void ForCells(const QAbstractItemModel& model, int column, const std::function<bool(const QModelIndex&)>& visit) {
  int seen = 0;
  std::function<bool(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
      if (++seen > kRowsLooked) return false;
      if (!visit(model.index(row, column, parent))) return false;
      const QModelIndex first = model.index(row, 0, parent);
      if (model.hasChildren(first) && !walk(first)) return false;
    }
    return true;
  };
  walk(QModelIndex());
}

QSize PictureSize(const QVariant& decoration, const QSize& iconSize) {
  if (decoration.canConvert<QIcon>() && decoration.userType() == QMetaType::QIcon) {
    const QIcon icon = decoration.value<QIcon>();
    return icon.isNull() ? QSize() : icon.actualSize(iconSize);
  }
  if (decoration.userType() == QMetaType::QPixmap) {
    const QPixmap pixmap = decoration.value<QPixmap>();
    return pixmap.deviceIndependentSize().toSize();
  }
  if (decoration.userType() == QMetaType::QImage) {
    const QImage image = decoration.value<QImage>();
    return image.deviceIndependentSize().toSize();
  }
  return {};
}

QSize IconSizeOf(const QAbstractItemView& view) {
  if (view.iconSize().isValid()) return view.iconSize();
  const int side = view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
  return {side, side};
}

int PictureWidth(const QAbstractItemView& view, int column) {
  int widest = 0;
  const QSize iconSize = IconSizeOf(view);
  ForCells(*view.model(), column, [&](const QModelIndex& index) {
    widest = std::max(widest, PictureSize(index.data(Qt::DecorationRole), iconSize).width());
    return true;
  });
  return widest + 2 * kPictureCellMargin;
}

// Keeps one view's columns fitted: refits after the rows change, leaves
// alone the columns the user sized and shows cut texts in tool tips.
class ColumnFitter : public QObject {
 public:
  explicit ColumnFitter(QAbstractItemView& view) : QObject(&view), view_(view), header_(HeaderOf(view)) {
    setObjectName("ColumnFitter");
    QAbstractItemModel* model = view.model();
    const auto later = [this] { FitLater(); };
    connect(model, &QAbstractItemModel::modelReset, this, later);
    connect(model, &QAbstractItemModel::rowsInserted, this, later);
    connect(model, &QAbstractItemModel::rowsRemoved, this, later);
    connect(model, &QAbstractItemModel::dataChanged, this, later);
    connect(model, &QAbstractItemModel::layoutChanged, this, later);
    connect(model, &QAbstractItemModel::headerDataChanged, this, later);
    connect(model, &QAbstractItemModel::columnsInserted, this, later);
    if (auto* tree = qobject_cast<QTreeView*>(&view)) {
      connect(tree, &QTreeView::expanded, this, later);
      connect(tree, &QTreeView::collapsed, this, later);
    }
    // A section sized otherwise than by the fit (the user dragging its edge,
    // the program setting it) keeps that width.
    connect(header_, &QHeaderView::sectionResized, this, [this](int column, int, int) {
      if (!fitting_) userSized_.insert(column);
    });
    viewport_ = view.viewport();
    viewport_->installEventFilter(this);
  }

  void FitNow() {
    if (header_ == nullptr || view_.model() == nullptr) return;
    pending_ = false;
    fitting_ = true;
    for (int column = 0; column < header_->count(); ++column) {
      if (userSized_.contains(column) || header_->isSectionHidden(column)) continue;
      header_->resizeSection(column, FittedColumnWidth(view_, column));
    }
    fitting_ = false;
  }

  void KeepAllWidths() {
    for (int column = 0; column < header_->count(); ++column) userSized_.insert(column);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Compared with the pointer kept at the start: while the view is being
    // destroyed its viewport still sends events, and the view is no longer
    // a scroll area to ask.
    if (watched == viewport_ && event->type() == QEvent::ToolTip) {
      auto* help = static_cast<QHelpEvent*>(event);
      const QModelIndex index = view_.indexAt(help->pos());
      const QString tip = index.isValid() ? CellToolTip(view_, index) : QString();
      if (tip.isEmpty())
        QToolTip::hideText();
      else
        QToolTip::showText(help->globalPos(), tip, view_.viewport(), view_.visualRect(index));
      return true;
    }
    return false;
  }

 private:
  void FitLater() {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
      if (pending_) FitNow();
    });
  }

  QAbstractItemView& view_;
  QWidget* viewport_ = nullptr;
  QHeaderView* header_;
  QSet<int> userSized_;
  bool fitting_ = false;
  bool pending_ = false;
};

ColumnFitter* FitterOf(QAbstractItemView& view) {
  return view.findChild<ColumnFitter*>("ColumnFitter", Qt::FindDirectChildrenOnly);
}

}  // namespace

bool IsPictureColumn(const QAbstractItemView& view, int column) {
  if (view.model() == nullptr) return false;
  bool text = false;
  bool picture = false;
  ForCells(*view.model(), column, [&](const QModelIndex& index) {
    if (!index.data(Qt::DisplayRole).toString().isEmpty()) text = true;
    if (!PictureSize(index.data(Qt::DecorationRole), IconSizeOf(view)).isEmpty()) picture = true;
    return !text;
  });
  return picture && !text;
}

int FittedColumnWidth(const QAbstractItemView& view, int column) {
  const QHeaderView* header = HeaderOf(view);
  if (header == nullptr || view.model() == nullptr) return 0;
  if (IsPictureColumn(view, column)) return PictureWidth(view, column);
  const int heading = header->sectionSizeHint(column);
  const int values = view.sizeHintForColumn(column);
  return std::min(std::max(heading, values), kMaxFittedColumnWidth);
}

QString TwoLineHeading(const QString& heading) {
  const int middle = static_cast<int>(heading.size()) / 2;
  int best = -1;
  for (int i = 0; i < heading.size(); ++i)
    if (heading[i] == QLatin1Char(' ') && (best < 0 || std::abs(i - middle) < std::abs(best - middle))) best = i;
  if (best < 0) return heading;
  QString lines = heading;
  lines[best] = QLatin1Char('\n');
  return lines;
}

int WidthForAllColumns(const QAbstractItemView& view) {
  const QHeaderView* header = HeaderOf(view);
  if (header == nullptr) return view.sizeHint().width();
  int width = header->length() + 2 * view.frameWidth();
  if (const auto* table = qobject_cast<const QTableView*>(&view); table && !table->verticalHeader()->isHidden())
    width += table->verticalHeader()->width();
  if (view.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
    width += view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
  return width;
}

int HeightForRows(const QAbstractItemView& view, int rows) {
  const QHeaderView* header = HeaderOf(view);
  int rowHeight = 0;
  if (const auto* table = qobject_cast<const QTableView*>(&view))
    rowHeight = table->verticalHeader()->defaultSectionSize();
  else if (view.model() != nullptr && view.model()->rowCount() > 0)
    rowHeight = view.sizeHintForRow(0);
  if (rowHeight <= 0) rowHeight = view.fontMetrics().height() + 6;
  const int heading = header != nullptr && !header->isHidden() ? header->sizeHint().height() : 0;
  return heading + rows * rowHeight + 2 * view.frameWidth();
}

QString CellToolTip(const QAbstractItemView& view, const QModelIndex& index) {
  const QString own = index.data(Qt::ToolTipRole).toString();
  const QString text = index.data(Qt::DisplayRole).toString();
  if (text.isEmpty() || own.contains(text)) return own;
  QStyleOptionViewItem option;
  option.initFrom(&view);
  option.font = index.data(Qt::FontRole).isValid() ? index.data(Qt::FontRole).value<QFont>() : view.font();
  option.fontMetrics = QFontMetrics(option.font);
  option.decorationSize = IconSizeOf(view);
  option.features |= QStyleOptionViewItem::HasDisplay;
  const int needed = view.itemDelegateForIndex(index)->sizeHint(option, index).width();
  if (needed <= view.visualRect(index).width()) return own;
  return own.isEmpty() ? text : text + '\n' + own;
}

void FitColumnsToContents(QAbstractItemView& view) {
  QHeaderView* header = HeaderOf(view);
  if (header == nullptr || view.model() == nullptr) return;
  ColumnFitter* fitter = FitterOf(view);
  if (fitter == nullptr) {
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // The style's minimum (a widest character and margins) is wider than a
    // small picture's column.
    header->setMinimumSectionSize(std::min(header->minimumSectionSize(), 2 * kPictureCellMargin + 8));
    fitter = new ColumnFitter(view);
  }
  fitter->FitNow();
}

void RestoreColumnLayout(QHeaderView& header, const QByteArray& state) {
  if (state.isEmpty() || !header.restoreState(state)) return;
  // Older states stretched the last section; the widths they hold stay.
  header.setStretchLastSection(false);
  auto* view = qobject_cast<QAbstractItemView*>(header.parentWidget());
  if (view == nullptr) return;
  if (ColumnFitter* fitter = FitterOf(*view)) fitter->KeepAllWidths();
}

}  // namespace ui
