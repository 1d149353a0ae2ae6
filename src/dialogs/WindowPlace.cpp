/*
 * Centres windows as they show and tests places against the screens. CentreOverWhenUnplaced hangs
 * an event filter on the window; at each show the program asks for, the filter settles the layout,
 * checks the present place with HasOwnPlace and OnSomeScreen, and if need be moves the window to
 * what CentredOn computes.
 */
#include "dialogs/WindowPlace.h"

#include "dialogs/DialogSize.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace karvo {

namespace {

constexpr char kCentringName[] = "karvoCentreOverWhenUnplaced";

// A child of its window, so it is deleted with it and window_ stays valid. The owner may be
// deleted earlier, hence the QPointer, which then turns null.
class TCentreOver : public QObject {
public:
    TCentreOver(QWidget* window, const QWidget* owner) : QObject(window), window_(window), owner_(owner) {
        setObjectName(QString::fromLatin1(kCentringName));
        window->installEventFilter(this);
    }
    void SetOwner(const QWidget* owner) { owner_ = owner; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The show event comes before the window is on the screen, and before a dialog's own
        // placing, which leaves a moved window where it is.
        if (watched == window_ && event->type() == QEvent::Show && !event->spontaneous()) Place();
        return false;
    }

private:
    void Place() {
        // The size first: a window that fits its controls may grow as it shows.
        SettleLayout(window_);
        if (HasOwnPlace(window_) && OnSomeScreen(window_->frameGeometry())) return;
        QRect area;
        if (owner_ != nullptr && owner_->isVisible())
            area = owner_->frameGeometry();
        else if (const QScreen* primary = QGuiApplication::primaryScreen())
            area = primary->availableGeometry();
        // Both the size and move() count the window's frame. The move also sets WA_Moved, so later
        // shows keep this place while a screen shows it.
        if (!area.isEmpty()) window_->move(CentredOn(window_->frameGeometry().size(), area).topLeft());
    }

    QWidget* window_;
    QPointer<const QWidget> owner_;
};

} // namespace

bool OnSomeScreen(const QRect& place) {
    // An empty rectangle intersects nothing, so a place without a size is tested as a single
    // pixel.
    const QRect area(place.topLeft(), place.size().expandedTo(QSize(1, 1)));
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().intersects(area)) return true;
    return false;
}

QRect CentredOn(const QSize& size, const QRect& area) {
    QRect place(QPoint(0, 0), size);
    place.moveCenter(area.center());
    const QScreen* screen = QGuiApplication::screenAt(area.center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return place;
    const QRect room = screen->availableGeometry();
    // QRect's right() is the last column inside, hence the + 1. In a room 1920 wide from 0, a
    // window 800 wide at 1400 moves to 1120; one 2000 wide gets -80, which the outer max lifts to
    // 0.
    place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() + 1 - place.width())));
    place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() + 1 - place.height())));
    return place;
}

void CentreOverWhenUnplaced(QWidget* window, const QWidget* owner) {
    if (window == nullptr) return;
    // A second call only changes the owner, so a window has one filter. TCentreOver has no
    // meta-object of its own, so the object name is what tells it from other children.
    if (auto* centring =
            window->findChild<TCentreOver*>(QString::fromLatin1(kCentringName), Qt::FindDirectChildrenOnly))
        centring->SetOwner(owner);
    else
        new TCentreOver(window, owner);
}

bool HasOwnPlace(const QWidget* window) {
    return window->testAttribute(Qt::WA_Moved);
}

} // namespace karvo
