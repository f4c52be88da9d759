// The plugin folders are out of sight from the start until the main window's
// first paint and back afterwards: while hidden, Qt's image reader knows only
// its own formats; once back, the plugins' formats (GIF, ICO, JPEG come with
// Qt's GUI library) are there again, as printing and dialogs need. Qt's image
// reader looks for plugins once, when first asked, and keeps what it found:
// the first test must be the first to ask, as the program's start-up is.
#include "ui/start_up_plugins.h"
#include "watchdog.h"

#include <QImageReader>
#include <QLabel>
#include <QWidget>
#include <QtTest>

#include <optional>

namespace {

bool ReadsGif() {
    return QImageReader::supportedImageFormats().contains("gif");
}

} // namespace

class TStartUpPluginsTest : public QObject {
    Q_OBJECT

    TWatchdog watchdog_;
    QStringList paths_;

  private slots:
    void initTestCase() {
        paths_ = QCoreApplication::libraryPaths();
        QVERIFY(!paths_.isEmpty());
    }
    void init() { watchdog_.Arm(); }
    void cleanup() {
        watchdog_.Disarm();
        QCOMPARE(QCoreApplication::libraryPaths(), paths_);
    }

    void hiddenUntilTheFirstPaintIsOver() {
        std::optional<TStartUpPlugins> plugins(std::in_place);
        QVERIFY(QCoreApplication::libraryPaths().isEmpty());
        QVERIFY(!ReadsGif());
        QVERIFY(QImageReader::supportedImageFormats().contains("png"));

        QWidget window;
        window.resize(200, 100);
        new QLabel(QStringLiteral("Исходные данные"), &window);
        plugins->RestoreAfterFirstPaint(window);
        QCoreApplication::processEvents();
        QVERIFY2(!ReadsGif(), "nothing painted yet");

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(QCoreApplication::libraryPaths(), paths_);
        QVERIFY2(ReadsGif(), "Qt's GIF plugin is back");
        plugins.reset(); // restoring twice changes nothing
    }

    void backWhenTheWindowNeverPaints() {
        {
            TStartUpPlugins plugins;
            QWidget window;
            plugins.RestoreAfterFirstPaint(window);
            QVERIFY(QCoreApplication::libraryPaths().isEmpty());
        }
        QCOMPARE(QCoreApplication::libraryPaths(), paths_);
    }
};

QTEST_MAIN(TStartUpPluginsTest)
#include "start_up_plugins_test.moc"
