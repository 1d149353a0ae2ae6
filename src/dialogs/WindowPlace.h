#pragma once
// Window places on the screens. A window comes to the middle of an area (the main window, or the
// primary screen for the main window itself) when it has no place of its own yet, or when its place
// lies wholly outside every screen, as a stored place may after the screens changed.

#include <QRect>

class QWidget;

namespace karvo {

// True when some part of `place` lies on a screen.
bool OnSomeScreen(const QRect& place);

// A rectangle of `size` in the middle of `area`, moved as little as needed to lie on the screen
// that shows the middle of `area` (from its top left when it is larger than that screen).
QRect CentredOn(const QSize& size, const QRect& area);

// From now on, each time `window` shows without a place of its own (it was never moved) or at a
// place that no screen shows, it comes centred over `owner`; while `owner` is hidden or gone, over
// the primary screen. A window that has a good place keeps it.
void CentreOverWhenUnplaced(QWidget* window, const QWidget* owner);

// True when the window has a place of its own: it was moved, by the program or by showing.
bool HasOwnPlace(const QWidget* window);

} // namespace karvo
