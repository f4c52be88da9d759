// The About window shown again on a real X server with no window manager
// (xcb under Xvfb, see CMakeLists.txt): it keeps the one native window it
// was shown in and stays on the screen until closed, rather than being
// destroyed and made again in a loop. The offscreen platform of the other
// window tests has no native windows to lose, so this one needs X.
#include "shell_recorder.h"
#include "ui/UAbout.h"
#include "ui/UMain.h"
#include "watchdog.h"

#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace {

// Counts what happens to a window's native window while it is watched.
class TNativeWindowWatch final : public QObject {
  public:
    explicit TNativeWindowWatch(QWidget &window) { window.installEventFilter(this); }
    int Changes = 0; // native windows made or lost, showings and hidings

  protected:
    bool eventFilter(QObject *, QEvent *event) override {
        switch (event->type()) {
        case QEvent::WinIdChange:
        case QEvent::Show:
        case QEvent::Hide:
            ++Changes;
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

class TAboutReshowTest : public QObject {
    Q_OBJECT

  private slots:
    void shownAgainKeepsItsWindow() {
        TWatchdog watchdog;
        watchdog.Arm();
        TShellRecorder shell;
        TFKalvera main(shell.Services());
        TFAbout about(&main);
        FKalvera = &main;
        FAbout = &about;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        auto *button = main.findChild<QPushButton *>(QStringLiteral("Button2"));
        auto *close = about.findChild<QPushButton *>(QStringLiteral("Button1"));
        QVERIFY(button && close);

        for (int showing = 0; showing < 3; ++showing) {
            WId native = 0;
            int changes = -1;
            bool stayed = true;
            QTimer::singleShot(0, &about, [&] {
                QVERIFY(QTest::qWaitForWindowExposed(&about));
                native = about.winId();
                TNativeWindowWatch watch(about);
                // Long enough for a loop of making and destroying to show itself.
                for (int wait = 0; wait < 20; ++wait) {
                    QTest::qWait(25);
                    stayed = stayed && about.isVisible() && about.winId() == native &&
                             about.windowHandle() && about.windowHandle()->isExposed();
                }
                changes = watch.Changes;
                QTest::mouseClick(close, Qt::LeftButton);
            });
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY2(native != 0, qPrintable(QString::number(showing)));
            QVERIFY2(stayed, qPrintable(QString::number(showing)));
            QCOMPARE(changes, 0);
            QVERIFY(!about.isVisible());
        }
        FAbout = nullptr;
        FKalvera = nullptr;
        watchdog.Disarm();
    }
};

QTEST_MAIN(TAboutReshowTest)
#include "about_reshow_test.moc"
