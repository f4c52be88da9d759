// Keeps a window test from hanging in a modal loop: armed at the start of
// each test function, it fires after a few seconds, reports the test as
// failed and closes every modal window still open, so that the exec() a
// failed check left running returns and the next test can start.
//
//   TWatchdog watchdog_;                      // member of the test class
//   void init() { watchdog_.Arm(); }
//   void cleanup() { watchdog_.Disarm(); }
//
// A hang outside a modal window (a busy loop) is left to the test's CTest
// TIMEOUT.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <chrono>
#include <functional>

class TWatchdog {
  public:
    using TOnFire = std::function<void(const QString &why)>;

    explicit TWatchdog(std::chrono::milliseconds limit = std::chrono::seconds(5),
                       TOnFire onFire = FailCurrentTest)
        : onFire_(std::move(onFire)) {
        timer_.setSingleShot(true);
        timer_.setInterval(limit);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Fire(); });
    }

    void Arm() { timer_.start(); }
    void Disarm() { timer_.stop(); }

  private:
    static void FailCurrentTest(const QString &why) {
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
    }

    void Fire() {
        QStringList closed;
        // Closing one modal window may uncover another beneath it; each gets
        // one attempt, so a window that refuses to go cannot loop forever.
        while (QWidget *modal = QApplication::activeModalWidget()) {
            const QString name =
                QStringLiteral("%1 \"%2\"").arg(modal->objectName(), modal->windowTitle());
            if (closed.contains(name)) {
                break;
            }
            closed << name;
            if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                dialog->reject();
            } else {
                modal->close();
            }
            modal->hide();
        }
        onFire_(QStringLiteral("watchdog: the test ran past %1 ms; modal windows closed: %2")
                    .arg(timer_.interval())
                    .arg(closed.isEmpty() ? QStringLiteral("none") : closed.join(u", ")));
    }

    QTimer timer_;
    TOnFire onFire_;
};
