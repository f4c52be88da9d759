// The section-selection window opened from the main window's menu: what it
// lists, and applying or cancelling it from the keyboard and the mouse.
#include "shell_recorder.h"
#include "ui/UMain.h"
#include "ui/USection.h"
#include "watchdog.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// One key press of a replayed sequence.
struct TKey {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
};

} // namespace

Q_DECLARE_METATYPE(std::vector<TKey>)

class TSectionWindowTest : public QObject {
    Q_OBJECT

  private:
    TWatchdog watchdog_;
    TShellRecorder shell_;
    std::unique_ptr<TFKalvera> window_;
    // What the test does while the section window is shown in place of its modal loop.
    std::function<void(TFSection &)> whileShown_;
    int showings_ = 0;
    bool leftOpen_ = false;

    template <typename T = QWidget> T *Control(QWidget *parent, const QString &name) const {
        auto *control = parent->findChild<T *>(name);
        if (!control) {
            qFatal("no control %s", qPrintable(name));
        }
        return control;
    }
    template <typename T = QWidget> T *Control(const QString &name) const {
        return Control<T>(window_.get(), name);
    }

    void Open(bool givenLoads) {
        shell_ = {};
        TShellServices services = shell_.Services();
        services.RunDialog = [this](QDialog &dialog) {
            ++showings_;
            dialog.show();
            dialog.activateWindow();
            // The offscreen platform calls every shown window active at once;
            // keys go to the application's active window only once it is this one.
            if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }))
                qWarning("the section window did not become active");
            if (whileShown_)
                whileShown_(static_cast<TFSection &>(dialog));
            leftOpen_ = dialog.isVisible();
            dialog.hide();
            return dialog.result();
        };
        window_ = std::make_unique<TFKalvera>(services);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        if (givenLoads)
            Control<QCheckBox>("CB1")->setChecked(true);
    }

    void SelectSection(std::function<void(TFSection &)> whileShown) {
        whileShown_ = std::move(whileShown);
        showings_ = 0;
        leftOpen_ = false;
        Control<QAction>("ActionSelectSection")->trigger();
    }

    QString ReportLine(int line) const {
        return Control<QTextEdit>("Report")->document()->findBlockByNumber(line).text();
    }

    static void Press(QWidget *target, const std::vector<TKey> &keys) {
        for (const TKey &key : keys) {
            QWidget *focus = QApplication::focusWidget();
            QWidget *receiver = focus ? focus : target;
            QTest::keyClick(receiver, key.Key, key.Modifiers);
        }
    }

  private slots:
    void init() {
        watchdog_.Arm();
        Open(false);
    }
    void cleanup() {
        watchdog_.Disarm();
        window_.reset();
        whileShown_ = nullptr;
    }

    void menuItem() {
        auto *action = Control<QAction>("ActionSelectSection");
        QCOMPARE(action->text(), QStringLiteral("&Подобрать сечение…"));
        QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F9));
        QVERIFY(action->isEnabled());
        QVERIFY(Control<QMenu>("MenuCalc")->actions().contains(action));
        // No other item of the window answers to the same keys.
        for (QAction *other : window_->findChildren<QAction *>()) {
            if (other != action && !other->shortcut().isEmpty()) {
                QVERIFY2(other->shortcut() != action->shortcut(), qPrintable(other->objectName()));
            }
        }
    }

    void shortcutOpensTheWindow() {
        QTest::keyClick(window_.get(), Qt::Key_F9, Qt::ControlModifier);
        QCOMPARE(showings_, 1);
    }

    void listsPassingSectionsLightestFirst() {
        SelectSection([this](TFSection &dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Подбор сечения"));
            auto *grid = Control<QTableWidget>(&dialog, "GridSections");
            QCOMPARE(grid->rowCount(), 49);
            QCOMPARE(grid->columnCount(), 5);
            const QStringList headers{"b × h, мм", "Площадь, см²", "σ/fmd, %", "f/f_lim, %",
                                      "Определяет"};
            for (int column = 0; column < 5; ++column)
                QCOMPARE(grid->horizontalHeaderItem(column)->text(), headers[column]);
            // The proposal of the default inputs and its figures, with the decimal comma.
            const QStringList first{"40 × 200", "80,00", "87,3", "69,0", "прочность"};
            for (int column = 0; column < 5; ++column)
                QCOMPARE(grid->item(0, column)->text(), first[column]);
            QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("50 × 175"));
            QCOMPARE(grid->item(2, 0)->text(), QStringLiteral("44 × 200"));
            QCOMPARE(grid->currentRow(), 0);
            QVERIFY(grid->item(0, 0)->isSelected());
            QCOMPARE(QApplication::focusWidget(), grid);
            QVERIFY(Control<QLabel>(&dialog, "LabelSummary")
                        ->text()
                        .startsWith(QStringLiteral("Обе проверки проходят сечения: 49 из 72. "
                                                   "Самое легкое, 40 × 200 мм")));
            // Every column can be read without widening the window.
            int widths = 0;
            for (int column = 0; column < 4; ++column)
                widths += grid->columnWidth(column);
            QVERIFY(widths < grid->viewport()->width());
            QTest::keyClick(grid, Qt::Key_Escape);
        });
        QCOMPARE(showings_, 1);
    }

    void accessibleNames_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("name");
        QTest::newRow("summary") << "LabelSummary"
                                 << "Итог подбора";
        QTest::newRow("table") << "GridSections"
                               << "Сечения, от самого легкого";
        QTest::newRow("apply") << "ButtonApply"
                               << "Применить";
        QTest::newRow("cancel") << "ButtonCancel"
                                << "Отмена";
    }
    void accessibleNames() {
        QFETCH(QString, member);
        QFETCH(QString, name);
        SelectSection([&](TFSection &dialog) {
            QCOMPARE(Control(&dialog, member)->accessibleName(), name);
            dialog.reject();
        });
    }

    void mnemonics() {
        // Alt+П applies and Alt+С returns to the table. (The offscreen platform
        // maps no Cyrillic key presses, so the keys themselves are not replayed.)
        SelectSection([this](TFSection &dialog) {
            QCOMPARE(Control<QPushButton>(&dialog, "ButtonApply")->shortcut(),
                     QKeySequence(Qt::ALT | Qt::Key(0x041F)));
            QCOMPARE(Control<QLabel>(&dialog, "LabelSections")->buddy(),
                     Control(&dialog, "GridSections"));
            QVERIFY(Control<QPushButton>(&dialog, "ButtonApply")->isDefault());
            QVERIFY(!Control<QPushButton>(&dialog, "ButtonCancel")->isDefault());
            dialog.reject();
        });
    }

    void apply_data() {
        QTest::addColumn<bool>("givenLoads");
        QTest::addColumn<std::vector<TKey>>("keys");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        const std::vector<TKey> enter{{Qt::Key_Return}};
        const TKey down{Qt::Key_Down};
        QTest::newRow("enter takes the proposal") << false << enter << "40"
                                                  << "200";
        QTest::newRow("enter, given loads") << true << enter << "40"
                                            << "175";
        QTest::newRow("down, enter takes the next")
            << false << std::vector<TKey>{down, {Qt::Key_Return}} << "50"
            << "175";
        QTest::newRow("ctrl+end, keypad enter takes the heaviest")
            << false
            << std::vector<TKey>{{Qt::Key_End, Qt::ControlModifier},
                                 {Qt::Key_Enter, Qt::KeypadModifier}}
            << "250"
            << "250";
        QTest::newRow("tab to apply, space")
            << false << std::vector<TKey>{down, {Qt::Key_Tab}, {Qt::Key_Space}} << "50"
            << "175";
    }
    void apply() {
        QFETCH(bool, givenLoads);
        QFETCH(std::vector<TKey>, keys);
        QFETCH(QString, width);
        QFETCH(QString, height);
        Open(givenLoads);
        SelectSection([&](TFSection &dialog) { Press(&dialog, keys); });
        QCOMPARE(showings_, 1);
        QVERIFY(!leftOpen_);
        QCOMPARE(Control<TLabeledEdit>("LEStrB")->text(), width);
        QCOMPARE(Control<TLabeledEdit>("LEStrH")->text(), height);
        // The calculation ran for the written section, and it passes.
        QCOMPARE(ReportLine(0), QStringLiteral("Прочность обеспечена."));
        QCOMPARE(ReportLine(1), QStringLiteral("По прогибам сечение проходит."));
        QVERIFY(shell_.Boxes.empty());
    }

    void applyWithTheMouse() {
        SelectSection([this](TFSection &dialog) {
            auto *grid = Control<QTableWidget>(&dialog, "GridSections");
            const QRect third = grid->visualRect(grid->model()->index(2, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third.center());
            QTest::mouseClick(Control<QPushButton>(&dialog, "ButtonApply"), Qt::LeftButton);
        });
        QVERIFY(!leftOpen_);
        QCOMPARE(Control<TLabeledEdit>("LEStrB")->text(), QStringLiteral("44"));
        QCOMPARE(Control<TLabeledEdit>("LEStrH")->text(), QStringLiteral("200"));
    }

    void cancel_data() {
        QTest::addColumn<std::vector<TKey>>("keys");
        QTest::newRow("escape") << std::vector<TKey>{{Qt::Key_Down}, {Qt::Key_Escape}};
        QTest::newRow("tab twice, space")
            << std::vector<TKey>{{Qt::Key_Down}, {Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Space}};
        QTest::newRow("back tab, enter")
            << std::vector<TKey>{{Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Return}};
    }
    void cancel() {
        QFETCH(std::vector<TKey>, keys);
        Control<TLabeledEdit>("LEStrB")->setText(QStringLiteral(""));
        Control<TLabeledEdit>("LEStrH")->setText(QStringLiteral("abc"));
        SelectSection([&](TFSection &dialog) { Press(&dialog, keys); });
        QCOMPARE(showings_, 1);
        QVERIFY(!leftOpen_);
        QCOMPARE(Control<TLabeledEdit>("LEStrB")->text(), QStringLiteral(""));
        QCOMPARE(Control<TLabeledEdit>("LEStrH")->text(), QStringLiteral("abc"));
        QVERIFY(Control<QTextEdit>("Report")->toPlainText().isEmpty());
        QVERIFY(shell_.Boxes.empty());
    }

    void cancelKeepsThePreviousReport() {
        Control<QPushButton>("Button1")->click();
        const QString report = Control<QTextEdit>("Report")->toPlainText();
        QVERIFY(!report.isEmpty());
        SelectSection([](TFSection &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
        QCOMPARE(Control<QTextEdit>("Report")->toPlainText(), report);
        QCOMPARE(Control<TLabeledEdit>("LEStrB")->text(), QStringLiteral("50"));
    }

    void noSectionPasses() {
        Control<TLabeledEdit>("LESnow")->setText(QStringLiteral("3000"));
        SelectSection([this](TFSection &dialog) {
            auto *grid = Control<QTableWidget>(&dialog, "GridSections");
            QCOMPARE(grid->rowCount(), 1);
            QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("250 × 250"));
            QVERIFY(Control<QLabel>(&dialog, "LabelSummary")
                        ->text()
                        .startsWith(QStringLiteral("Ни одно сечение не проходит обе проверки. "
                                                   "Ближе всего подходит 250 × 250 мм.")));
            QTest::keyClick(grid, Qt::Key_Return);
        });
        // The closest section may still be applied; its report says it fails.
        QCOMPARE(Control<TLabeledEdit>("LEStrB")->text(), QStringLiteral("250"));
        QCOMPARE(ReportLine(0), QStringLiteral("Прочность не обеспечена."));
    }

    void requestFaultsShowTheCalculationsBox_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        QTest::newRow("missing span") << "LEA"
                                      << ""
                                      << "Укажите длину пролета А."
                                      << "LEA";
        QTest::newRow("missing spacing") << "LEStrStep"
                                         << ""
                                         << "Укажите шаг стропильных ног."
                                         << "LEStrStep";
        QTest::newRow("zero batten spacing") << "LEObrStep"
                                             << "0"
                                             << "Floating point division by zero."
                                             << "";
    }
    void requestFaultsShowTheCalculationsBox() {
        QFETCH(QString, member);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        Control<TLabeledEdit>(member)->setText(text);
        Control<TLabeledEdit>("LEStrB")->setText(QString());
        SelectSection(nullptr);
        QCOMPARE(showings_, 0);
        QCOMPARE(shell_.Boxes.size(), std::size_t{1});
        QCOMPARE(shell_.Boxes[0].Text, message);
        QCOMPARE(shell_.Boxes[0].Icon, focused.isEmpty() ? TBoxIcon::Stop : TBoxIcon::None);
        if (!focused.isEmpty())
            QCOMPARE(QApplication::focusWidget(), Control(focused));
        QCOMPARE(Control<TLabeledEdit>("LEStrB")->text(), QString());
    }
};

QTEST_MAIN(TSectionWindowTest)
#include "section_window_test.moc"
