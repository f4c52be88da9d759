// A failed save gives its reason in Russian whatever the system's locale
// (this test runs under an English one), for every error a file can meet on
// its way to disk; the system's own words stay English, for the details.
#include "ui/system_error_reason.h"

#include <QRegularExpression>
#include <QtTest>

#include <cerrno>

class TSystemErrorReasonTest : public QObject {
    Q_OBJECT

  private slots:
    void russianReason_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only file system")
            << EROFS << "файловая система доступна только для чтения";
        QTest::newRow("permission denied") << EACCES << "нет прав на запись в эту папку";
        QTest::newRow("operation not permitted") << EPERM << "нет прав на запись в эту папку";
        QTest::newRow("no space") << ENOSPC << "на диске нет свободного места";
        QTest::newRow("quota") << EDQUOT << "исчерпана дисковая квота";
        QTest::newRow("no such folder") << ENOENT << "такой папки нет";
        QTest::newRow("a file on the path") << ENOTDIR << "часть пути не является папкой";
        QTest::newRow("name too long") << ENAMETOOLONG << "слишком длинное имя файла";
        QTest::newRow("is a directory") << EISDIR << "это папка";
        QTest::newRow("input/output error") << EIO << "ошибка ввода-вывода";
        QTest::newRow("out of memory") << ENOMEM << "недостаточно памяти";
        QTest::newRow("invalid name") << EINVAL << "недопустимое имя файла";
        QTest::newRow("unknown to the table") << ECHILD << "ошибка системы (код 10)";
    }
    void russianReason() {
        QFETCH(int, error);
        QFETCH(QString, reason);
        const std::error_code code(error, std::generic_category());
        QCOMPARE(SystemErrorReason(code), reason);
        // The system speaks English here: its words would not do.
        QVERIFY(QString::fromStdString(code.message()).contains(QRegularExpression("[A-Za-z]")));
    }

    // Every wording is Russian: Cyrillic letters, digits and punctuation only.
    void everyReasonIsRussian() {
        const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
        for (int error = 1; error < 134; ++error) {
            const QString reason = SystemErrorReason({error, std::generic_category()});
            QVERIFY2(!reason.contains(latin), qPrintable(reason));
            QVERIFY2(!reason.isEmpty(), qPrintable(QString::number(error)));
        }
    }

    // A system_category error (as std::filesystem gives) is worded alike.
    void systemCategory() {
        QCOMPARE(SystemErrorReason({EROFS, std::system_category()}),
                 QStringLiteral("файловая система доступна только для чтения"));
    }
};

QTEST_MAIN(TSystemErrorReasonTest)
#include "system_error_reason_test.moc"
