#pragma once
// The main window's placement as the user profile keeps it: six numbers
// "left,top,right,bottom,showState,flags" under "WindowPlacement" of the
// section "TarvikMainFrame". A value of another form (five numbers, text)
// is not a placement: the window then gets the default one.

#include <QList>
#include <QRect>

#include <optional>
#include <string>

class QSettings;
class QWidget;

namespace ui {

struct WindowPlacement {
  // The show states as the profile stores them.
  static constexpr int kHidden = 0;
  static constexpr int kNormal = 1;
  static constexpr int kMinimized = 2;
  static constexpr int kMaximized = 3;

  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int showState = kHidden;
  int flags = 0;

  // Six decimal numbers separated by commas, nothing else.
  static std::optional<WindowPlacement> Parse(const std::string& text);
  std::string Format() const;
  // A non-zero show state counts as placed.
  bool Placed() const { return showState != kHidden; }

  // Of a window as it is now; show state 0 when there is no window.
  static WindowPlacement Of(const QWidget* window);
  // The same placement moved onto `primary` (keeping its size where it
  // fits) when its rectangle meets none of `screens`: the monitor it was on
  // has been removed. Unchanged otherwise.
  WindowPlacement OnScreen(const QList<QRect>& screens, const QRect& primary) const;
  // Moves and shows the window so, on one of the screens there are now.
  void ApplyTo(QWidget& window) const;
  // Moves and shows the window so, wherever that is.
  void Show(QWidget& window) const;

  static std::optional<WindowPlacement> Load(QSettings& profile);
  void Save(QSettings& profile) const;
};

// Centres a window on its owner's window (the main window when it has no
// parent), within the owner's screen.
void CentreOnOwner(QWidget& window);

}  // namespace ui
