#pragma once
// How wide every grid's columns are, decided in one place.
//
// A picture column (cells with a picture and no text) is as wide as its
// picture plus the cell margin. A text column is as wide as the wider of its
// heading and its longest value, at most kMaxFittedColumnWidth; a cell whose
// text is still cut shows it whole in its tool tip. Widths follow the data:
// the columns are fitted again whenever the rows change, except the ones the
// user sized by hand or that came back from the profile.
//
//   FitColumnsToContents(*grid);                       // once, after setModel
//   RestoreColumnLayout(*grid->header(), savedState);  // saved widths win

#include <QByteArray>
#include <QString>

class QAbstractItemView;
class QHeaderView;
class QModelIndex;

namespace ui {

// The widest a column grows to fit its values: about sixty characters of the
// usual 9-10 pt font (a disk's usage bar with both its texts), so that two
// such columns and a few short ones still share a 1280-pixel screen. Wider
// texts are cut and shown whole in the cell's tool tip.
inline constexpr int kMaxFittedColumnWidth = 480;
// Space left on each side of a picture in a picture column.
inline constexpr int kPictureCellMargin = 3;

// Fits the view's columns now and again after every change of its rows;
// makes every section user-resizable and turns off the stretched last
// section (it would cut its values when the view is narrow). Installs the
// tool tips of cut cells. Calling it again refits at once.
void FitColumnsToContents(QAbstractItemView& view);

// The width the rule gives to one column of the view.
int FittedColumnWidth(const QAbstractItemView& view, int column);
// Whether the column shows pictures only.
bool IsPictureColumn(const QAbstractItemView& view, int column);
// The width the view needs to show all its shown columns side by side
// without a horizontal scroll bar (frame and vertical scroll bar included).
int WidthForAllColumns(const QAbstractItemView& view);
// The height the view needs to show `rows` rows under its heading (when its
// columns need no horizontal scroll bar).
int HeightForRows(const QAbstractItemView& view, int rows);

// The tool tip a cell shows: its own one, led by its whole text when the
// text does not fit the cell's width.
QString CellToolTip(const QAbstractItemView& view, const QModelIndex& index);

// A heading shown on two lines, broken at the blank nearest its middle, for
// a grid whose long headings over short values would not fit its window
// ("Начальный день недели" -> "Начальный\nдень недели"); one word stays whole.
QString TwoLineHeading(const QString& heading);

// Restores a saved header state; the widths it brings are kept from then on.
void RestoreColumnLayout(QHeaderView& header, const QByteArray& state);

}  // namespace ui
