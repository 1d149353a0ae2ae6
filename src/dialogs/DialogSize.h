#pragma once
// Windows of a designed size whose controls may need more room with the fonts in use: such a window
// keeps the larger of the two as its fixed size, and follows its controls when their texts change.

#include <QSize>

class QWidget;

namespace karvo {

// Fixes `window` at `designed` or at what its layout needs, the larger in each direction, now and
// whenever its controls ask for another size.
void FixSizeToContents(QWidget* window, QSize designed);

// Lays out `window` and everything in it at once, shown or hidden, so that its size hint is current;
// a window that keeps its size to its contents takes its new size.
void SettleLayout(QWidget* window);

} // namespace karvo
