#include "mainwindow/PaintBox.h"

#include "foundation/UnitGval.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace karvo {

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {
    // The picture covers the whole widget: Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button pressed draw the rubber line of the pick modes.
    setMouseTracking(true);
    FitImageToSize();
}

bool TPaintBox::FitImageToSize() {
    const QSize wanted(std::max(width(), 1), std::max(height(), 1));
    if (!image_.isNull() && image_.size() == wanted) return false;
    image_ = QImage(wanted, QImage::Format_RGB32);
    image_.fill(Qt::white);
    return true;
}

void TPaintBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
}

void TPaintBox::resizeEvent(QResizeEvent*) {
    // A running pass that lets messages in still draws on the picture it began with; it fits the
    // picture to the new size when it ends.
    if (DrawBusy != 0) return;
    if (FitImageToSize()) emit Resized();
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
    emit MousePressed(event);
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMoved(event);
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseReleased(event);
}

void TPaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
    emit MouseDoubleClicked(event);
}

} // namespace karvo
