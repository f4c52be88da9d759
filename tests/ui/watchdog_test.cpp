// The watchdog of the window tests: it must end a modal loop a failed check
// left running, every nested one included, and stay silent when disarmed in
// time.
#include "watchdog.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <chrono>

using namespace std::chrono_literals;

class TWatchdogTest : public QObject {
    Q_OBJECT

  private slots:
    void closesNestedModalWindows_data() {
        QTest::addColumn<int>("depth");
        QTest::newRow("one message box") << 1;
        QTest::newRow("a message box over a dialog") << 2;
        QTest::newRow("three windows deep") << 3;
    }
    void closesNestedModalWindows() {
        QFETCH(int, depth);
        QStringList reports;
        TWatchdog watchdog(150ms, [&](const QString &why) { reports << why; });
        int opened = 0;
        // Each window opens the next one from inside its own modal loop, the
        // way a failed check inside a shown window leaves it.
        std::function<void()> openNext = [&] {
            ++opened;
            QMessageBox box(QMessageBox::NoIcon, QStringLiteral("level %1").arg(opened),
                            QStringLiteral("waits"), QMessageBox::Ok);
            if (opened < depth) {
                QTimer::singleShot(0, &box, openNext);
            }
            box.exec();
        };
        watchdog.Arm();
        openNext();
        QCOMPARE(opened, depth);
        QCOMPARE(reports.size(), 1);
        QVERIFY2(reports[0].contains(QStringLiteral("level 1")), qPrintable(reports[0]));
        QVERIFY2(reports[0].contains(QStringLiteral("level %1").arg(depth)),
                 qPrintable(reports[0]));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void silentWhenDisarmedInTime() {
        int fired = 0;
        TWatchdog watchdog(50ms, [&](const QString &) { ++fired; });
        watchdog.Arm();
        watchdog.Disarm();
        QTest::qWait(150);
        QCOMPARE(fired, 0);
        // Armed again, it starts a fresh interval.
        watchdog.Arm();
        QTest::qWait(150);
        QCOMPARE(fired, 1);
    }
};

QTEST_MAIN(TWatchdogTest)
#include "watchdog_test.moc"
