// The main window driven as a user would: keys typed into the fields, the
// check box toggled, "Расчет" clicked; the report read back from the box.
#include "calc/request.h"
#include "drawn_picture.h"
#include "report/field_captions.h"
#include "shell_recorder.h"
#include "ui/UMain.h"
#include "watchdog.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>

namespace {

const QStringList kFilteredFields{"LEA",    "LEB",    "LEUgol",    "LEStrB", "LEStrH", "LEStrStep",
                                  "LEObrB", "LEObrH", "LEObrStep", "LEPokr", "LESnow", "LEYf"};
const QStringList kAssembledLoadFields{"LEStrStep", "LEObrB", "LEObrH", "LEObrStep",
                                       "LEPokr",    "LEYf",   "LESnow"};
const QStringList kGivenLoadFields{"LEqr", "LEqn"};

constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kGreen = 0x008000;

struct TShownLine {
    QString Text;
    QRgb Color = 0;
    bool Bold = false;
};

// Each paragraph of the report box with the style it shows in: the style of
// its text, or for a blank line the style its paragraph mark carries.
std::vector<TShownLine> ShownLines(const QTextEdit &box) {
    std::vector<TShownLine> lines;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        QTextCharFormat format = block.charFormat();
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            format = fragment.fragment().charFormat();
            break;
        }
        lines.push_back({block.text(), format.foreground().color().rgb() & 0xFFFFFF,
                         format.fontWeight() == QFont::Bold});
    }
    return lines;
}

} // namespace

class TMainWindowTest : public QObject {
    Q_OBJECT

  private:
    TShellRecorder shell_;
    TWatchdog watchdog_;
    std::unique_ptr<TFKalvera> window_;

    template <typename T = TLabeledEdit> T *Control(const QString &name) const {
        auto *control = window_->findChild<T *>(name);
        if (!control) {
            qFatal("no control %s", qPrintable(name));
        }
        return control;
    }

    void Open(const QString &symbol) {
        shell_ = {};
        shell_.Symbol = symbol;
        window_ = std::make_unique<TFKalvera>(shell_.Services());
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    void Calculate() { QTest::mouseClick(Control<QPushButton>("Button1"), Qt::LeftButton); }

    // The sheet the window would print now, caught at the print seam.
    std::optional<kalvera::TSheet> PrintedSheet() {
        std::optional<kalvera::TSheet> printed;
        shell_.PrintSheet = [&](const kalvera::TSheet &sheet, QWidget *, QString &) {
            printed = sheet;
            return true;
        };
        Control<QAction>("ActionPrint")->trigger();
        return printed;
    }

    static QString InputText(const kalvera::TSheet &sheet, const std::string &label) {
        for (const auto &row : sheet.Sections.front().Rows) {
            if (row.Label == label) {
                return QString::fromStdString(row.Value);
            }
        }
        return QStringLiteral("<none>");
    }

  private slots:
    void init() {
        watchdog_.Arm();
        Open(QStringLiteral(","));
    }
    void cleanup() {
        watchdog_.Disarm();
        window_.reset();
    }

    void windowSettings() {
        QCOMPARE(window_->windowTitle(), QStringLiteral("Кальвера 1.0.1"));
        // The client area keeps 650 x 415; the menu bar sits above it, the
        // element list to its right, as high, never inside it.
        auto *menu = Control<QMenuBar>("MainMenu");
        QVERIFY(menu->height() > 0);
        auto *panel = Control<QWidget>("PanelElements");
        QCOMPARE(menu->geometry(), QRect(0, 0, 650 + panel->width(), menu->height()));
        QCOMPARE(Control<QWidget>("ClientArea")->geometry(), QRect(0, menu->height(), 650, 415));
        QCOMPARE(panel->geometry(), QRect(650, menu->height(), panel->width(), 415));
        QVERIFY(panel->width() >= 200);
        QCOMPARE(window_->size(), QSize(650 + panel->width(), 415 + menu->height()));
        QCOMPARE(window_->minimumSize(), window_->maximumSize());
        QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(window_->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!window_->windowIcon().isNull());
        QCOMPARE(window_->frameGeometry().center(),
                 QGuiApplication::primaryScreen()->availableGeometry().center());
        QCOMPARE(Control<QGroupBox>("GroupBox1")->title(), QStringLiteral(" Исходные данные "));
        const QImage scheme = DrawnPicture(*Control<QLabel>("Image1"));
        QCOMPARE(scheme.size(), QSize(245, 218));
        QCOMPARE(scheme.pixelColor(0, 217).alpha(), 0);
        QVERIFY(InkedPixels(scheme) > 1000);
    }

    void controlPlaces_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::newRow("GroupBox1") << "GroupBox1" << QRect(264, 4, 377, 229) << "";
        QTest::newRow("Panel1") << "Panel1" << QRect(8, 8, 249, 225) << "";
        QTest::newRow("Image1") << "Image1" << QRect(0, 0, 245, 218) << "";
        QTest::newRow("Button2") << "Button2" << QRect(8, 240, 97, 25) << "О программе";
        QTest::newRow("CBSort") << "CBSort" << QRect(264, 240, 41, 21) << "2";
        QTest::newRow("Label1") << "Label1" << QRect(308, 242, 83, 13) << "Сорт древесины";
        QTest::newRow("Button1") << "Button1" << QRect(564, 240, 75, 25) << "Расчет";
        QTest::newRow("Report") << "Report" << QRect(8, 272, 633, 137) << "";
        QTest::newRow("CB1") << "CB1" << QRect(16, 24, 241, 17)
                             << "Считать по заданным значениям нагрузки";
    }
    void controlPlaces() {
        QFETCH(QString, member);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        auto *control = Control<QWidget>(member);
        QCOMPARE(control->geometry(), place);
        QVERIFY(control->isEnabled());
        QCOMPARE(control->property("text").toString() + control->property("currentText").toString(),
                 text);
    }

    void fieldDefaults_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("LEqr") << "LEqr" << QPoint(16, 48) << "q(расч), кг/м"
                              << "200" << false;
        QTest::newRow("LEqn") << "LEqn" << QPoint(200, 48) << "q(норм), кг/м"
                              << "130" << false;
        QTest::newRow("LEA") << "LEA" << QPoint(16, 80) << "Пролет А, мм"
                             << "3000" << true;
        QTest::newRow("LESnow") << "LESnow" << QPoint(200, 80) << "Снеговая, кг/м2"
                                << "120" << true;
        QTest::newRow("LEB") << "LEB" << QPoint(16, 104) << "Пролет В, мм"
                             << "2000" << true;
        QTest::newRow("LEYf") << "LEYf" << QPoint(200, 104) << "Коэф. запаса для снега"
                              << "1,6" << true;
        QTest::newRow("LEUgol") << "LEUgol" << QPoint(16, 128) << "Угол наклона, град "
                                << "30" << true;
        QTest::newRow("LEPokr") << "LEPokr" << QPoint(200, 128) << "Покрытие, кг/м2"
                                << "10" << true;
        QTest::newRow("LEStrB") << "LEStrB" << QPoint(16, 152) << "Ширина сечения ноги, мм"
                                << "50" << true;
        QTest::newRow("LEObrB") << "LEObrB" << QPoint(200, 152) << "Ширина обрешетки, мм "
                                << "100" << true;
        QTest::newRow("LEStrH") << "LEStrH" << QPoint(16, 176) << "Высота сечения ноги, мм "
                                << "150" << true;
        QTest::newRow("LEObrH") << "LEObrH" << QPoint(200, 176) << "Высота обрешетки, мм "
                                << "32" << true;
        QTest::newRow("LEStrStep") << "LEStrStep" << QPoint(16, 200) << "Шаг стропил, мм "
                                   << "1200" << true;
        QTest::newRow("LEObrStep") << "LEObrStep" << QPoint(200, 200) << "Шаг обрешетки, мм "
                                   << "350" << true;
    }
    void fieldDefaults() {
        QFETCH(QString, member);
        QFETCH(QPoint, place);
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        TLabeledEdit *edit = Control(member);
        QCOMPARE(edit->geometry(), QRect(place, QSize(41, 21)));
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->isEnabled(), enabled);
        QCOMPARE(edit->labelText(), label);
        QCOMPARE(edit->accessibleName(), label);
        QLabel *caption = edit->EditLabel();
        QCOMPARE(caption->isEnabled(), enabled);
        QVERIFY(caption->isVisible());
        QCOMPARE(caption->pos(), place + QPoint(41 + 3, 4));
        // The caption must fit before the next field or the group box edge.
        const int limit = place.x() < 200 ? 200 : Control<QGroupBox>("GroupBox1")->width() - 2;
        QVERIFY2(caption->x() + caption->fontMetrics().horizontalAdvance(label) < limit,
                 qPrintable(label));
    }

    // The sheet prints the captions from the table the layout is held to here.
    void captionsAreTheSheetsCaptions() {
        for (std::size_t i = 0; i < kalvera::kInputFieldCount; ++i) {
            const auto field = static_cast<kalvera::TInputField>(i);
            const std::string_view name = kalvera::InputFieldName(field);
            const std::string_view caption = kalvera::FieldCaption(field);
            TLabeledEdit *edit =
                Control(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
            QCOMPARE(edit->labelText(),
                     QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
        }
        const std::string_view grade = kalvera::kGradeCaption;
        QCOMPARE(Control<QLabel>("Label1")->text(),
                 QString::fromUtf8(grade.data(), static_cast<qsizetype>(grade.size())));
    }

    void gradeList() {
        auto *grades = Control<QComboBox>("CBSort");
        QCOMPARE(grades->count(), 3);
        QCOMPARE(grades->itemText(0), QStringLiteral("1"));
        QCOMPARE(grades->itemText(1), QStringLiteral("2"));
        QCOMPARE(grades->itemText(2), QStringLiteral("3"));
        QCOMPARE(grades->currentIndex(), 1);
        QVERIFY(!grades->isEditable());
        QVERIFY(!Control<QPushButton>("Button1")->isDefault());
        QVERIFY(!Control<QCheckBox>("CB1")->isChecked());
        QVERIFY(Control<QTextEdit>("Report")->toPlainText().isEmpty());
        QVERIFY(!Control<QTextEdit>("Report")->isReadOnly());
    }

    void snowFactorFollowsDecimalSymbol_data() {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("text");
        QTest::newRow("comma") << ","
                               << "1,6";
        QTest::newRow("point") << "."
                               << "1.6";
    }
    void snowFactorFollowsDecimalSymbol() {
        QFETCH(QString, symbol);
        QFETCH(QString, text);
        Open(symbol);
        QCOMPARE(Control("LEYf")->text(), text);
    }

    void keyFilter_data() {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Empty: the text QTest makes of the key; "<none>": a key event without text.
        QTest::addColumn<QString>("keyText");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("beeps");
        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("digit") << "," << int(Qt::Key_7) << none << "" << 2 << "127" << 0;
        QTest::newRow("digit in front") << "," << int(Qt::Key_0) << none << "" << 0 << "012" << 0;
        QTest::newRow("backspace") << "," << int(Qt::Key_Backspace) << none << "" << 2 << "1" << 0;
        QTest::newRow("comma, comma symbol")
            << "," << int(Qt::Key_Comma) << none << "" << 1 << "1,2" << 0;
        QTest::newRow("point, comma symbol")
            << "," << int(Qt::Key_Period) << none << "" << 1 << "1,2" << 0;
        QTest::newRow("comma, point symbol")
            << "." << int(Qt::Key_Comma) << none << "" << 1 << "1.2" << 0;
        QTest::newRow("point, point symbol")
            << "." << int(Qt::Key_Period) << none << "" << 1 << "1.2" << 0;
        QTest::newRow("minus") << "," << int(Qt::Key_Minus) << none << "" << 0 << "12" << 1;
        QTest::newRow("plus") << "," << int(Qt::Key_Plus) << none << "" << 2 << "12" << 1;
        QTest::newRow("exponent letter") << "." << int(Qt::Key_E) << none << "" << 2 << "12" << 1;
        QTest::newRow("blank") << "," << int(Qt::Key_Space) << none << "" << 2 << "12" << 1;
        QTest::newRow("cyrillic letter")
            << "," << int(Qt::Key_unknown) << none << "ж" << 2 << "12" << 1;
        QTest::newRow("enter") << "," << int(Qt::Key_Return) << none << "" << 2 << "12" << 1;
        QTest::newRow("escape") << "," << int(Qt::Key_Escape) << none << "" << 2 << "12" << 1;
        QTest::newRow("ctrl+v pastes nothing")
            << "," << int(Qt::Key_V) << ctrl << "" << 2 << "12" << 1;
        QTest::newRow("ctrl+v, platform text")
            << "," << int(Qt::Key_V) << ctrl << "\x16" << 2 << "12" << 1;
        QTest::newRow("ctrl+v, no text")
            << "," << int(Qt::Key_V) << ctrl << "<none>" << 2 << "12" << 1;
        QTest::newRow("ctrl+x cuts nothing")
            << "," << int(Qt::Key_X) << ctrl << "" << -1 << "12" << 1;
        QTest::newRow("delete") << "," << int(Qt::Key_Delete) << none << "" << 0 << "2" << 0;
        QTest::newRow("delete, platform text")
            << "," << int(Qt::Key_Delete) << none << "\x7f" << 0 << "2" << 0;
        QTest::newRow("home") << "," << int(Qt::Key_Home) << none << "" << 2 << "12" << 0;
        QTest::newRow("left") << "," << int(Qt::Key_Left) << none << "" << 2 << "12" << 0;
    }
    void keyFilter() {
        QFETCH(QString, symbol);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, keyText);
        QFETCH(int, cursor);
        QFETCH(QString, result);
        QFETCH(int, beeps);
        QGuiApplication::clipboard()->setText(QStringLiteral("99"));
        shell_.Symbol = symbol;
        for (const QString &name : kFilteredFields) {
            TLabeledEdit *edit = Control(name);
            edit->setText(QStringLiteral("12"));
            edit->setFocus();
            if (cursor < 0) {
                edit->selectAll();
            } else {
                edit->setCursorPosition(cursor);
            }
            const auto qtKey = static_cast<Qt::Key>(key);
            const auto qtModifiers = Qt::KeyboardModifiers(modifiers);
            if (keyText.isEmpty()) {
                QTest::keyClick(edit, qtKey, qtModifiers);
            } else if (keyText == QStringLiteral("<none>")) {
                QTest::sendKeyEvent(QTest::Click, edit, qtKey, QString(), qtModifiers);
            } else {
                QTest::sendKeyEvent(QTest::Click, edit, qtKey, keyText, qtModifiers);
            }
            QCOMPARE(edit->text(), result);
        }
        QCOMPARE(shell_.Beeps, beeps * int(kFilteredFields.size()));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("99"));
    }

    void keysAfterTheFilter() {
        TLabeledEdit *edit = Control("LEA");
        edit->clear();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("1,,6"));
        QCOMPARE(edit->text(), QStringLiteral("1,,6"));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral(".5"));
        QCOMPARE(edit->text(), QStringLiteral(",5"));
        QCOMPARE(shell_.Beeps, 0);
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_Z, QString(), Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral(",5"));
        QCOMPARE(shell_.Beeps, 1);
    }

    void loadFieldsTakeAnyCharacter() {
        QTest::mouseClick(Control<QCheckBox>("CB1"), Qt::LeftButton);
        for (const QString &name : kGivenLoadFields) {
            TLabeledEdit *edit = Control(name);
            edit->clear();
            edit->setFocus();
            QTest::keyClicks(edit, QStringLiteral("-2e.x"));
            QCOMPARE(edit->text(), QStringLiteral("-2e.x"));
        }
        QCOMPARE(shell_.Beeps, 0);
    }

    void contextMenuPasteIsNotFiltered() {
        QGuiApplication::clipboard()->setText(QStringLiteral("-1e3"));
        TLabeledEdit *edit = Control("LEUgol");
        edit->setCursorPosition(2);
        edit->paste();
        QCOMPARE(edit->text(), QStringLiteral("30-1e3"));
    }

    void modeSwitch() {
        auto *check = Control<QCheckBox>("CB1");
        QStringList texts;
        for (auto *edit : window_->findChildren<TLabeledEdit *>()) {
            edit->setText(edit->objectName());
        }
        for (int toggle = 1; toggle <= 5; ++toggle) {
            QTest::mouseClick(check, Qt::LeftButton);
            const bool given = toggle % 2 == 1;
            QCOMPARE(check->isChecked(), given);
            for (auto *edit : window_->findChildren<TLabeledEdit *>()) {
                const QString name = edit->objectName();
                bool enabled = true;
                if (kGivenLoadFields.contains(name)) {
                    enabled = given;
                } else if (kAssembledLoadFields.contains(name)) {
                    enabled = !given;
                }
                QVERIFY2(edit->isEnabled() == enabled, qPrintable(name));
                QCOMPARE(edit->EditLabel()->isEnabled(), enabled);
                QCOMPARE(edit->text(), name);
            }
            for (const char *always : {"CB1", "CBSort", "Button1", "Button2", "Report"}) {
                QVERIFY(Control<QWidget>(always)->isEnabled());
            }
        }
        QTest::keyClick(check, Qt::Key_Space);
        QVERIFY(!check->isChecked());
        QVERIFY(!Control("LEqr")->isEnabled());
        QVERIFY(Control("LESnow")->isEnabled());
    }

    void defaultCalculation_data() {
        QTest::addColumn<bool>("givenLoads");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QRgb>("color");
        const QStringList common{"Расчетные параметры.",
                                 "Момент сопротивления сечения W = 187,5 см3.",
                                 "Момент инерции сечения I = 1406,3 см4.",
                                 "Расчетное сопротивление на изгиб fmd = 10,4 МПа."};
        QTest::newRow("assembled loads: both checks fail")
            << false
            << (QStringList{"Прочность не обеспечена.", "По прогибам сечение не проходит.", "",
                            "Максимальный момент 241,7 кг*м. Несущая способность 195,0 кг*м.",
                            "Максимальный прогиб 2,3 см. Допустимый прогиб 1,7 см.", ""} +
                common)
            << kRed;
        QTest::newRow("given loads: both checks pass")
            << true
            << (QStringList{"Прочность обеспечена.", "По прогибам сечение проходит.", "",
                            "Максимальный момент 175,0 кг*м. Несущая способность 195,0 кг*м. "
                            "Запас 11,43%.",
                            "Максимальный прогиб 1,6 см. Допустимый прогиб 1,7 см.", ""} +
                common)
            << kGreen;
    }
    void defaultCalculation() {
        QFETCH(bool, givenLoads);
        QFETCH(QStringList, texts);
        QFETCH(QRgb, color);
        auto *report = Control<QTextEdit>("Report");
        report->setPlainText(QStringLiteral("typed by the user"));
        if (givenLoads) {
            QTest::mouseClick(Control<QCheckBox>("CB1"), Qt::LeftButton);
        }
        for (int run = 0; run < 2; ++run) {
            Calculate();
            QVERIFY(shell_.Boxes.empty());
            const auto lines = ShownLines(*report);
            QCOMPARE(lines.size(), std::size_t(11));
            for (qsizetype i = 0; i < texts.size(); ++i) {
                const auto &line = lines[std::size_t(i)];
                QCOMPARE(line.Text, texts[i]);
                QCOMPARE(line.Color, color);
                QVERIFY(line.Bold);
            }
            QVERIFY(lines.back().Text.isEmpty());
        }
    }

    // The calculation's warnings show under the client area, which keeps its
    // place and size, and go when the next calculation starts.
    void warningsUnderTheClientArea() {
        auto *warnings = Control<QLabel>("Warnings");
        auto *client = Control<QWidget>("ClientArea");
        const QRect clientPlace = client->geometry();
        const QSize plain = window_->size();
        QVERIFY(!warnings->isVisible());
        Control<TLabeledEdit>("LEA")->setText(QStringLiteral("4200"));
        Control<TLabeledEdit>("LEB")->setText(QStringLiteral("1800"));
        Control<TLabeledEdit>("LEUgol")->setText(QStringLiteral("35"));
        Calculate();
        QVERIFY(shell_.Boxes.empty());
        QVERIFY(warnings->isVisible());
        QVERIFY2(
            warnings->text().startsWith(QStringLiteral("Снег на обоих пролетах: реакция RC⊥ = ")),
            qPrintable(warnings->text()));
        QVERIFY(
            warnings->text().contains(QStringLiteral("\nСнег только на пролете А: реакция RC⊥")));
        QCOMPARE(client->geometry(), clientPlace);
        QCOMPARE(warnings->geometry().top(), clientPlace.bottom() + 1);
        QVERIFY(warnings->geometry().bottom() < window_->height());
        QCOMPARE(window_->width(), plain.width());
        QCOMPARE(window_->minimumSize(), window_->maximumSize());
        QCOMPARE(warnings->palette().color(warnings->foregroundRole()), QColor(0xB0, 0x00, 0x00));
        // Drawn in it, too: dark red ink and no black.
        const QImage drawn = warnings->grab().toImage();
        int red = 0;
        int black = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor ink = drawn.pixelColor(x, y);
                red += ink.red() > 120 && ink.green() < 60 && ink.blue() < 60;
                black += ink.red() < 40 && ink.green() < 40 && ink.blue() < 40;
            }
        QVERIFY(red > 50);
        QCOMPARE(black, 0);
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(warnings);
        QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Предупреждения расчета"));
        // The report itself stays the ten specified lines.
        QCOMPARE(ShownLines(*Control<QTextEdit>("Report")).size(), std::size_t(11));

        // A failed calculation clears them too; a plain one leaves none.
        Control<TLabeledEdit>("LEA")->setText(QStringLiteral("x"));
        Calculate();
        QVERIFY(!warnings->isVisible());
        QCOMPARE(window_->size(), plain);
        shell_.Boxes.clear();
        Control<TLabeledEdit>("LEA")->setText(QStringLiteral("3000"));
        Control<TLabeledEdit>("LEB")->setText(QStringLiteral("2000"));
        Control<TLabeledEdit>("LEUgol")->setText(QStringLiteral("30"));
        QTest::mouseClick(Control<QCheckBox>("CB1"), Qt::LeftButton);
        Calculate();
        QVERIFY(shell_.Boxes.empty());
        QVERIFY(!warnings->isVisible());
        QCOMPARE(window_->size(), plain);
    }

    void reportInPointLocale() {
        Open(QStringLiteral("."));
        Calculate();
        const auto lines = ShownLines(*Control<QTextEdit>("Report"));
        QCOMPARE(lines.at(8).Text, QStringLiteral("Момент инерции сечения I = 1406.3 см4."));
    }

    void missingField_data() {
        QTest::addColumn<bool>("givenLoads");
        QTest::addColumn<QStringList>("emptied");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("message");
        QTest::newRow("span B") << false << QStringList{"LEB"} << "LEB"
                                << "Укажите длину пролета B.";
        QTest::newRow("every field: span A first")
            << false << QStringList{"LEA", "LEB", "LEUgol", "LESnow", "LEYf"} << "LEA"
            << "Укажите длину пролета А.";
        QTest::newRow("snow safety factor") << false << QStringList{"LEYf"} << "LEYf"
                                            << "Укажите коэффициент запаса по снеговой нагрузке.";
        QTest::newRow("given loads: design before normative")
            << true << QStringList{"LEqr", "LEqn"} << "LEqr"
            << "Укажите расчетную нагрузку.";
        QTest::newRow("given loads ignore an empty snow field")
            << true << QStringList{"LESnow", "LEqn"} << "LEqn"
            << "Укажите нормативную нагрузку.";
    }
    void missingField() {
        QFETCH(bool, givenLoads);
        QFETCH(QStringList, emptied);
        QFETCH(QString, focused);
        QFETCH(QString, message);
        if (givenLoads) {
            QTest::mouseClick(Control<QCheckBox>("CB1"), Qt::LeftButton);
        }
        Calculate();
        const QString report = Control<QTextEdit>("Report")->toHtml();
        for (const QString &name : emptied) {
            Control(name)->clear();
        }
        Control<QPushButton>("Button1")->setFocus();
        Calculate();
        QCOMPARE(shell_.Boxes.size(), std::size_t(1));
        QCOMPARE(shell_.Boxes[0], (TMessageBox{"Кальвера 1.0.1", message, TBoxIcon::None, {}}));
        QCOMPARE(QApplication::focusWidget(), Control<QWidget>(focused));
        QCOMPARE(Control<QTextEdit>("Report")->toHtml(), report);
    }

    void failure_data() {
        QTest::addColumn<bool>("givenLoads");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("shown");
        QTest::newRow("text that is no number")
            << false << QStringList{"LEA"} << QStringList{"1,,6"}
            << "'1,,6' is not a valid floating point value.";
        QTest::newRow("fractional rafter width")
            << false << QStringList{"LEStrB"} << QStringList{"50,5"}
            << "'50,5' is not a valid integer value.";
        QTest::newRow("batten spacing zero: division by zero")
            << false << QStringList{"LEObrStep"} << QStringList{"0"}
            << "Floating point division by zero.";
        QTest::newRow("both spans zero: invalid operation")
            << false << QStringList{"LEA", "LEB"} << QStringList{"0", "0"}
            << "Invalid floating point operation.";
        QTest::newRow("snow beyond float range: overflow")
            << false << QStringList{"LESnow"} << QStringList{QString(45, u'9')}
            << "Floating point overflow.";
        QTest::newRow("given design load zero") << true << QStringList{"LEqr"} << QStringList{"0"}
                                                << "Floating point division by zero.";
    }
    void failure() {
        QFETCH(bool, givenLoads);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, texts);
        QFETCH(QString, shown);
        if (givenLoads) {
            QTest::mouseClick(Control<QCheckBox>("CB1"), Qt::LeftButton);
        }
        Calculate();
        auto *report = Control<QTextEdit>("Report");
        const QString before = report->toHtml();
        QVERIFY(!report->toPlainText().isEmpty());
        for (qsizetype i = 0; i < fields.size(); ++i) {
            Control(fields[i])->setText(texts[i]);
        }
        Calculate();
        QCOMPARE(shell_.Boxes.size(), std::size_t(1));
        QCOMPARE(shell_.Boxes[0], (TMessageBox{"Кальвера 1.0.1", shown, TBoxIcon::Stop, {}}));
        QCOMPARE(report->toHtml(), before);
        for (qsizetype i = 0; i < fields.size(); ++i) {
            QCOMPARE(Control(fields[i])->text(), texts[i]);
        }
        QCOMPARE(Control<QCheckBox>("CB1")->isChecked(), givenLoads);
    }

    void menuItems_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("shortcuts");
        QTest::newRow("file") << "MenuFile"
                              << QStringList{"&Новый проект",
                                             "&Открыть…",
                                             "Со&хранить",
                                             "Сохранить &как…",
                                             "Последн&ие проекты",
                                             "",
                                             "Сведения для &листа…",
                                             "&Сохранить расчет в PDF…",
                                             "Сохранить &все расчеты в PDF…",
                                             "&Печать…",
                                             "",
                                             "В&ыход"}
                              << QStringList{"Ctrl+N", "Ctrl+O", "", "",       "", "",
                                             "",       "Ctrl+S", "", "Ctrl+P", "", "Ctrl+Q"};
        QTest::newRow("calculation")
            << "MenuCalc" << QStringList{"&Рассчитать", "&Подобрать сечение…"}
            << QStringList{"F9", "Ctrl+F9"};
        QTest::newRow("help") << "MenuHelp" << QStringList{"&О программе"} << QStringList{"F1"};
    }
    void menuItems() {
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        QFETCH(QStringList, shortcuts);
        QStringList shownItems;
        QStringList shownShortcuts;
        for (const QAction *action : Control<QMenu>(menu)->actions()) {
            shownItems << (action->isSeparator() ? QString() : action->text());
            shownShortcuts << action->shortcut().toString(QKeySequence::PortableText);
        }
        QCOMPARE(shownItems, items);
        QCOMPARE(shownShortcuts, shortcuts);
        // Each item its own access key.
        QStringList keys;
        for (const QString &item : shownItems)
            if (const qsizetype at = item.indexOf(u'&'); at >= 0)
                keys << item.mid(at + 1, 1).toLower();
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    }

    void menuBarOrder() {
        QStringList titles;
        for (const QAction *action : Control<QMenuBar>("MainMenu")->actions()) {
            titles << action->text();
        }
        QCOMPARE(titles, (QStringList{"&Файл", "&Расчет", "&Справка"}));
    }

    void calculateKeyRunsTheButton_data() {
        QTest::addColumn<bool>("givenLoads");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("assembled loads") << false << "Прочность не обеспечена.";
        QTest::newRow("given loads") << true << "Прочность обеспечена.";
    }
    void calculateKeyRunsTheButton() {
        QFETCH(bool, givenLoads);
        QFETCH(QString, firstLine);
        if (givenLoads) {
            QTest::mouseClick(Control<QCheckBox>("CB1"), Qt::LeftButton);
        }
        TLabeledEdit *edit = Control("LEA");
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_F9);
        auto *report = Control<QTextEdit>("Report");
        QCOMPARE(ShownLines(*report).at(0).Text, firstLine);
        QCOMPARE(edit->text(), QStringLiteral("3000"));
        QCOMPARE(shell_.Beeps, 0);

        // From the menu, a missing field is reported as the button reports it.
        edit->clear();
        Control<QAction>("ActionCalculate")->trigger();
        QCOMPARE(shell_.Boxes.size(), std::size_t(1));
        QCOMPARE(shell_.Boxes[0].Text, QStringLiteral("Укажите длину пролета А."));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
    }

    void exitClosesTheWindow() {
        QVERIFY(window_->isVisible());
        QTest::keyClick(Control("LEA"), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!window_->isVisible());
    }

    void sheetActionsFollowTheReport() {
        auto *save = Control<QAction>("ActionSavePdf");
        auto *print = Control<QAction>("ActionPrint");
        QVERIFY(!save->isEnabled());
        QVERIFY(!print->isEnabled());

        // A missing field or a failure before the first report leaves nothing to save.
        Control("LEA")->clear();
        Calculate();
        Control("LEA")->setText(QStringLiteral("0"));
        Control("LEB")->setText(QStringLiteral("0"));
        Calculate();
        QCOMPARE(shell_.Boxes.size(), std::size_t(2));
        QVERIFY(!save->isEnabled());
        QVERIFY(!print->isEnabled());

        Control("LEA")->setText(QStringLiteral("3000"));
        Control("LEB")->setText(QStringLiteral("2000"));
        Calculate();
        QVERIFY(save->isEnabled());
        QVERIFY(print->isEnabled());

        // A later failure keeps the report, and with it the sheet.
        Control("LEObrStep")->setText(QStringLiteral("0"));
        Calculate();
        QCOMPARE(shell_.Boxes.size(), std::size_t(3));
        QVERIFY(save->isEnabled());
        QVERIFY(print->isEnabled());
    }

    void sheetIsCalculatedFromTheFieldsWhenSavedOrPrinted() {
        shell_.Now = [] { return QDateTime(QDate(2026, 5, 4), QTime(8, 9)); };
        Calculate();
        // Changed without "Расчет": printing calculates first, as "Расчет" would.
        Control("LEStrH")->setText(QStringLiteral("200"));
        auto sheet = PrintedSheet();
        QVERIFY(sheet.has_value());
        QCOMPARE(InputText(*sheet, "Высота сечения ноги, мм"), QStringLiteral("200"));
        QCOMPARE(QString::fromStdString(sheet->Stamp),
                 QStringLiteral("Дата расчета: 04.05.2026 08:09"));
        const auto shown = ShownLines(*Control<QTextEdit>("Report"));
        QCOMPARE(sheet->Report.size(), std::size_t(10));
        for (std::size_t i = 0; i < sheet->Report.size(); ++i) {
            QCOMPARE(QString::fromStdString(sheet->Report[i].Text), shown[i].Text);
        }
        bool newSection = false;
        for (const auto &line : shown)
            newSection = newSection || line.Text.contains(QStringLiteral("W = 333,3"));
        QVERIFY(newSection);

        // A calculation that ends in a message prints nothing and shows the message.
        Control("LEObrStep")->setText(QStringLiteral("0"));
        QVERIFY(!PrintedSheet().has_value());
        QCOMPARE(shell_.Boxes.size(), std::size_t(1));
        QCOMPARE(shell_.Boxes[0], FailureBox(QStringLiteral("Floating point division by zero")));
        Control("LEObrStep")->clear();
        QVERIFY(!PrintedSheet().has_value());
        QCOMPARE(shell_.Boxes.size(), std::size_t(2));
        QCOMPARE(shell_.Boxes[1], PlainBox(QStringLiteral("Укажите шаг обрешетки.")));

        // Saving likewise: a message, and no save dialog at all.
        int asked = 0;
        shell_.AskSavePath = [&](QWidget *, const QString &) {
            ++asked;
            return QString();
        };
        Control<QAction>("ActionSavePdf")->trigger();
        QCOMPARE(asked, 0);
        QCOMPARE(shell_.Boxes.size(), std::size_t(3));
        Control("LEObrStep")->setText(QStringLiteral("350"));
        Control("LEA")->setText(QStringLiteral("4500"));
        Control<QAction>("ActionSavePdf")->trigger();
        QCOMPARE(asked, 1);
        QCOMPARE(InputText(*PrintedSheet(), "Пролет А, мм"), QStringLiteral("4500"));
    }

    void sheetInfoIsAskedKeptAndPrinted() {
        shell_.Particulars = {"Жилой дом", "СН-1", "", ""};
        QCOMPARE(shell_.ParticularsLoads, 0); // nothing read at start-up
        Calculate();
        auto sheet = PrintedSheet();
        QVERIFY(sheet.has_value());
        QCOMPARE(QString::fromStdString(sheet->Particulars.Object), QStringLiteral("Жилой дом"));
        QCOMPARE(QString::fromStdString(sheet->Particulars.Designer), QString());

        // The dialog offers the kept texts and keeps what was accepted.
        QStringList offered;
        shell_.RunDialog = [&](QDialog &dialog) {
            for (const char *name : {"EditObject", "EditElement", "EditDesigner", "EditChecker"})
                offered << dialog.findChild<QLineEdit *>(name)->text();
            dialog.findChild<QLineEdit *>("EditDesigner")->setText(QStringLiteral("Иванов"));
            return int(QDialog::Accepted);
        };
        Control<QAction>("ActionSheetInfo")->trigger();
        QCOMPARE(offered, (QStringList{"Жилой дом", "СН-1", "", ""}));
        QCOMPARE(QString::fromStdString(shell_.Particulars.Designer), QStringLiteral("Иванов"));
        sheet = PrintedSheet();
        QCOMPARE(QString::fromStdString(sheet->Particulars.Designer), QStringLiteral("Иванов"));
        QCOMPARE(QString::fromStdString(sheet->Particulars.Element), QStringLiteral("СН-1"));

        // Cancelled: nothing changes.
        shell_.RunDialog = [](QDialog &dialog) {
            dialog.findChild<QLineEdit *>("EditObject")->setText(QStringLiteral("другое"));
            return int(QDialog::Rejected);
        };
        Control<QAction>("ActionSheetInfo")->trigger();
        QCOMPARE(QString::fromStdString(shell_.Particulars.Object), QStringLiteral("Жилой дом"));
        QCOMPARE(shell_.ParticularsLoads, 1);
    }

    // The dialog shows the bound and takes no more; a longer kept text is
    // offered cut, and the sheet gets the texts as the title block's rule
    // leaves them.
    void sheetInfoTextsAreBounded() {
        shell_.Particulars = {std::string(600, 'x'), "", "", ""};
        shell_.RunDialog = [&](QDialog &dialog) {
            auto *limit = dialog.findChild<QLabel *>("LabelLimit");
            if (!limit)
                return int(QDialog::Rejected);
            [&] {
                QCOMPARE(limit->text(), QStringLiteral("В каждом поле не более 500 знаков."));
                QVERIFY(limit->isVisibleTo(&dialog));
                for (const char *name :
                     {"EditObject", "EditElement", "EditDesigner", "EditChecker"})
                    QCOMPARE(dialog.findChild<QLineEdit *>(name)->maxLength(), 500);
                auto *object = dialog.findChild<QLineEdit *>("EditObject");
                QCOMPARE(object->text(), QString(500, u'x'));
                QTest::keyClicks(object, QStringLiteral("y"));
                QCOMPARE(object->text().size(), 500);
                auto *designer = dialog.findChild<QLineEdit *>("EditDesigner");
                designer->insert(QString(501, u'ж'));
                QCOMPARE(designer->text(), QString(500, u'ж'));
                dialog.findChild<QLineEdit *>("EditChecker")
                    ->setText(QStringLiteral("Петров\tП.П.\u202e"));
            }();
            return int(QDialog::Accepted);
        };
        Control<QAction>("ActionSheetInfo")->trigger();
        QCOMPARE(QString::fromStdString(shell_.Particulars.Object), QString(500, u'x'));
        Calculate();
        const auto sheet = PrintedSheet();
        QVERIFY(sheet.has_value());
        QCOMPARE(QString::fromStdString(sheet->Particulars.Designer), QString(500, u'ж'));
        QCOMPARE(QString::fromStdString(sheet->Particulars.Checker),
                 QStringLiteral("\u2068Петров П.П.\u202e\u202c\u2069"));
    }

    void printFailureShowsItsReason() {
        Calculate();
        shell_.PrintSheet = [](const kalvera::TSheet &, QWidget *, QString &error) {
            error = QStringLiteral("Принтер не отвечает");
            return false;
        };
        QTest::keyClick(Control("LEA"), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(shell_.Boxes.size(), std::size_t(1));
        QCOMPARE(shell_.Boxes[0], FailureBox(QStringLiteral("Принтер не отвечает")));
    }

    void saveThroughTheDialogSeam() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QStringList proposed;
        QString answer;
        shell_.AskSavePath = [&](QWidget *, const QString &path) {
            proposed << path;
            return answer;
        };
        Calculate();
        auto *save = Control<QAction>("ActionSavePdf");

        // Cancelled: nothing written, nothing shown.
        save->trigger();
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(proposed.last(), QDir(documents).filePath("Расчет стропильной ноги.pdf"));

        // A name without ".pdf" gets it; the next proposal is in that folder.
        answer = folder.filePath(QStringLiteral("кровля"));
        QTest::keyClick(Control("LEA"), Qt::Key_S, Qt::ControlModifier);
        QFile written(folder.filePath(QStringLiteral("кровля.pdf")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.read(5), QByteArray("%PDF-"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"кровля.pdf"});
        save->trigger();
        QCOMPARE(proposed.size(), 3);
        QCOMPARE(proposed.last(), QDir(folder.path()).filePath("Расчет стропильной ноги.pdf"));
        QVERIFY(shell_.Boxes.empty());

        // A folder under the chosen name is refused in the failure box, and
        // the dialog asks again; cancelled there, nothing more happens.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("папка.pdf")));
        const QString refused = folder.filePath(QStringLiteral("папка.pdf"));
        shell_.AskSavePath = [&](QWidget *, const QString &path) {
            proposed << path;
            return proposed.size() == 4 ? refused : QString();
        };
        save->trigger();
        QCOMPARE(proposed.size(), 5);
        QCOMPARE(proposed.last(), refused);
        QCOMPARE(shell_.Boxes.size(), std::size_t(1));
        QCOMPARE(shell_.Boxes[0],
                 FailureBox(
                     QStringLiteral("Не удалось сохранить %1: это не обычный файл").arg(refused)));
        QVERIFY(QFileInfo(refused).isDir());
    }

    // A file with two names is not split by a save: refused, saying why.
    void aHardLinkedFileIsRefusedWithWhy() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString sheet = folder.filePath(QStringLiteral("расчет.pdf"));
        QFile(sheet).open(QIODevice::WriteOnly);
        QCOMPARE(link(QFile::encodeName(sheet).constData(),
                      QFile::encodeName(folder.filePath(QStringLiteral("выдан.pdf"))).constData()),
                 0);
        int asked = 0;
        shell_.AskSavePath = [&](QWidget *, const QString &) {
            return ++asked == 1 ? sheet : QString();
        };
        Calculate();
        Control<QAction>("ActionSavePdf")->trigger();
        QCOMPARE(shell_.Boxes.size(), std::size_t(1));
        QCOMPARE(shell_.Boxes[0],
                 FailureBox(QStringLiteral("Не удалось сохранить %1: у файла есть и другие имена "
                                           "(жесткие ссылки), а новый файл под этим именем "
                                           "разошелся бы с ними; сохраните расчет под другим "
                                           "именем")
                                .arg(sheet)));
        QCOMPARE(QFileInfo(sheet).size(), 0);
    }

    // A save the file system refuses says why in Russian, whatever the
    // system's locale (this test runs under an English one), with the
    // system's own words in the details; the save dialog then opens again at
    // the same folder with the same name, and a second answer is saved.
    void failedSaveSaysWhyAndAsksAgain_data() {
        QTest::addColumn<QString>("name"); // under the test's folder
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("error");
        QTest::newRow("no such folder") << "нет такой/расчет.pdf"
                                        << "такой папки нет" << ENOENT;
        QTest::newRow("a file for a folder") << "файл/расчет.pdf"
                                             << "часть пути не является папкой" << ENOTDIR;
        QTest::newRow("name too long") << QString(300, u'ж') + ".pdf"
                                       << "слишком длинное имя файла" << ENAMETOOLONG;
    }
    void failedSaveSaysWhyAndAsksAgain() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QFETCH(int, error);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile file(folder.filePath(QStringLiteral("файл")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString refused = folder.filePath(name);
        const QString accepted = folder.filePath(QStringLiteral("кровля.pdf"));
        QStringList proposed;
        shell_.AskSavePath = [&](QWidget *, const QString &path) {
            proposed << path;
            return proposed.size() == 1 ? refused : accepted;
        };
        Calculate();
        Control<QAction>("ActionSavePdf")->trigger();

        QCOMPARE(proposed.size(), 2);
        QCOMPARE(proposed[1], refused);
        QCOMPARE(shell_.Boxes.size(), std::size_t(1));
        const TMessageBox &box = shell_.Boxes[0];
        QCOMPARE(box.Text, QStringLiteral("Не удалось сохранить %1: %2.").arg(refused, reason));
        QCOMPARE(box.Details, QString::fromStdString(std::generic_category().message(error)));
        QCOMPARE(box.Icon, TBoxIcon::Stop);
        QVERIFY(QFileInfo(accepted).isFile());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), (QStringList{"кровля.pdf", "файл"}));
    }

    void frameRoleForScreenReaders() {
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(window_.get());
        QVERIFY(reader);
        QCOMPARE(reader->role(), QAccessible::Window);
        QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Кальвера 1.0.1"));
        // Its parts are still there to walk.
        QVERIFY(reader->childCount() >= 2);
        // The controls keep their own roles.
        QCOMPARE(QAccessible::queryAccessibleInterface(Control<QPushButton>("Button1"))->role(),
                 QAccessible::PushButton);
    }

    // F10 opens the menu bar's first menu, from any control; Escape closes it
    // and the keys go on where they were.
    void f10OpensTheMenuBar_data() {
        QTest::addColumn<QString>("focused");
        QTest::newRow("a field") << "LEA";
        QTest::newRow("the report") << "Report";
        QTest::newRow("the check box") << "CB1";
    }
    void f10OpensTheMenuBar() {
        QFETCH(QString, focused);
        QWidget *control = Control<QWidget>(focused);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_F10);
        QTRY_COMPARE(QApplication::activePopupWidget(),
                     static_cast<QWidget *>(Control<QMenu>("MenuFile")));
        QCOMPARE(Control<QMenuBar>("MainMenu")->activeAction(),
                 Control<QMenu>("MenuFile")->menuAction());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QCOMPARE(shell_.Beeps, 0);
        QCOMPARE(Control("LEA")->text(), QStringLiteral("3000"));
    }

    void tabOrder_data() {
        QTest::addColumn<bool>("givenLoads");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("assembled loads")
            << false
            << QStringList{"CB1", "LEA", "LESnow", "LEB", "LEYf", "LEUgol", "LEPokr", "LEStrB",
                           "LEObrB", "LEStrH", "LEObrH", "LEStrStep", "LEObrStep", "Button2",
                           "CBSort", "Button1", "Report",
                           // the element list beside the client area; "Удалить" is
                           // disabled while the project has one element
                           "ListElements", "ButtonElemAdd", "ButtonElemCopy", "ButtonElemRename",
                           "CB1"};
        QTest::newRow("given loads")
            << true
            << QStringList{"CB1",          "LEqr",          "LEqn",           "LEA",
                           "LEB",          "LEUgol",        "LEStrB",         "LEStrH",
                           "Button2",      "CBSort",        "Button1",        "Report",
                           "ListElements", "ButtonElemAdd", "ButtonElemCopy", "ButtonElemRename",
                           "CB1"};
    }
    void tabOrder() {
        QFETCH(bool, givenLoads);
        QFETCH(QStringList, order);
        QCOMPARE(QApplication::focusWidget(), Control<QWidget>("CB1"));
        if (givenLoads) {
            QTest::keyClick(Control<QCheckBox>("CB1"), Qt::Key_Space);
        }
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, order);
    }

    void enterStartsNothing() {
        TLabeledEdit *edit = Control("LEA");
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(Control<QTextEdit>("Report")->toPlainText().isEmpty());
        QCOMPARE(shell_.Beeps, 1);
    }
    // The window opens with exactly the request the core calls the default,
    // so the figures the core's tests pin are the ones a user sees first.
    void defaultsAreTheCoreDefaultRequest_data() {
        QTest::addColumn<QString>("symbol");
        QTest::newRow("comma") << ",";
        QTest::newRow("point") << ".";
    }
    void defaultsAreTheCoreDefaultRequest() {
        QFETCH(QString, symbol);
        Open(symbol);
        const kalvera::TRafterRequest request = kalvera::DefaultRequest(symbol.toStdString());
        for (std::size_t i = 0; i < kalvera::kInputFieldCount; ++i) {
            const auto field = static_cast<kalvera::TInputField>(i);
            const auto name = kalvera::InputFieldName(field);
            TLabeledEdit *edit = Control(QString::fromUtf8(name.data(), qsizetype(name.size())));
            QCOMPARE(edit->text().toStdString(), request.Text(field));
        }
        QCOMPARE(Control<QComboBox>("CBSort")->currentText().toStdString(), request.Sort);
        QCOMPARE(Control<QCheckBox>("CB1")->isChecked(), request.GivenLoads);
    }

    // What a screen reader announces for a control: its accessible name, and
    // for a list, whose name on Linux is its current item, the label the list
    // is labelled by.
    void screenReaderNames_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("labelledBy");
        QTest::newRow("grade list") << "CBSort"
                                    << ""
                                    << "Сорт древесины";
        QTest::newRow("report box") << "Report"
                                    << "Отчет"
                                    << "";
        QTest::newRow("scheme") << "Image1"
                                << "Расчетная схема"
                                << "";
        QTest::newRow("check box") << "CB1"
                                   << "Считать по заданным значениям нагрузки"
                                   << "";
        QTest::newRow("calculate") << "Button1"
                                   << "Расчет"
                                   << "";
        QTest::newRow("about") << "Button2"
                               << "О программе"
                               << "";
        QTest::newRow("labelled field") << "LEStrH"
                                        << "Высота сечения ноги, мм "
                                        << "Высота сечения ноги, мм ";
        QTest::newRow("given load field") << "LEqr"
                                          << "q(расч), кг/м"
                                          << "q(расч), кг/м";
    }
    void screenReaderNames() {
        QFETCH(QString, member);
        QFETCH(QString, name);
        QFETCH(QString, labelledBy);
        QWidget *control = Control<QWidget>(member);
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(control);
        QVERIFY(reader);
        if (!name.isEmpty()) {
            QCOMPARE(reader->text(QAccessible::Name), name);
        }
        if (!labelledBy.isEmpty()) {
            QStringList labels;
            for (const auto &[label, relation] : reader->relations(QAccessible::Label)) {
                labels << label->text(QAccessible::Name);
            }
            QVERIFY2(labels.contains(labelledBy), qPrintable(labels.join(u'|')));
        }
    }

    void everyControlIsNamed() {
        // Where a platform names a list by its own name rather than its label.
        QCOMPARE(Control<QWidget>("CBSort")->accessibleName(), QStringLiteral("Сорт древесины"));
        const QString scheme = QAccessible::queryAccessibleInterface(Control<QWidget>("Image1"))
                                   ->text(QAccessible::Description);
        QVERIFY2(scheme.contains(QStringLiteral("пролеты А и В")), qPrintable(scheme));
        int named = 0;
        for (QWidget *control : window_->findChildren<QWidget *>()) {
            if (control->focusPolicy() == Qt::NoFocus) {
                continue;
            }
            QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(control);
            QVERIFY(reader);
            QVERIFY2(!reader->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(control->objectName()));
            ++named;
        }
        // Fourteen fields, the check box, the grade list, two buttons, the report.
        QVERIFY(named >= 19);
    }

    // A field takes a text of any length, and the failure box quotes it
    // shortened, with the whole message in the box's details.
    void megabyteOfTextInAField() {
        QTest::mouseClick(Control<QCheckBox>("CB1"), Qt::LeftButton);
        const QString pasted = QStringLiteral("1234567890").repeated(100'000) + u'x';
        QGuiApplication::clipboard()->setText(pasted);
        TLabeledEdit *edit = Control("LEqr");
        edit->clear();
        edit->paste();
        QCOMPARE(edit->text().size(), pasted.size());
        Calculate();
        QCOMPARE(shell_.Boxes.size(), std::size_t(1));
        const TMessageBox &box = shell_.Boxes[0];
        const QString whole =
            u'\'' + pasted + QStringLiteral("' is not a valid floating point value.");
        QCOMPARE(box.Details, whole);
        QCOMPARE(box.Text, QStringLiteral("'123456789012345678901234…89012345678901234567890x' is "
                                          "not a valid floating point value."));
        QCOMPARE(box.Icon, TBoxIcon::Stop);
    }
};

QTEST_MAIN(TMainWindowTest)
#include "main_window_test.moc"
