// The two message boxes: captions, icons, and the full stop the failure box
// appends.
#include "ui/message_box.h"
#include "watchdog.h"

#include <QMessageBox>
#include <QScreen>
#include <QtTest>

namespace {

QString Repeated(const char *piece, int times) {
    return QString::fromUtf8(piece).repeated(times);
}

const QString kIntegerTail = QStringLiteral("' is not a valid integer value");

} // namespace

class TMessageBoxTest : public QObject {
    Q_OBJECT

    TWatchdog watchdog_;

  private slots:
    void init() { watchdog_.Arm(); }
    void cleanup() { watchdog_.Disarm(); }

    void failureFullStop_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty stays empty") << ""
                                           << "";
        QTest::newRow("letter") << "Floating point overflow"
                                << "Floating point overflow.";
        QTest::newRow("already a full stop") << "done."
                                             << "done.";
        QTest::newRow("quote after") << "'x' is not"
                                     << "'x' is not.";
        QTest::newRow("digit sorts after the point") << "code 5"
                                                     << "code 5.";
        QTest::newRow("slash sorts after the point") << "a/"
                                                     << "a/.";
        QTest::newRow("closing parenthesis sorts before") << "(7.21)"
                                                          << "(7.21)";
        QTest::newRow("hyphen sorts before") << "a -"
                                             << "a -";
        QTest::newRow("blank sorts before") << "a "
                                            << "a ";
        QTest::newRow("cyrillic letter") << "Ошибка"
                                         << "Ошибка.";
    }
    void failureFullStop() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        const TMessageBox box = FailureBox(message);
        QCOMPARE(box.Text, shown);
        QCOMPARE(box.Caption, QStringLiteral("Кальвера 1.0.1"));
        QCOMPARE(box.Icon, TBoxIcon::Stop);
    }

    void plainBoxKeepsTheMessage() {
        const TMessageBox box = PlainBox(QStringLiteral("Укажите шаг обрешетки"));
        QCOMPARE(box, (TMessageBox{"Кальвера 1.0.1", "Укажите шаг обрешетки", TBoxIcon::None, {}}));
    }
    void longQuotedTextShortened_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("details");
        const QString seven64 = u'\'' + Repeated("7", 64) + kIntegerTail;
        QTest::newRow("64 characters are shown whole") << seven64 << seven64 + u'.' << "";
        const QString seven65 = u'\'' + Repeated("7", 65) + kIntegerTail;
        QTest::newRow("65 characters are shortened")
            << seven65 << u'\'' + Repeated("7", 24) + u'…' + Repeated("7", 24) + kIntegerTail + u'.'
            << seven65 + u'.';
        const QString apostrophes = QStringLiteral("'a'") + Repeated("c", 70) + kIntegerTail;
        QTest::newRow("apostrophes inside the quoted text")
            << apostrophes
            << QStringLiteral("'a'") + Repeated("c", 22) + u'…' + Repeated("c", 24) + kIntegerTail +
                   u'.'
            << apostrophes + u'.';
        const QString pairAtHead =
            u'\'' + Repeated("1", 23) + QStringLiteral("😀") + Repeated("2", 50) + kIntegerTail;
        QTest::newRow("a surrogate pair at the first cut stays whole")
            << pairAtHead
            << u'\'' + Repeated("1", 23) + u'…' + Repeated("2", 24) + kIntegerTail + u'.'
            << pairAtHead + u'.';
        const QString pairAtTail =
            u'\'' + Repeated("1", 50) + QStringLiteral("😀") + Repeated("2", 23) + kIntegerTail;
        QTest::newRow("a surrogate pair at the second cut stays whole")
            << pairAtTail
            << u'\'' + Repeated("1", 24) + u'…' + Repeated("2", 23) + kIntegerTail + u'.'
            << pairAtTail + u'.';
        const QString unquoted = Repeated("x", 200);
        QTest::newRow("a message quoting nothing is kept") << unquoted << unquoted + u'.' << "";
    }
    void longQuotedTextShortened() {
        QFETCH(QString, message);
        QFETCH(QString, text);
        QFETCH(QString, details);
        const TMessageBox box = FailureBox(message);
        QCOMPARE(box.Text, text);
        QCOMPARE(box.Details, details);
        QCOMPARE(box.Icon, TBoxIcon::Stop);
    }

    void shownBoxIsCentredAndFits_data() {
        QTest::addColumn<bool>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing field") << false << "Укажите шаг обрешетки.";
        QTest::newRow("short failure") << true << "Floating point overflow";
        QTest::newRow("megabyte of quoted text")
            << true << u'\'' + Repeated("1234567890", 100'000) + kIntegerTail;
    }
    void shownBoxIsCentredAndFits() {
        QFETCH(bool, failure);
        QFETCH(QString, message);
        const TMessageBox box = failure ? FailureBox(message) : PlainBox(message);
        const auto dialog = MakeMessageBox(box);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(dialog->frameGeometry().center(), screen.center());
        QVERIFY(screen.contains(dialog->frameGeometry()));
        QCOMPARE(dialog->text(), box.Text);
        QCOMPARE(dialog->detailedText(), box.Details);
        QCOMPARE(dialog->windowTitle(), kApplicationTitle);
        QCOMPARE(dialog->icon(), failure ? QMessageBox::Critical : QMessageBox::NoIcon);
        dialog->close();
    }
};

QTEST_MAIN(TMessageBoxTest)
#include "message_box_test.moc"
