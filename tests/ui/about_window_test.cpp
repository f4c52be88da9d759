// The About window: its text and picture, and its modal showing from the
// main window, one object for every showing, closed every way a user can.
#include "drawn_picture.h"
#include "shell_recorder.h"
#include "ui/UAbout.h"
#include "ui/UMain.h"
#include "watchdog.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The memo's opening as it splits at '\n', trailing blanks included. Neighbouring literals without
// a comma between them join into one entry, so the list has ten entries; a comma put between two
// such halves would make eleven, and aboutText() would fail.
const QStringList kFirstTenLines{
    "Программа \"Кальвера 1.0\" предназначена для расчета двухпролетной стропильной ноги.",
    "Расчет производится по СНБ 5.05.01-2000 \"Деревянные конструкции\". На изгиб стропильная "
    "нога ",
    "проверяется по условию (7.21). Ниже следует перечень условностей и допущений, примененных в ",
    "расчете.",
    "1. Коэффициент условий работы kmod принят равным 0.8.",
    "2. Все прочие коэффициенты, влияющие на расчетное сопротивление изгибу, принимаются равными "
    "1.",
    "3. Модуль упругости дерева E = 10000 МПа (с учетом kmod = 0.8, E = 8000 МПа).",
    "4. Объемный вес древесины - 600 кг/м3.",
    "5. Прогиб определяется по формуле 5*q*L^4/(384*E*I), где q - нормативная нагрузка, "
    "распределенная ",
    "по наклону стропильной ноги.",
};

} // namespace

// Showing About modally blocks the caller, so a test that opens it first queues what the user
// does, notes what it sees in locals, closes the window from inside and compares the locals once
// the call returns. A check that fails inside such a lambda leaves the lambda alone, not the test
// function, which is why outcomes are carried out in locals.
class TAboutWindowTest : public QObject {
    Q_OBJECT

  private:
    TShellRecorder shell_;
    TWatchdog watchdog_;
    std::unique_ptr<TFKalvera> main_;
    // A child of main_, which would delete it as Qt parents do. Declared later, it is destroyed
    // first and leaves its parent's list, so it is deleted once.
    std::unique_ptr<TFAbout> about_;

    // Looks through the window's descendants by object name and type. A missing control ends the
    // run through qFatal, so callers use the pointer without a null check.
    template <typename T> T *Control(QWidget *window, const QString &name) const {
        auto *control = window->findChild<T *>(name);
        if (!control) {
            qFatal("no control %s", qPrintable(name));
        }
        return control;
    }

    // Presses "О программе" and runs `whileShown` inside the modal showing;
    // returns once the modal showing has ended.
    void ShowAbout(const std::function<void()> &whileShown) {
        // Queued before the click: the click returns only when the modal loop ends, and that loop
        // is what fires the zero timer. Queued after it, the actions would come too late and
        // nothing would close the window. The lambda may refer to locals because they outlive the
        // blocking call below.
        QTimer::singleShot(0, about_.get(), [&] {
            QVERIFY(QTest::qWaitForWindowExposed(about_.get()));
            whileShown();
        });
        QTest::mouseClick(Control<QPushButton>(main_.get(), "Button2"), Qt::LeftButton);
    }

  private slots:
    void init() {
        watchdog_.Arm();
        shell_ = {};
        main_ = std::make_unique<TFKalvera>(shell_.Services());
        about_ = std::make_unique<TFAbout>(main_.get());
        // Both globals are set before the main window appears, so code that goes through them
        // meets this test's pair.
        FKalvera = main_.get();
        FAbout = about_.get();
        main_->show();
        QVERIFY(QTest::qWaitForWindowActive(main_.get()));
    }
    void cleanup() {
        watchdog_.Disarm();
        // Cleared while the objects still exist, so the globals do not point at deleted windows
        // between tests.
        FAbout = nullptr;
        FKalvera = nullptr;
        // Child before parent: with main_ reset first, Qt would delete the About window as its
        // child and about_ would delete it again.
        about_.reset();
        main_.reset();
    }

    void createdHidden() {
        QVERIFY(!about_->isVisible());
        QCOMPARE(about_->windowTitle(), QStringLiteral("О программе"));
        QCOMPARE(about_->size(), QSize(556, 352));
        QCOMPARE(about_->minimumSize(), about_->maximumSize());
        QVERIFY(!(about_->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(about_->windowFlags() & Qt::WindowCloseButtonHint);
    }

    void controls() {
        QCOMPARE(Control<QWidget>(about_.get(), "Image1")->geometry(), QRect(8, 8, 281, 57));
        QCOMPARE(Control<QWidget>(about_.get(), "Memo1")->geometry(), QRect(8, 72, 537, 241));
        QCOMPARE(Control<QWidget>(about_.get(), "Button1")->geometry(), QRect(472, 320, 75, 25));
        auto *button = Control<QPushButton>(about_.get(), "Button1");
        QCOMPARE(button->text(), QStringLiteral("Закрыть"));
        // With no default button, Enter in the text does not press it; keysThatLeaveItOpen() tries
        // that.
        QVERIFY(!button->isDefault());
        auto *contact = Control<QLabel>(about_.get(), "Label1");
        QCOMPARE(contact->pos(), QPoint(8, 328));
        QVERIFY(contact->text().startsWith(QStringLiteral("E-mail: ")));
        QVERIFY(contact->text().contains(u'@'));
        QVERIFY(contact->width() >= contact->fontMetrics().horizontalAdvance(contact->text()));
        const QImage wordmark = DrawnPicture(*Control<QLabel>(about_.get(), "Image1"));
        QCOMPARE(wordmark.size(), QSize(272, 54));
        // The bottom left pixel of the 272 by 54 canvas: alpha 0 means that the paper there was
        // left unpainted. The ink count below rules out an empty drawing.
        QCOMPARE(wordmark.pixelColor(0, 53).alpha(), 0);
        QVERIFY(InkedPixels(wordmark) > 300);
    }

    // Sixteen lines: ten held to kFirstTenLines, an empty one at index 10, four long ones at 11 to
    // 14 and the last at 15.
    void aboutText() {
        const QStringList lines =
            Control<QPlainTextEdit>(about_.get(), "Memo1")->toPlainText().split(u'\n');
        QCOMPARE(lines.size(), 16);
        QCOMPARE(lines.mid(0, 10), kFirstTenLines);
        QVERIFY(lines[10].isEmpty());
        // A blank stays at the end of each of these lines, so the later check can join them with
        // nothing in between and still keep the words apart.
        for (int i = 11; i < 15; ++i) {
            QVERIFY2(lines[i].endsWith(u' ') && lines[i].size() > 80, qPrintable(lines[i]));
        }
        QVERIFY(lines[15].endsWith(QStringLiteral(":)")));
        QVERIFY(lines.mid(11).join(QString()).contains(QStringLiteral("Dorvenix")));
    }

    // The text is taken before the showing and compared with the memo and the clipboard after it:
    // typing and Backspace change nothing, while Ctrl+A and Ctrl+C copy the whole.
    void textIsReadOnlyButCopyable() {
        auto *memo = Control<QPlainTextEdit>(about_.get(), "Memo1");
        const QString text = memo->toPlainText();
        QVERIFY(memo->isReadOnly());
        QVERIFY(memo->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff);
        QVERIFY(memo->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff);
        ShowAbout([&] {
            QCOMPARE(QApplication::focusWidget(), memo);
            QTest::keyClicks(memo, QStringLiteral("xy"));
            QTest::keyClick(memo, Qt::Key_Backspace);
            QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
            QTest::mouseClick(Control<QPushButton>(about_.get(), "Button1"), Qt::LeftButton);
        });
        QCOMPARE(memo->toPlainText(), text);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

    void closing_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Закрыть") << "button";
        QTest::newRow("Enter on the focused Закрыть") << "enter";
        // The close box, the system menu and Alt+F4 all reach the window as
        // the window system's close request.
        QTest::newRow("close request") << "close";
    }
    // Each row opens the window, tries Escape, then closes it the row's way. All three ways must
    // end with the same result and leave no modal window behind.
    void closing() {
        QFETCH(QString, way);
        auto *button = Control<QPushButton>(about_.get(), "Button1");
        bool shownModal = false;
        bool mainBlocked = false;
        ShowAbout([&] {
            shownModal = QApplication::activeModalWidget() == about_.get();
            // A click on the main window's "Расчет", delivered the way the window
            // system delivers it, must not get through.
            const QWidget *calculate = Control<QWidget>(main_.get(), "Button1");
            QTest::mouseClick(main_->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              calculate->geometry().center());
            mainBlocked = Control<QTextEdit>(main_.get(), "Report")->toPlainText().isEmpty();
            // A QDialog rejects on Escape by default. This one has to stay open, or the row's own
            // way of closing would be tried on a hidden window.
            QTest::keyClick(about_.get(), Qt::Key_Escape);
            QVERIFY(about_->isVisible());
            if (way == QStringLiteral("button")) {
                QTest::mouseClick(button, Qt::LeftButton);
            } else if (way == QStringLiteral("enter")) {
                button->setFocus();
                QTest::keyClick(button, Qt::Key_Return);
            } else {
                QCloseEvent request;
                QApplication::sendEvent(about_.get(), &request);
            }
        });
        QVERIFY(shownModal);
        QVERIFY(mainBlocked);
        QVERIFY(!about_->isVisible());
        QCOMPARE(about_->result(), int(QDialog::Rejected));
        QVERIFY(main_->isVisible());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // Repeats the timer arrangement of ShowAbout(), which itself presses the button, because here
    // the menu action opens the window; trigger() returns after the modal showing.
    void helpMenuShowsTheSameWindowModally() {
        bool shownModal = false;
        QTimer::singleShot(0, about_.get(), [&] {
            QVERIFY(QTest::qWaitForWindowExposed(about_.get()));
            shownModal = QApplication::activeModalWidget() == about_.get();
            QTest::mouseClick(Control<QPushButton>(about_.get(), "Button1"), Qt::LeftButton);
        });
        main_->findChild<QAction *>(QStringLiteral("ActionAbout"))->trigger();
        QVERIFY(shownModal);
        QVERIFY(!about_->isVisible());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // F1, the desktop's help key, opens the same window as "О программе",
    // wherever the focus is in the main window.
    void f1ShowsTheSameWindow_data() {
        QTest::addColumn<QString>("focused");
        QTest::newRow("a field") << "LEA";
        QTest::newRow("the report") << "Report";
        QTest::newRow("the calculate button") << "Button1";
    }
    // The key goes to the focused control and must get past that control's own key handling. The
    // focus is compared afterwards, so opening the window does not lose the user's place.
    void f1ShowsTheSameWindow() {
        QFETCH(QString, focused);
        QWidget *control = Control<QWidget>(main_.get(), focused);
        control->setFocus();
        bool shownModal = false;
        QTimer::singleShot(0, about_.get(), [&] {
            QVERIFY(QTest::qWaitForWindowExposed(about_.get()));
            shownModal = QApplication::activeModalWidget() == about_.get();
            QTest::mouseClick(Control<QPushButton>(about_.get(), "Button1"), Qt::LeftButton);
        });
        QTest::keyClick(control, Qt::Key_F1);
        QVERIFY(shownModal);
        QVERIFY(!about_->isVisible());
        QCOMPARE(main_->focusWidget(), control); // where the keys go on
    }

    // The first showing is centred on the screen's available area. The user's move then holds for
    // later showings, which must not centre again.
    void sameWindowKeepsItsPlace() {
        QPoint first;
        QPoint firstCentre;
        TFAbout *shown = nullptr;
        ShowAbout([&] {
            shown = qobject_cast<TFAbout *>(QApplication::activeModalWidget());
            // pos() and move() both count the frame, so the shift of 37 right and 21 up can be
            // compared exactly; the centre is taken from the frame too.
            first = about_->pos();
            firstCentre = about_->frameGeometry().center();
            about_->move(first + QPoint(37, -21));
            QTest::mouseClick(Control<QPushButton>(about_.get(), "Button1"), Qt::LeftButton);
        });
        QCOMPARE(shown, about_.get());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(firstCentre, screen.center());
        // Two more rounds: the first shows that the place outlasts closing, the second that
        // reopening adds no drift.
        for (int showing = 0; showing < 2; ++showing) {
            QPoint place;
            ShowAbout([&] {
                shown = qobject_cast<TFAbout *>(QApplication::activeModalWidget());
                place = about_->pos();
                QTest::mouseClick(Control<QPushButton>(about_.get(), "Button1"), Qt::LeftButton);
            });
            QCOMPARE(shown, about_.get());
            QCOMPARE(place, first + QPoint(37, -21));
        }
    }
    // Key and modifiers travel as int because QFETCH must name the column's exact type; the test
    // casts them back.
    void keysThatLeaveItOpen_data() {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const int none = Qt::NoModifier;
        QTest::newRow("Return on the text") << "Memo1" << int(Qt::Key_Return) << none;
        QTest::newRow("keypad Enter on the text")
            << "Memo1" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Escape on the text") << "Memo1" << int(Qt::Key_Escape) << none;
        QTest::newRow("Escape on Закрыть") << "Button1" << int(Qt::Key_Escape) << none;
        QTest::newRow("Ctrl+Return on the text")
            << "Memo1" << int(Qt::Key_Return) << int(Qt::ControlModifier);
    }
    void keysThatLeaveItOpen() {
        QFETCH(QString, focused);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        bool stayedOpen = false;
        ShowAbout([&] {
            QWidget *control = Control<QWidget>(about_.get(), focused);
            control->setFocus();
            QTest::keyClick(control, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            // Gives the event loop 20 ms, so that a close that was posted rather than done at once
            // would show.
            QTest::qWait(20);
            stayedOpen = about_->isVisible() && QApplication::activeModalWidget() == about_.get();
            QTest::mouseClick(Control<QPushButton>(about_.get(), "Button1"), Qt::LeftButton);
        });
        QVERIFY(stayedOpen);
        QVERIFY(!about_->isVisible());
    }

    void belongsToTheMainWindow() {
        const QImage mainIcon = main_->windowIcon().pixmap(32, 32).toImage();
        // Two null images compare equal, so the main icon must exist before the comparison means
        // anything.
        QVERIFY(!mainIcon.isNull());
        QCOMPARE(about_->windowIcon().pixmap(32, 32).toImage(), mainIcon);
        QCOMPARE(about_->parentWidget(), main_.get());
        // A dialog-type window over its owner: the window system gives it no
        // taskbar entry and keeps it with the main window.
        QCOMPARE(about_->windowType(), Qt::Dialog);
        // Read during the showing: a widget has no window handle until its native window is
        // created.
        QWindow *transientParent = nullptr;
        ShowAbout([&] {
            transientParent = about_->windowHandle()->transientParent();
            QTest::mouseClick(Control<QPushButton>(about_.get(), "Button1"), Qt::LeftButton);
        });
        QCOMPARE(transientParent, main_->windowHandle());
    }

    void minimisedAndRestoredTogether_data() {
        QTest::addColumn<QString>("minimised");
        QTest::addColumn<QString>("restored");
        QTest::newRow("About minimised, main restored") << "about"
                                                        << "main";
        QTest::newRow("About minimised, About restored") << "about"
                                                         << "about";
        QTest::newRow("main minimised, main restored") << "main"
                                                       << "main";
        QTest::newRow("main minimised, About restored") << "main"
                                                        << "about";
    }
    // Either window takes the other along, both down and up. The states are read inside the
    // showing, while About is still open.
    void minimisedAndRestoredTogether() {
        QFETCH(QString, minimised);
        QFETCH(QString, restored);
        const auto window = [&](const QString &which) -> QWidget * {
            return which == QStringLiteral("about") ? static_cast<QWidget *>(about_.get())
                                                    : main_.get();
        };
        bool bothMinimised = false;
        bool bothRestored = false;
        ShowAbout([&] {
            window(minimised)->showMinimized();
            bothMinimised = main_->isMinimized() && about_->isMinimized();
            window(restored)->showNormal();
            bothRestored = !main_->isMinimized() && !about_->isMinimized() && about_->isVisible();
            QTest::mouseClick(Control<QPushButton>(about_.get(), "Button1"), Qt::LeftButton);
        });
        QVERIFY(bothMinimised);
        QVERIFY(bothRestored);
        // Once About is closed, the main window minimises on its own.
        main_->showMinimized();
        QVERIFY(!about_->isMinimized());
        main_->showNormal();
    }

    void screenReaderNames_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("name");
        QTest::newRow("wordmark") << "Image1"
                                  << "Dorvenix";
        QTest::newRow("text") << "Memo1"
                              << "Сведения о программе";
        QTest::newRow("close button") << "Button1"
                                      << "Закрыть";
        QTest::newRow("contact") << "Label1"
                                 << "E-mail: kalvera@dorvenix.example";
    }
    // Image1 shows a picture, which offers no text to read out, so its name has to be set
    // separately. The interface is checked for null before its name is read.
    void screenReaderNames() {
        QFETCH(QString, member);
        QFETCH(QString, name);
        QAccessibleInterface *reader =
            QAccessible::queryAccessibleInterface(Control<QWidget>(about_.get(), member));
        QVERIFY(reader);
        QCOMPARE(reader->text(QAccessible::Name), name);
    }
};

// Supplies main() with a QApplication and runs the private slots. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TAboutWindowTest)
#include "about_window_test.moc"
