// The section-selection window opened from the main window's menu: what it
// lists and marks, applying or cancelling it from the keyboard and the mouse,
// the question before a failing section is applied, and what it remembers.
#include "shell_recorder.h"
#include "ui/UMain.h"
#include "ui/USection.h"
#include "ui/settings_store.h"
#include "watchdog.h"

#include <QAccessible>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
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
    QTemporaryDir settingsDir_; // the user's settings, kept apart from the real ones
    TShellRecorder shell_;
    std::unique_ptr<TFKalvera> window_;
    // What the test does while the section window is shown in place of its modal loop.
    std::function<void(TFSection &)> whileShown_;
    int showings_ = 0;
    bool leftOpen_ = false;
    // The question before a failing section is applied: what it asked, and the answer.
    QStringList questions_;
    bool answer_ = false;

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
            static_cast<TFSection &>(dialog).SetConfirmSeam([this](const QString &question) {
                questions_ << question;
                return answer_;
            });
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
        questions_.clear();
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

    static QStringList Column(const QTableWidget *grid, int column) {
        QStringList texts;
        for (int row = 0; row < grid->rowCount(); ++row)
            texts << grid->item(row, column)->text();
        return texts;
    }

    static bool Greyed(const QTableWidget *grid, int row) {
        return grid->item(row, 0)->foreground().color() ==
               grid->palette().color(QPalette::Disabled, QPalette::Text);
    }

  private slots:
    void initTestCase() {
        QVERIFY(settingsDir_.isValid());
        // The settings live in a folder of the test's, never the user's.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsDir_.path()));
        SetApplicationNames();
    }
    void init() {
        watchdog_.Arm();
        QDir(settingsDir_.filePath(QStringLiteral("Kalvera"))).removeRecursively();
        answer_ = false;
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
            // Every standard section: the 49 that pass, then the 23 that fail.
            QCOMPARE(grid->rowCount(), 72);
            QCOMPARE(grid->columnCount(), 6);
            const QStringList headers{"b × h, мм", "Площадь, см²", "σ/fmd, %",
                                      "f/fu, %",   "Определяет",   "Примечание"};
            for (int column = 0; column < 6; ++column)
                QCOMPARE(grid->horizontalHeaderItem(column)->text(), headers[column]);
            // The proposal of the default inputs and its figures, with the decimal comma.
            const QStringList first{"40 × 200", "80,0", "87,3", "69,0", "прочность", "h/b > 4"};
            for (int column = 0; column < 6; ++column)
                QCOMPARE(grid->item(0, column)->text(), first[column]);
            QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("50 × 175"));
            QCOMPARE(grid->item(1, 5)->text(), QString());
            QCOMPARE(grid->item(2, 0)->text(), QStringLiteral("44 × 200"));
            QCOMPARE(grid->currentRow(), 0);
            QVERIFY(grid->item(0, 0)->isSelected());
            QCOMPARE(QApplication::focusWidget(), grid);
            QVERIFY(Control<QLabel>(&dialog, "LabelSummary")
                        ->text()
                        .startsWith(QStringLiteral("Обе проверки проходят сечения: 49 из 72. "
                                                   "Самое легкое, 40 × 200 мм")));
            // Every column can be read at the window's first size.
            int widths = 0;
            for (int column = 0; column < 6; ++column)
                widths += grid->columnWidth(column);
            QVERIFY(widths <= grid->viewport()->width());
            QTest::keyClick(grid, Qt::Key_Escape);
        });
        QCOMPARE(showings_, 1);
    }

    void passingFirstFailingAfterGreyedWithWhy() {
        SelectSection([this](TFSection &dialog) {
            auto *grid = Control<QTableWidget>(&dialog, "GridSections");
            QCOMPARE(grid->rowCount(), 72);
            auto area = [&](int row) {
                return grid->item(row, 1)
                    ->text()
                    .replace(QLatin1Char(','), QLatin1Char('.'))
                    .toDouble();
            };
            for (int row = 0; row < 72; ++row) {
                const bool passing = row < 49;
                QCOMPARE(Greyed(grid, row), !passing);
                const QString note = grid->item(row, 5)->text();
                QCOMPARE(note.contains(QStringLiteral("не проходит")), !passing);
                // Lightest first within each part.
                if (row != 0 && row != 49) {
                    QVERIFY2(area(row - 1) <= area(row), qPrintable(QString::number(row)));
                }
            }
            // 40 x 75 fails both checks under the default inputs and is the lightest.
            QCOMPARE(grid->item(49, 0)->text(), QStringLiteral("40 × 75"));
            QCOMPARE(grid->item(49, 5)->text(),
                     QStringLiteral("не проходит по прочности и прогибу"));
            QTest::keyClick(grid, Qt::Key_Escape);
        });
    }

    void marksTheTypedAndTheSlenderSections_data() {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("note");
        QTest::newRow("the default 50 x 150 fails")
            << "50"
            << "150"
            << "текущее; не проходит по прочности и прогибу";
        QTest::newRow("40 x 200 passes, slender") << "40"
                                                  << "200"
                                                  << "текущее; h/b > 4";
        QTest::newRow("40 x 175 fails, slender")
            << "40"
            << "175"
            << "текущее; не проходит по прочности и прогибу; h/b > 4";
        QTest::newRow("50 x 200, exactly four") << "50"
                                                << "200"
                                                << "текущее";
        QTest::newRow("50 x 160, not standard") << "50"
                                                << "160"
                                                << "";
        QTest::newRow("50,0 is no whole number") << "50,0"
                                                 << "150"
                                                 << "";
    }
    void marksTheTypedAndTheSlenderSections() {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, note);
        Control<TLabeledEdit>("LEStrB")->setText(width);
        Control<TLabeledEdit>("LEStrH")->setText(height);
        SelectSection([&](TFSection &dialog) {
            auto *grid = Control<QTableWidget>(&dialog, "GridSections");
            const QStringList notes = Column(grid, 5);
            const QStringList current = notes.filter(QStringLiteral("текущее"));
            QCOMPARE(current.size(), note.isEmpty() ? 0 : 1);
            if (!note.isEmpty()) {
                const int row = static_cast<int>(notes.indexOf(note));
                QVERIFY2(row >= 0, qPrintable(current.join(QLatin1Char('|'))));
                QCOMPARE(grid->item(row, 0)->text(), width + QStringLiteral(" × ") + height);
                QVERIFY(grid->item(row, 0)->font().bold());
            }
            // Every slender section, and only such, carries the mark; the
            // explanation is shown with it.
            const QStringList sections = Column(grid, 0);
            for (int row = 0; row < grid->rowCount(); ++row) {
                const QStringList sizes = sections[row].split(QStringLiteral(" × "));
                const bool slender = sizes[1].toInt() > 4 * sizes[0].toInt();
                QCOMPARE(notes[row].contains(QStringLiteral("h/b > 4")), slender);
                QCOMPARE(grid->item(row, 0)->font().bold(),
                         notes[row].contains(QStringLiteral("текущее")));
            }
            auto *explanation = Control<QLabel>(&dialog, "LabelSlender");
            QVERIFY(explanation->isVisible());
            QVERIFY(explanation->text().startsWith(QStringLiteral("h/b > 4 — ")));
            QVERIFY(explanation->text().contains(QStringLiteral("устойчивость")));
            QTest::keyClick(grid, Qt::Key_Escape);
        });
    }

    void summaryIsReadByScreenReaders() {
        SelectSection([this](TFSection &dialog) {
            auto *summary = Control<QLabel>(&dialog, "LabelSummary");
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(summary);
            QVERIFY(accessible);
            QVERIFY(!summary->text().isEmpty());
            QCOMPARE(accessible->text(QAccessible::Name), summary->text());
            // A new selection tells its own summary.
            Control<QSpinBox>(&dialog, "SpinMinStrB")->setValue(100);
            QVERIFY(summary->text().contains(QStringLiteral(" из 27.")));
            QCOMPARE(accessible->text(QAccessible::Name), summary->text());
            dialog.reject();
        });
    }

    void accessibleNames_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("name");
        QTest::newRow("thickness") << "SpinMinStrB"
                                   << "Толщина сечения не менее, мм";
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
        QTest::newRow("ctrl+home, keypad enter takes the proposal")
            << false
            << std::vector<TKey>{down,
                                 down,
                                 {Qt::Key_Home, Qt::ControlModifier},
                                 {Qt::Key_Enter, Qt::KeypadModifier}}
            << "40"
            << "200";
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
        QTest::newRow("back tab over the thickness, enter")
            << std::vector<TKey>{{Qt::Key_Backtab, Qt::ShiftModifier},
                                 {Qt::Key_Backtab, Qt::ShiftModifier},
                                 {Qt::Key_Return}};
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

    void noSectionPasses_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("applied after the question") << true;
        QTest::newRow("declined, the window stays") << false;
    }
    void noSectionPasses() {
        QFETCH(bool, answer);
        answer_ = answer;
        Control<TLabeledEdit>("LESnow")->setText(QStringLiteral("3000"));
        bool stillOpen = false;
        SelectSection([&](TFSection &dialog) {
            auto *grid = Control<QTableWidget>(&dialog, "GridSections");
            QCOMPARE(grid->rowCount(), 72);
            for (int row = 0; row < 72; ++row)
                QVERIFY(Greyed(grid, row));
            // The closest is the one selected.
            QCOMPARE(grid->item(grid->currentRow(), 0)->text(), QStringLiteral("250 × 250"));
            QVERIFY(Control<QLabel>(&dialog, "LabelSummary")
                        ->text()
                        .startsWith(QStringLiteral("Ни одно сечение не проходит обе проверки. "
                                                   "Ближе всего подходит 250 × 250 мм.")));
            QTest::keyClick(grid, Qt::Key_Return);
            stillOpen = dialog.isVisible() && dialog.result() == QDialog::Rejected;
            if (stillOpen)
                QTest::keyClick(grid, Qt::Key_Escape);
        });
        QCOMPARE(questions_.size(), qsizetype{1});
        QVERIFY2(questions_[0].startsWith(QStringLiteral("Сечение 250 × 250 мм не проходит по ")),
                 qPrintable(questions_[0]));
        QVERIFY(questions_[0].endsWith(QStringLiteral("Применить его?")));
        QCOMPARE(stillOpen, !answer);
        if (answer) {
            QCOMPARE(Control<TLabeledEdit>("LEStrB")->text(), QStringLiteral("250"));
            QCOMPARE(ReportLine(0), QStringLiteral("Прочность не обеспечена."));
        } else {
            QCOMPARE(Control<TLabeledEdit>("LEStrB")->text(), QStringLiteral("50"));
            QVERIFY(Control<QTextEdit>("Report")->toPlainText().isEmpty());
        }
    }

    void aPassingSectionIsAppliedWithoutAQuestion() {
        answer_ = false;
        SelectSection([this](TFSection &dialog) {
            QTest::keyClick(Control<QTableWidget>(&dialog, "GridSections"), Qt::Key_Return);
        });
        QVERIFY(questions_.isEmpty());
        QCOMPARE(Control<TLabeledEdit>("LEStrB")->text(), QStringLiteral("40"));
    }

    void aFailingRowAsksEvenWhenOthersPass() {
        answer_ = true;
        SelectSection([this](TFSection &dialog) {
            auto *grid = Control<QTableWidget>(&dialog, "GridSections");
            QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
            QVERIFY(Greyed(grid, grid->currentRow()));
            QTest::keyClick(grid, Qt::Key_Return);
        });
        QCOMPARE(questions_.size(), qsizetype{1});
        QVERIFY(!leftOpen_);
        QCOMPARE(ReportLine(0).isEmpty(), false);
    }

    void thicknessReselectsAndIsRemembered_data() {
        QTest::addColumn<int>("thickness");
        QTest::addColumn<int>("tried");
        QTest::newRow("44") << 44 << 63;
        QTest::newRow("60") << 60 << 45;
        QTest::newRow("100") << 100 << 27;
        QTest::newRow("250, the widest") << 250 << 1;
    }
    void thicknessReselectsAndIsRemembered() {
        QFETCH(int, thickness);
        QFETCH(int, tried);
        SelectSection([&](TFSection &dialog) {
            auto *spin = Control<QSpinBox>(&dialog, "SpinMinStrB");
            QCOMPARE(spin->value(), 40);
            QCOMPARE(spin->minimum(), 40);
            QCOMPARE(spin->maximum(), 250);
            spin->setValue(thickness);
            auto *grid = Control<QTableWidget>(&dialog, "GridSections");
            QCOMPARE(grid->rowCount(), tried);
            for (const QString &section : Column(grid, 0))
                QVERIFY2(section.split(QStringLiteral(" × "))[0].toInt() >= thickness,
                         qPrintable(section));
            dialog.reject();
        });
        // The next window, and the selection it shows, start from the same thickness.
        SelectSection([&](TFSection &dialog) {
            QCOMPARE(Control<QSpinBox>(&dialog, "SpinMinStrB")->value(), thickness);
            auto *grid = Control<QTableWidget>(&dialog, "GridSections");
            QCOMPARE(grid->rowCount(), tried);
            QTest::keyClick(grid, Qt::Key_Return);
        });
        QVERIFY(Control<TLabeledEdit>("LEStrB")->text().toInt() >= thickness);
        QCOMPARE(TFSection::RememberedOptions().SmallestWidth, thickness);
    }

    void sizeIsRememberedAndTheWindowResizable() {
        QSize first; // grown by as much as the test's screen has room for
        SelectSection([&](TFSection &dialog) {
            first = dialog.size();
            QVERIFY(dialog.minimumSize() != dialog.maximumSize());
            dialog.resize(first + QSize(100, 200));
            QCOMPARE(dialog.size(), first + QSize(100, 200));
            // The list grows with the window.
            auto *grid = Control<QTableWidget>(&dialog, "GridSections");
            QTRY_VERIFY(grid->height() > 300);
            dialog.reject();
        });
        SelectSection([&](TFSection &dialog) {
            QCOMPARE(dialog.size(), first + QSize(100, 200));
            dialog.reject();
        });
    }

    // A size left by a larger screen or edited by hand in the settings.
    void aRememberedSizeIsBoundedByTheScreen_data() {
        QTest::addColumn<QSize>("remembered");
        QTest::newRow("far larger than any screen") << QSize(30000, 30000);
        QTest::newRow("wider than the screen") << QSize(30000, 300);
        QTest::newRow("smaller than the controls") << QSize(1, 1);
    }
    void aRememberedSizeIsBoundedByTheScreen() {
        QFETCH(QSize, remembered);
        WindowSettings().SetValue(QStringLiteral("SectionDialog/Size"), remembered);
        SelectSection([&](TFSection &dialog) {
            const QSize room = window_->screen()->availableGeometry().size();
            QVERIFY2(dialog.width() <= room.width() && dialog.height() <= room.height(),
                     qPrintable(QStringLiteral("%1x%2").arg(dialog.width()).arg(dialog.height())));
            QVERIFY(dialog.width() >= dialog.minimumSizeHint().width());
            QVERIFY(dialog.height() >= dialog.minimumSizeHint().height());
            if (remembered.height() <= room.height() && remembered.height() >= 300)
                QCOMPARE(dialog.height(), remembered.height());
            dialog.reject();
        });
    }

    void aLargeWindowStaysOnTheScreen() {
        window_->move(0, 0);
        SelectSection([](TFSection &dialog) {
            dialog.resize(dialog.screen()->availableGeometry().size() - QSize(40, 40));
            dialog.reject();
        });
        SelectSection([](TFSection &dialog) {
            const QRect room = dialog.screen()->availableGeometry();
            QVERIFY(room.contains(dialog.frameGeometry().topLeft()));
            QVERIFY(room.contains(dialog.frameGeometry().bottomRight()));
            dialog.reject();
        });
    }

    void opensCentredOnTheMainWindow_data() {
        QTest::addColumn<QPoint>("place");
        QTest::newRow("top left") << QPoint(0, 0);
        QTest::newRow("moved right and down") << QPoint(100, 80);
    }
    void opensCentredOnTheMainWindow() {
        QFETCH(QPoint, place);
        // Small enough to fit around the main window on the test's small screen.
        SelectSection([](TFSection &dialog) {
            dialog.resize(360, 280);
            dialog.reject();
        });
        window_->move(place);
        SelectSection([this](TFSection &dialog) {
            QRect centred = dialog.frameGeometry();
            centred.moveCenter(window_->frameGeometry().center());
            QVERIFY(dialog.screen()->availableGeometry().contains(centred));
            const QPoint offset =
                dialog.frameGeometry().center() - window_->frameGeometry().center();
            QVERIFY2(offset.manhattanLength() <= 2,
                     qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
            dialog.reject();
        });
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
