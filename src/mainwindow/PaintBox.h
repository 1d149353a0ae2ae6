#pragma once
// The main window's paint box: a widget that shows an off-screen picture. Everything drawn "on the
// paint box" (drawing passes, rubber bands, pick circles, the highlight flash) is drawn into that
// picture and followed by a repaint of the widget, which only copies the picture to the screen.

#include <QImage>
#include <QWidget>

class QMouseEvent;

namespace karvo {

class TPaintBox : public QWidget {
    Q_OBJECT

public:
    explicit TPaintBox(QWidget* parent = nullptr);

    // The picture on screen, in the paint box's pixels (X right, Y down).
    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

    // Makes the picture the size of the widget; a picture of a new size starts white. True when
    // the size changed.
    bool FitImageToSize();

signals:
    // The picture was made anew at another size and shows nothing of the drawing yet.
    void Resized();
    void MousePressed(QMouseEvent* event);
    void MouseMoved(QMouseEvent* event);
    void MouseReleased(QMouseEvent* event);
    void MouseDoubleClicked(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage image_;
};

} // namespace karvo
