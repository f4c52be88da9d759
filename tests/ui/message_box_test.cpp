// The two message boxes: captions, icons, and the full stop the failure box
// appends.
#include "ui/message_box.h"
#include "ui/window_font.h"
#include "watchdog.h"

#include <QFontDatabase>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QtTest>

namespace {

// Checks the boxes at two levels: first the plain values that FailureBox and PlainBox return, then
// the dialogs MakeMessageBox builds from them, shown on screen and measured. Most tests are
// table-driven: a function ending in _data fills rows, and its namesake runs once per row,
// fetching columns by name, so column names and QFETCH variables must match. The helpers here
// build long quoted messages, and the watchdog member is armed and disarmed around each run.
QString Repeated(const char *piece, int times) {
    // The count is of pieces, not characters: "1234567890" taken 100'000 times gives a million
    // characters.
    return QString::fromUtf8(piece).repeated(times);
}

// The tail starts with the closing apostrophe, so a message adds only the opening one: u'\'' +
// "777" + kIntegerTail reads '777' is not a valid integer value.
const QString kIntegerTail = QStringLiteral("' is not a valid integer value");

} // namespace

class TMessageBoxTest : public QObject {
    Q_OBJECT

    TWatchdog watchdog_;

  private slots:
    // The application's font, as start-up sets it: the boxes' own texts are
    // small beside the desktop's title-bar font.
    void initTestCase() { QApplication::setFont(UiFont()); }
    // Qt Test calls init and cleanup around each data row, not just each function, so every row
    // starts with the watchdog newly armed. cleanup also runs after a failed check has left the
    // test early.
    void init() { watchdog_.Arm(); }
    void cleanup() { watchdog_.Disarm(); }

    void failureFullStop_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // The rows pin the rule by character code: a full stop (0x2E) is added only when the last
        // character sorts after it. An empty message has no last character and stays empty.
        QTest::newRow("empty stays empty") << ""
                                           << "";
        QTest::newRow("letter") << "Floating point overflow"
                                << "Floating point overflow.";
        QTest::newRow("already a full stop") << "done."
                                             << "done.";
        QTest::newRow("quote after") << "'x' is not"
                                     << "'x' is not.";
        // '5' is 0x35 and '/' in the next row is 0x2F, both above 0x2E, so both gain a full stop.
        QTest::newRow("digit sorts after the point") << "code 5"
                                                     << "code 5.";
        QTest::newRow("slash sorts after the point") << "a/"
                                                     << "a/.";
        // ')' is 0x29, '-' 0x2D and a blank 0x20, all below 0x2E, so these three messages come
        // back unchanged even though they don't end in a full stop.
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
        // The caption is spelled out rather than taken from kApplicationTitle, so a change of that
        // constant shows up here.
        QCOMPARE(box.Caption, QStringLiteral("Кальвера 1.0.1"));
        QCOMPARE(box.Icon, TBoxIcon::Stop);
    }

    void plainBoxKeepsTheMessage() {
        const TMessageBox box = PlainBox(QStringLiteral("Укажите шаг обрешетки"));
        // Unlike a failure, a plain message gets no full stop: the text ends in a letter and stays
        // as it is. The extra parentheses keep the commas inside the braces from splitting the
        // macro's arguments.
        QCOMPARE(box, (TMessageBox{"Кальвера 1.0.1", "Укажите шаг обрешетки", TBoxIcon::None, {}}));
    }
    void longQuotedTextShortened_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("details");
        // 64 characters is the longest quoted text shown whole. The details stay empty because the
        // text already says everything.
        const QString seven64 = u'\'' + Repeated("7", 64) + kIntegerTail;
        QTest::newRow("64 characters are shown whole") << seven64 << seven64 + u'.' << "";
        // One character more and the text keeps the first 24 and last 24 around an ellipsis, 49
        // characters in place of 65. The whole message, with its full stop, moves to the details.
        const QString seven65 = u'\'' + Repeated("7", 65) + kIntegerTail;
        QTest::newRow("65 characters are shortened")
            << seven65 << u'\'' + Repeated("7", 24) + u'…' + Repeated("7", 24) + kIntegerTail + u'.'
            << seven65 + u'.';
        // The quoted text runs from the first apostrophe to the last, not to the next one. Here it
        // is a' and 70 c's, 72 characters, so the first 24 are a, the inner apostrophe and 22 c's.
        const QString apostrophes = QStringLiteral("'a'") + Repeated("c", 70) + kIntegerTail;
        QTest::newRow("apostrophes inside the quoted text")
            << apostrophes
            << QStringLiteral("'a'") + Repeated("c", 22) + u'…' + Repeated("c", 24) + kIntegerTail +
                   u'.'
            << apostrophes + u'.';
        // The emoji takes two UTF-16 units, at positions 24 and 25 of the quoted text. A cut after
        // 24 units would leave half of it, so the head gives up the whole pair and keeps 23.
        const QString pairAtHead =
            u'\'' + Repeated("1", 23) + QStringLiteral("😀") + Repeated("2", 50) + kIntegerTail;
        QTest::newRow("a surrogate pair at the first cut stays whole")
            << pairAtHead
            << u'\'' + Repeated("1", 23) + u'…' + Repeated("2", 24) + kIntegerTail + u'.'
            << pairAtHead + u'.';
        // The mirror case: the last 24 units would begin with the second half of the emoji, so the
        // tail keeps only the 23 twos while the head keeps its full 24.
        const QString pairAtTail =
            u'\'' + Repeated("1", 50) + QStringLiteral("😀") + Repeated("2", 23) + kIntegerTail;
        QTest::newRow("a surrogate pair at the second cut stays whole")
            << pairAtTail
            << u'\'' + Repeated("1", 24) + u'…' + Repeated("2", 23) + kIntegerTail + u'.'
            << pairAtTail + u'.';
        // Length alone shortens nothing: these 200 characters hold no apostrophes, so there is no
        // quoted text to cut.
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
        // A million characters between the quotes would make a box far larger than the screen if
        // the text weren't shortened. The test also requires the full message to reach the
        // details.
        QTest::newRow("megabyte of quoted text")
            << true << u'\'' + Repeated("1234567890", 100'000) + kIntegerTail;
    }
    void shownBoxIsCentredAndFits() {
        QFETCH(bool, failure);
        QFETCH(QString, message);
        const TMessageBox box = failure ? FailureBox(message) : PlainBox(message);
        const auto dialog = MakeMessageBox(box);
        dialog->show();
        // The frame geometry is meaningful only once the window is really on screen, so the
        // measurements wait for that.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The frame is compared, not the client area, so the title bar and borders count towards
        // the centring.
        QCOMPARE(dialog->frameGeometry().center(), screen.center());
        QVERIFY(screen.contains(dialog->frameGeometry()));
        QCOMPARE(dialog->text(), box.Text);
        QCOMPARE(dialog->detailedText(), box.Details);
        QCOMPARE(dialog->windowTitle(), kApplicationTitle);
        QCOMPARE(dialog->icon(), failure ? QMessageBox::Critical : QMessageBox::NoIcon);
        dialog->close();
    }

    // A box that belongs to a window (the section dialog's question) opens
    // over that window wherever it has been moved, not at the screen's
    // centre, and stays on the screen when its owner is near an edge.
    void ownedBoxIsCentredOnItsOwner_data() {
        QTest::addColumn<QPoint>("ownerAt");
        QTest::addColumn<bool>("centred");
        // The rows keep the owner off the screen's centre, so a box centred on the screen can't
        // pass for one centred on its owner.
        QTest::newRow("top left") << QPoint(10, 10) << true;
        QTest::newRow("lower right") << QPoint(350, 250) << true;
        // The 400 by 300 owner ends near x 99 and y 49, which puts its centre near (-100, -100). A
        // box centred there would leave the screen, so it is expected pushed back to the top left
        // corner.
        QTest::newRow("beyond the top left edge") << QPoint(-300, -250) << false;
    }
    void ownedBoxIsCentredOnItsOwner() {
        QFETCH(QPoint, ownerAt);
        QFETCH(bool, centred);
        // Declared before the dialog and so destroyed after it, which keeps the owner alive for as
        // long as the box refers to it.
        QWidget owner;
        owner.setGeometry(QRect(ownerAt, QSize(400, 300)));
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        const auto dialog = MakeMessageBox(PlainBox(QStringLiteral("Применить его?")), &owner);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(screen.contains(dialog->frameGeometry()));
        if (centred)
            QCOMPARE(dialog->frameGeometry().center(), owner.frameGeometry().center());
        else
            QCOMPARE(dialog->frameGeometry().topLeft(), screen.topLeft());
        // Guards the test itself: if both centres happened to coincide, the comparison above would
        // prove nothing about the owner.
        QVERIFY(dialog->frameGeometry().center() != screen.center());
        dialog->close();
    }

    // The system's own words of a failure go into the details, beside the
    // whole message when the text shows it shortened.
    void systemWordsInTheDetails_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("details");
        // The text is shown whole, so the details hold the system's words alone, without repeating
        // the message and without an added full stop.
        QTest::newRow("short message")
            << "Не удалось сохранить /a.pdf: нет прав на запись в эту папку"
            << "Не удалось сохранить /a.pdf: нет прав на запись в эту папку."
            << "Permission denied";
        // With a shortened text the details hold both parts: the whole message with its full stop,
        // a blank line, then the system's words.
        const QString quoted = u'\'' + Repeated("7", 65) + kIntegerTail;
        QTest::newRow("shortened message")
            << quoted << u'\'' + Repeated("7", 24) + u'…' + Repeated("7", 24) + kIntegerTail + u'.'
            << quoted + QStringLiteral(".\n\nPermission denied");
    }
    void systemWordsInTheDetails() {
        QFETCH(QString, message);
        QFETCH(QString, text);
        QFETCH(QString, details);
        const TMessageBox box = FailureBox(message, QStringLiteral("Permission denied"));
        QCOMPARE(box.Text, text);
        QCOMPARE(box.Details, details);
        QCOMPARE(box.Icon, TBoxIcon::Stop);
    }

    // However short its message, a box is wide enough for its whole title in
    // the desktop's title-bar font, also with its details opened. The rows
    // give the title bar a font of their own, as a desktop with large or
    // bold captions does.
    void wideEnoughForItsTitle_data() {
        QTest::addColumn<bool>("failure");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("details");
        // Zero leaves the desktop's title font in place; a positive value is the pixel size of a
        // bold title font set for that row.
        QTest::addColumn<int>("titlePixels");
        QTest::newRow("missing field, the desktop's own title font")
            << false << "Укажите длину пролета А."
            << "" << 0;
        QTest::newRow("missing field, large captions") << false << "Укажите длину пролета А."
                                                       << "" << 30;
        QTest::newRow("failure, large captions") << true << "Floating point overflow"
                                                 << "" << 30;
        QTest::newRow("failure with the system's words, large captions")
            << true << "Не удалось сохранить /a.pdf: такой папки нет"
            << "No such file or directory" << 40;
    }
    void wideEnoughForItsTitle() {
        QFETCH(bool, failure);
        QFETCH(QString, message);
        QFETCH(QString, details);
        QFETCH(int, titlePixels);
        // A font set for a class name applies to the whole application, so the current one is kept
        // here and put back at the end for the following rows.
        const QFont original = QApplication::font("QMdiSubWindowTitleBar");
        QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        if (titlePixels > 0) {
            title = QFont(QApplication::font());
            title.setPixelSize(titlePixels);
            title.setBold(true);
            // Set before the box is made, so that whatever width is worked out from the title font
            // already sees the large one.
            QApplication::setFont(title, "QMdiSubWindowTitleBar");
        }
        const TMessageBox box = failure ? FailureBox(message, details) : PlainBox(message);
        const auto dialog = MakeMessageBox(box);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // The caption alone, measured here, and beside it at least a close
        // button as wide as the caption's line is high.
        const QFontMetrics metrics(title);
        const int needed =
            metrics.horizontalAdvance(QStringLiteral("Кальвера 1.0.1")) + metrics.height();
        QVERIFY2(
            dialog->frameGeometry().width() >= needed,
            qPrintable(QStringLiteral("%1 < %2").arg(dialog->frameGeometry().width()).arg(needed)));
        if (!details.isEmpty()) {
            for (QAbstractButton *button : dialog->buttons()) {
                // QMessageBox gives the button that opens the details the action role. Finding it
                // by role keeps the test independent of the button's wording.
                if (dialog->buttonRole(button) == QMessageBox::ActionRole)
                    button->click(); // "Show Details..."
            }
            // Opening the details lays the box out again, so pending events are handled before the
            // width is measured a second time.
            QCoreApplication::processEvents();
            // Proves the click did open the details; otherwise the second width check would only
            // repeat the first.
            QVERIFY(dialog->findChild<QTextEdit *>()->isVisible());
            QVERIFY(dialog->frameGeometry().width() >= needed);
        }
        dialog->close();
        QApplication::setFont(original, "QMdiSubWindowTitleBar");
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TMessageBoxTest)
#include "message_box_test.moc"
