// The two message boxes: captions, icons, and the full stop the failure box
// appends.
#include "ui/message_box.h"

#include <QtTest>

class TMessageBoxTest : public QObject {
    Q_OBJECT

  private slots:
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
        QCOMPARE(box, (TMessageBox{"Кальвера 1.0.1", "Укажите шаг обрешетки", TBoxIcon::None}));
    }
};

QTEST_MAIN(TMessageBoxTest)
#include "message_box_test.moc"
