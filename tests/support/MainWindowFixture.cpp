#include "support/MainWindowFixture.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "platform/EscapeKey.h"
#include "platform/Messages.h"
#include "platform/PainterFont.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputDevice>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace karvo::test {

void EnsureWidgetApp() {
    if (QCoreApplication::instance()) return;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "karvo-test";
    static char* argv[] = {name, nullptr};
    // Input events that tests send make Qt create a pointing device as the application's child.
    // Qt's table of devices is made here, before the application, so that it is still there when
    // the application's destructor deletes the device at exit.
    (void)QInputDevice::devices();
    // The application stays until the process ends: destroyed among the static objects at exit,
    // it would run Qt's clean-up routines after some of what they clean up (the placed-image
    // readers of a drawing with images) is gone.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    QApplication::setApplicationName("KARVO");
    InstallFontSubstitutions();
}

bool WaitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

void MainWindowTest::SetUp() {
    EnsureWidgetApp();
    setenv("KARVO_HOME", home_.Path().c_str(), 1);
    SetMessageSink([this](TMessageKind kind, const std::string& text) {
        notices_.push_back(text);
        messages_.emplace_back(kind, text);
        if (kind != TMessageKind::YesNo) return TMessageAnswer::Ok;
        return answer_;
    });
    SetEscapeKeySource([] { return false; });
}

void MainWindowTest::TearDown() {
    if (window_) {
        DrawBusy = 0;
        window_->close();
        window_.reset();
    }
    Form1 = nullptr;
    if (memo_) memo_->hide();
    FmMemo = nullptr;
    memo_.reset();
    SetMessageSink({});
    SetEscapeKeySource({});
    unsetenv("KARVO_HOME");
}

TForm1& MainWindowTest::Start(std::vector<std::string> arguments) {
    StartBeforeEvents(std::move(arguments));
    QCoreApplication::processEvents();
    return *window_;
}

TForm1& MainWindowTest::StartBeforeEvents(std::vector<std::string> arguments) {
    memo_ = std::make_unique<TFmMemo>();
    FmMemo = memo_.get();
    window_ = std::make_unique<TForm1>(std::move(arguments));
    Form1 = window_.get();
    window_->show(); // the show handler runs at once
    return *window_;
}

bool MainWindowTest::Close() {
    const bool closed = window_->close();
    QCoreApplication::processEvents();
    return closed;
}

std::string MainWindowTest::CopyTestData(const std::string& source, const std::string& name) {
    std::string target = drawings_.Path() + name;
    std::filesystem::copy_file(std::string(KARVO_TEST_DATA) + "/" + source, target,
                               std::filesystem::copy_options::overwrite_existing);
    return target;
}

void ExpectWindow(const TViewWindow& expected, const char* what) {
    const double tolerance = 1e-9 * std::max(1.0, std::fabs(expected.Right - expected.Left));
    EXPECT_NEAR(ViewLeft, expected.Left, tolerance) << what;
    EXPECT_NEAR(ViewRight, expected.Right, tolerance) << what;
    EXPECT_NEAR(ViewBottom, expected.Bottom, tolerance) << what;
    EXPECT_NEAR(ViewTop, expected.Top, tolerance) << what;
    EXPECT_NEAR(ViewScale, expected.Scale, 1e-12 * expected.Scale) << what;
}

std::array<bool, 7> MainWindowTest::FileItemStates() {
    TForm1& w = Window();
    return {w.CommandState(w.MnuFileSaveSame),  w.CommandState(w.MnuFileSaveV420),
            w.CommandState(w.MnuFileSaveRpath), w.CommandState(w.MnuFileSaveQDX),
            w.CommandState(w.MnuFileQDXtoJWW),  w.CommandState(w.MnuFileJWCtoJWW),
            w.CommandState(w.MnuFileJWCtoJWS)};
}

std::vector<std::string> MainWindowTest::ReportLines() const {
    std::vector<std::string> lines;
    const std::string bytes = ReadBytes(Home() + "tempo.txt");
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = std::min(bytes.find("\r\n", at), bytes.size());
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

int64_t MainWindowTest::PaintedPixels() const {
    const QImage& image = window_->PaintBox1->Image();
    const TColor back = GraAttribute ? GraAttribute->GetBackColor() : 0xFFFFFF;
    const QRgb background = qRgb(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF);
    int64_t painted = 0;
    // The blue frame is left out: its rectangle to (width - 1, height - 1) lies on the first and
    // the last but one row and column.
    for (int y = 1; y + 2 < image.height(); ++y)
        for (int x = 1; x + 2 < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF)) ++painted;
    return painted;
}

} // namespace karvo::test
