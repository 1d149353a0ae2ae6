#include "dialogs/DialogSize.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QWidget>

namespace karvo {

namespace {

// A hidden widget's layout waits for the widget to show before it takes new texts into account:
// each is laid out here, the innermost first, so that the window's size hint counts them.
void ActivateLayouts(QWidget* window) {
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
        if (QLayout* layout = (*it)->layout()) layout->activate();
    if (QLayout* layout = window->layout()) layout->activate();
}

class TContentsSize : public QObject {
public:
    TContentsSize(QWidget* window, QSize designed) : QObject(window), window_(window), designed_(designed) {
        window->installEventFilter(this);
        Fit();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show))
            Fit();
        return false;
    }

private:
    void Fit() {
        ActivateLayouts(window_);
        const QSize size = designed_.expandedTo(window_->minimumSizeHint());
        if (window_->minimumSize() != size || window_->maximumSize() != size) window_->setFixedSize(size);
    }

    QWidget* window_;
    QSize designed_;
};

} // namespace

void FixSizeToContents(QWidget* window, QSize designed) {
    new TContentsSize(window, designed);
}

void SettleLayout(QWidget* window) {
    ActivateLayouts(window);
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(window, &request);
}

} // namespace karvo
