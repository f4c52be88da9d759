// The main window's projects driven as a user would: fields typed, elements
// added, renamed and chosen in the list, the project saved, opened, closed
// and brought back at start; the dialogs answered through the shell seam.
// Every project file the tests write is copied, where
// KALVERA_PROJECT_SAMPLES names a folder, for the schema check.
#include "project/project_file.h"
#include "shell_recorder.h"
#include "ui/UMain.h"
#include "watchdog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <memory>

namespace {

const QString kTitle = QStringLiteral("Кальвера 1.0.1");
const QStringList kFields{"LEA",       "LEB",    "LEUgol", "LEStrB",    "LEStrH",
                          "LEStrStep", "LEObrB", "LEObrH", "LEObrStep", "LEPokr",
                          "LESnow",    "LEYf",   "LEqr",   "LEqn"};

constexpr QRgb kGreen = 0x008000;
constexpr QRgb kRed = 0xFF0000;

struct TLine {
    QString Text;
    QRgb Colour = 0;
};

QByteArray Bytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void Write(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A project file the tests wrote, kept for the schema check.
void KeepSample(const QString &path, const QString &name) {
    const QByteArray folder = qgetenv("KALVERA_PROJECT_SAMPLES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    const QString target = QDir(QString::fromLocal8Bit(folder)).filePath(name + ".kalvera");
    QFile::remove(target);
    QVERIFY(QFile::copy(path, target));
}

// A valid project of elements "СН-1", "СН-2", ... with the window's defaults.
std::string ValidProject(int elements = 1) {
    kalvera::TProject project;
    project.Object = "Дом";
    for (int i = 1; i <= elements; ++i)
        project.Elements.push_back({"СН-" + std::to_string(i), kalvera::DefaultRequest(","), 0});
    return kalvera::WriteProject(project);
}

QByteArray Patched(std::string text, const std::string &from, const std::string &to) {
    const auto at = text.find(from);
    if (at == std::string::npos)
        qFatal("no %s in the project text", from.c_str());
    text.replace(at, from.size(), to);
    return QByteArray::fromStdString(text);
}

} // namespace

Q_DECLARE_METATYPE(TUnsavedAnswer)

class TProjectWindowTest : public QObject {
    Q_OBJECT

  private:
    TShellRecorder shell_;
    TWatchdog watchdog_;
    std::unique_ptr<TFKalvera> window_;
    QTemporaryDir config_; // the selection window's remembered thickness goes here
    std::unique_ptr<QTemporaryDir> folder_;

    template <typename T = TLabeledEdit> T *Control(const QString &name) const {
        auto *control = window_->findChild<T *>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return control;
    }

    // A new window over the same session and settings, as at the next start.
    void Start(bool restore = false) {
        window_.reset();
        shell_.Boxes.clear();
        window_ = std::make_unique<TFKalvera>(shell_.Services());
        if (restore)
            window_->RestoreSession();
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    QString Path(const QString &name) const { return folder_->filePath(name); }

    void Calculate() { QTest::mouseClick(Control<QPushButton>("Button1"), Qt::LeftButton); }

    void Type(const QString &field, const QString &text) {
        TLabeledEdit *edit = Control(field);
        edit->selectAll();
        edit->setFocus();
        edit->del();
        edit->insert(text); // as typed: the edit's own change signals
    }

    void SaveAs(const QString &path) {
        shell_.AskProjectSavePath = [path](QWidget *, const QString &) { return path; };
        Control<QAction>("ActionSaveProjectAs")->trigger();
    }

    void OpenThroughDialog(const QString &path) {
        shell_.AskProjectOpenPath = [path](QWidget *, const QString &) { return path; };
        Control<QAction>("ActionOpenProject")->trigger();
    }

    std::vector<TLine> Lines() const {
        std::vector<TLine> lines;
        auto *list = Control<QListWidget>("ListElements");
        for (int row = 0; row < list->count(); ++row)
            lines.push_back(
                {list->item(row)->text(), list->item(row)->foreground().color().rgb() & 0xFFFFFF});
        return lines;
    }

    QStringList LineTexts() const {
        QStringList texts;
        for (const TLine &line : Lines())
            texts << line.Text;
        return texts;
    }

    QStringList FieldTexts() const {
        QStringList texts;
        for (const QString &name : kFields)
            texts << Control(name)->text();
        return texts;
    }

    void Choose(int row) { Control<QListWidget>("ListElements")->setCurrentRow(row); }

    // The sheet dialog's four texts as it offers them; cancelled.
    QStringList OfferedParticulars() {
        QStringList offered;
        shell_.RunDialog = [&](QDialog &dialog) {
            for (const char *name : {"EditObject", "EditElement", "EditDesigner", "EditChecker"})
                offered << dialog.findChild<QLineEdit *>(name)->text();
            return int(QDialog::Rejected);
        };
        Control<QAction>("ActionSheetInfo")->trigger();
        return offered;
    }

    void GiveParticulars(const QStringList &texts) {
        shell_.RunDialog = [texts](QDialog &dialog) {
            const char *names[] = {"EditObject", "EditElement", "EditDesigner", "EditChecker"};
            for (int i = 0; i < 4; ++i)
                dialog.findChild<QLineEdit *>(names[i])->setText(texts[i]);
            return int(QDialog::Accepted);
        };
        Control<QAction>("ActionSheetInfo")->trigger();
    }

    // Runs the section selection, leaves its thickness at `width` (0: as
    // offered) and cancels it; the thickness it offered.
    int SelectionThickness(int width = 0) {
        int offered = -1;
        shell_.RunDialog = [&](QDialog &dialog) {
            auto *spin = dialog.findChild<QSpinBox *>("SpinMinStrB");
            offered = spin->value();
            if (width > 0)
                spin->setValue(width);
            return int(QDialog::Rejected);
        };
        Control<QAction>("ActionSelectSection")->trigger();
        return offered;
    }

    void Rename(const QString &mark) {
        shell_.RunDialog = [mark](QDialog &dialog) {
            auto *input = qobject_cast<QInputDialog *>(&dialog);
            if (!input)
                return int(QDialog::Rejected);
            input->setTextValue(mark);
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(Control<QPushButton>("ButtonElemRename"), Qt::LeftButton);
    }

    // A saved project of two elements: "СН-1" as the window starts, "СН-2"
    // with its span A typed as "4500".
    QString SavedTwoElementProject() {
        QTest::mouseClick(Control<QPushButton>("ButtonElemAdd"), Qt::LeftButton);
        Type("LEA", "4500");
        const QString path = Path("дом.kalvera");
        SaveAs(path);
        return path;
    }

  private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
    }
    void init() {
        watchdog_.Arm();
        shell_ = {};
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        Start();
    }
    void cleanup() {
        watchdog_.Disarm();
        window_.reset();
        folder_.reset();
    }

    // "Сохранить все расчеты в PDF…": the list and every element's sheet in
    // one PDF, numbered through; an element that does not calculate is
    // listed with its message and has no sheet.
    void bookletOfTheProject() {
        Calculate();
        QTest::mouseClick(Control<QPushButton>("ButtonElemAdd"), Qt::LeftButton);
        Type("LEA", "");
        QTest::mouseClick(Control<QPushButton>("ButtonElemAdd"), Qt::LeftButton);
        QTest::mouseClick(Control<QCheckBox>("CB1"), Qt::LeftButton);
        QString proposed;
        const QString path = Path(QStringLiteral("Дом.pdf"));
        shell_.AskSavePath = [&](QWidget *, const QString &offered) {
            proposed = offered;
            return path;
        };
        Control<QAction>("ActionSaveBooklet")->trigger();
        QVERIFY2(shell_.Boxes.empty(),
                 qPrintable(shell_.Boxes.empty() ? QString() : shell_.Boxes[0].Text));
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("Расчеты стропильных ног.pdf"));
        QVERIFY(QFileInfo::exists(path));
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString words = QString::fromUtf8(text.readAllStandardOutput());
        const QRegularExpression number(QStringLiteral("Лист (\\d+) из (\\d+)"));
        QList<int> pages;
        int total = 0;
        for (auto it = number.globalMatch(words); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            pages << match.captured(1).toInt();
            total = match.captured(2).toInt();
        }
        QVERIFY2(pages.size() >= 3, qPrintable(words.left(400))); // the list and two sheets
        QCOMPARE(total, pages.size());
        for (int i = 0; i < pages.size(); ++i)
            QCOMPARE(pages[i], i + 1);
        QVERIFY(words.contains(QStringLiteral("Не рассчитан: Укажите длину пролета А.")));
        QVERIFY(words.contains(QStringLiteral("СН-3")));
    }

    // Every text as typed, the marks, the particulars, each element's grade,
    // load mode and smallest thickness: out into the file and back.
    void roundTrip() {
        const QStringList first{"3000,0", "2000", "30", "60",  "175", "1200", "100",
                                "32",     "350",  "10", "180", "1,4", "200",  "130"};
        for (int i = 0; i < kFields.size(); ++i)
            Type(kFields[i], first[i]);
        Control<QComboBox>("CBSort")->setCurrentIndex(2);
        QCOMPARE(SelectionThickness(60), 40);
        GiveParticulars({"Дом на Садовой", "СН-1а", "Иванов И. И.", "Петров П. П."});
        QCOMPARE(LineTexts(), QStringList{"СН-1а — не рассчитан"});

        QTest::mouseClick(Control<QPushButton>("ButtonElemAdd"), Qt::LeftButton);
        QTest::mouseClick(Control<QCheckBox>("CB1"), Qt::LeftButton);
        Type("LEqr", " 250,5 ");
        Type("LEqn", "1e2");
        Control<QComboBox>("CBSort")->setCurrentIndex(0);
        const QStringList second = FieldTexts();
        Calculate(); // "Расчет" stores the fields; the message is the element's verdict
        QVERIFY(!LineTexts().at(1).endsWith(QStringLiteral("не рассчитан")));
        Choose(0);
        Calculate();
        const QStringList lines = LineTexts();
        QVERIFY(!lines.at(0).endsWith(QStringLiteral("не рассчитан")));

        QStringList proposed;
        shell_.AskProjectSavePath = [&](QWidget *, const QString &path) {
            proposed << path;
            return Path("кровля");
        };
        Control<QAction>("ActionSaveProject")->trigger(); // no file yet: asks for one
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(proposed, QStringList{QDir(documents).filePath("Дом на Садовой.kalvera")});
        const QString path = Path("кровля.kalvera");
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList{"кровля.kalvera"});
        KeepSample(path, "window-round-trip");
        QCOMPARE(window_->windowTitle(), "кровля.kalvera — " + kTitle);

        Start();
        OpenThroughDialog(path);
        QVERIFY(shell_.Boxes.empty());
        QCOMPARE(window_->windowTitle(), "кровля.kalvera — " + kTitle);
        QCOMPARE(LineTexts(), lines); // calculated again as they were
        QCOMPARE(FieldTexts(), first);
        QCOMPARE(Control<QComboBox>("CBSort")->currentText(), QStringLiteral("3"));
        QVERIFY(!Control<QCheckBox>("CB1")->isChecked());
        QCOMPARE(SelectionThickness(), 60);
        QCOMPARE(OfferedParticulars(),
                 (QStringList{"Дом на Садовой", "СН-1а", "Иванов И. И.", "Петров П. П."}));
        Choose(1);
        QCOMPARE(FieldTexts(), second);
        QCOMPARE(Control<QComboBox>("CBSort")->currentText(), QStringLiteral("1"));
        QVERIFY(Control<QCheckBox>("CB1")->isChecked());
        QCOMPARE(OfferedParticulars(),
                 (QStringList{"Дом на Садовой", "СН-2", "Иванов И. И.", "Петров П. П."}));
        // Looking is no change.
        QCOMPARE(window_->windowTitle(), "кровля.kalvera — " + kTitle);
    }

    // A project typed with a decimal comma calculates as written on a
    // system whose symbol is the point, and its fields go on in its symbol.
    void elementKeepsItsDecimalSymbol() {
        const QString path = Path("запятая.kalvera");
        Write(path, QByteArray::fromStdString(ValidProject()));
        shell_.Symbol = QStringLiteral(".");
        OpenThroughDialog(path);
        QCOMPARE(Control("LEYf")->text(), QStringLiteral("1,6"));
        Calculate();
        QCOMPARE(shell_.Boxes.size(), std::size_t(0));
        TLabeledEdit *edit = Control("LEUgol");
        edit->setFocus();
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral(".5"));
        QCOMPARE(edit->text(), QStringLiteral("30,5"));
    }

    void malformedFilesLeaveTheOpenProject_data() {
        QTest::addColumn<QByteArray>("content"); // "<folder>": a folder under the name
        QTest::addColumn<QString>("message");    // "%1": the path
        const std::string valid = ValidProject();
        QTest::newRow("not JSON") << QByteArray("{\n\"format\": ")
                                  << "Файл проекта поврежден: строка 2 не читается как JSON в "
                                     "кодировке UTF-8.";
        QTest::newRow("another version")
            << Patched(valid, "\"version\": 1", "\"version\": 2")
            << "Файл проекта записан в формате версии 2; эта программа читает версию 1.";
        QTest::newRow("another format") << Patched(valid, "kalvera-project", "roof")
                                        << "Это не файл проекта Кальверы: нет поля «format» со "
                                           "значением «kalvera-project».";
        QTest::newRow("mark missing")
            << Patched(valid, "\"mark\": \"СН-1\",", "") << "Элемент 1: нет поля «mark».";
        QTest::newRow("mark repeated")
            << Patched(ValidProject(3), "\"mark\": \"СН-3\"", "\"mark\": \"СН-1\"")
            << "Марка «СН-1» повторяется: элементы 1 и 3.";
        QTest::newRow("field not a text") << Patched(valid, "\"LEA\": \"3000\"", "\"LEA\": 3000")
                                          << "Элемент «СН-1»: поле «LEA» — не текст.";
        QTest::newRow("key twice")
            << Patched(valid, "\"object\": \"Дом\"", "\"object\": \"Дом\", \"object\": \"Сарай\"")
            << "Файл проекта называет поле «object» дважды в одном объекте.";
        QTest::newRow("nested too deep")
            << Patched(valid, "\"LEA\": \"3000\"", "\"LEA\": [\"3000\"]")
            << "Файл проекта вложен глубже, чем позволяет формат (4 уровня).";
        QTest::newRow("too large") << QByteArray((16 << 20) + 1, ' ')
                                   << "Файл проекта больше 16 МБ: это не проект Кальверы.";
        QTest::newRow("a folder") << QByteArray("<folder>")
                                  << "Не удалось открыть %1: это не обычный файл.";
    }
    void malformedFilesLeaveTheOpenProject() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString saved = SavedTwoElementProject();
        const QByteArray savedBytes = Bytes(saved);
        Type("LEA", "4321"); // not saved yet
        const QStringList lines = LineTexts();
        const QStringList fields = FieldTexts();
        const QString title = window_->windowTitle();
        QCOMPARE(title, "дом.kalvera* — " + kTitle);

        const QString bad = Path("плохой.kalvera");
        if (content == "<folder>")
            QVERIFY(QDir().mkdir(bad));
        else
            Write(bad, content);
        const QByteArray badBytes = Bytes(bad);
        shell_.Unsaved = TUnsavedAnswer::Discard; // asked before the dialog
        OpenThroughDialog(bad);
        QCOMPARE(shell_.Boxes.size(), std::size_t(1));
        QCOMPARE(shell_.Boxes[0].Text, message.contains("%1") ? message.arg(bad) : message);
        QCOMPARE(shell_.Boxes[0].Icon, TBoxIcon::Stop);
        // The open project as it was, unsaved edit and all; the bad file untouched.
        QCOMPARE(window_->windowTitle(), title);
        QCOMPARE(LineTexts(), lines);
        QCOMPARE(FieldTexts(), fields);
        QCOMPARE(Bytes(bad), badBytes);
        QCOMPARE(Bytes(saved), savedBytes);
        // Saving goes where the project came from.
        Control<QAction>("ActionSaveProject")->trigger();
        QCOMPARE(Bytes(bad), badBytes);
        QVERIFY(Bytes(saved).contains("\"LEA\": \"4321\""));
        QCOMPARE(window_->windowTitle(), "дом.kalvera — " + kTitle);
    }

    void unsavedChangesAreAskedAbout_data() {
        QTest::addColumn<TUnsavedAnswer>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("spanInFile");
        QTest::newRow("save") << TUnsavedAnswer::Save << true << "4321";
        QTest::newRow("do not save") << TUnsavedAnswer::Discard << true << "3000";
        QTest::newRow("cancel") << TUnsavedAnswer::Cancel << false << "3000";
    }
    void unsavedChangesAreAskedAbout() {
        QFETCH(TUnsavedAnswer, answer);
        QFETCH(bool, closed);
        QFETCH(QString, spanInFile);
        const QString path = Path("дом.kalvera");
        SaveAs(path);
        // Saved and unchanged: closing asks nothing.
        QVERIFY(window_->close());
        QVERIFY(shell_.UnsavedQuestions.isEmpty());
        Start(true);
        QCOMPARE(window_->windowTitle(), "дом.kalvera — " + kTitle);

        Type("LEA", "4321");
        shell_.Unsaved = answer;
        QCOMPARE(window_->close(), closed);
        QCOMPARE(shell_.UnsavedQuestions, QStringList{"дом.kalvera"});
        QCOMPARE(window_->isVisible(), !closed);
        QVERIFY(Bytes(path).contains(("\"LEA\": \"" + spanInFile + "\"").toUtf8()));
        if (!closed)
            QCOMPARE(window_->windowTitle(), "дом.kalvera* — " + kTitle);

        // "Новый проект" asks the same; cancelled, the project stays.
        if (!closed) {
            Control<QAction>("ActionNewProject")->trigger();
            QCOMPARE(shell_.UnsavedQuestions.size(), 2);
            QCOMPARE(Control("LEA")->text(), QStringLiteral("4321"));
        }
    }

    // Written as the sheets are: a folder or a file with other names under
    // the chosen name is refused, saying why, and the dialog asks again at
    // that name; nothing but the project is left in the folder.
    void failedSaveSaysWhyAndAsksAgain_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        QTest::newRow("a folder") << "folder"
                                  << "это не обычный файл";
        QTest::newRow("hard links")
            << "link"
            << "у файла есть и другие имена (жесткие ссылки), а новый файл под этим именем "
               "разошелся бы с ними; сохраните проект под другим именем";
    }
    void failedSaveSaysWhyAndAsksAgain() {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        const QString refused = Path("занято.kalvera");
        if (kind == "folder") {
            QVERIFY(QDir().mkdir(refused));
        } else {
            Write(refused, "чужой файл");
            QCOMPARE(::link(QFile::encodeName(refused).constData(),
                            QFile::encodeName(Path("второе имя")).constData()),
                     0);
        }
        QStringList proposed;
        shell_.AskProjectSavePath = [&](QWidget *, const QString &path) {
            proposed << path;
            return proposed.size() == 1 ? refused : Path("свободно.kalvera");
        };
        Control<QAction>("ActionSaveProjectAs")->trigger();
        QCOMPARE(proposed.size(), 2);
        QCOMPARE(proposed[1], refused);
        QCOMPARE(shell_.Boxes.size(), std::size_t(1));
        QCOMPARE(shell_.Boxes[0].Text,
                 QStringLiteral("Не удалось сохранить %1: %2.").arg(refused, why));
        if (kind == "link")
            QCOMPARE(Bytes(refused), QByteArray("чужой файл"));
        QCOMPARE(window_->windowTitle(), "свободно.kalvera — " + kTitle);
        const QStringList left = QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(!left.join(u' ').contains(".tmp"), qPrintable(left.join(u' ')));
        KeepSample(Path("свободно.kalvera"), "window-after-refusal");
    }

    // Without a project file the title block's texts are those kept in the
    // settings; the kept mark names the element the window started with,
    // never one added since.
    void keptParticularsWithoutAProjectFile() {
        shell_.Particulars = {"Жилой дом", "Стропило", "Иванов", ""};
        QTest::mouseClick(Control<QPushButton>("ButtonElemAdd"), Qt::LeftButton);
        QCOMPARE(OfferedParticulars(), (QStringList{"Жилой дом", "СН-2", "Иванов", ""}));
        QCOMPARE(LineTexts(), (QStringList{"СН-1 — не рассчитан", "СН-2 — не рассчитан"}));

        Start();
        QCOMPARE(OfferedParticulars(), (QStringList{"Жилой дом", "Стропило", "Иванов", ""}));
        QCOMPARE(LineTexts(), QStringList{"Стропило — не рассчитан"});
        // A project file keeps its own; the settings stay as they were.
        GiveParticulars({"Баня", "Стропило", "Иванов", "Петров"});
        QCOMPARE(QString::fromStdString(shell_.Particulars.Object), QStringLiteral("Баня"));
        SaveAs(Path("баня.kalvera"));
        GiveParticulars({"Баня у пруда", "Стропило", "Иванов", "Петров"});
        QCOMPARE(QString::fromStdString(shell_.Particulars.Object), QStringLiteral("Баня"));
        QCOMPARE(window_->windowTitle(), "баня.kalvera* — " + kTitle);
    }

    void title() {
        QCOMPARE(window_->windowTitle(), kTitle);
        Type("LESnow", "150");
        QCOMPARE(window_->windowTitle(), "Новый проект* — " + kTitle);
        SaveAs(Path("Дом на Садовой"));
        QCOMPARE(window_->windowTitle(), "Дом на Садовой.kalvera — " + kTitle);
        QTest::mouseClick(Control<QCheckBox>("CB1"), Qt::LeftButton);
        QCOMPARE(window_->windowTitle(), "Дом на Садовой.kalvera* — " + kTitle);
        shell_.Unsaved = TUnsavedAnswer::Discard;
        Control<QAction>("ActionNewProject")->trigger();
        QCOMPARE(window_->windowTitle(), kTitle);
        QCOMPARE(Control("LESnow")->text(), QStringLiteral("120"));
    }

    // The default file name is the object's, else the mark's; what no file
    // name may hold becomes "_".
    void proposedFileNames_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("name");
        QTest::newRow("object") << "Дом на Садовой, 12"
                                << "СН-1"
                                << "Дом на Садовой, 12.kalvera";
        QTest::newRow("mark") << ""
                              << "СН-3"
                              << "СН-3.kalvera";
        QTest::newRow("slashes") << "Корпус 2/3"
                                 << "СН-1"
                                 << "Корпус 2_3.kalvera";
        QTest::newRow("dots first") << "..\tсклад"
                                    << "СН-1"
                                    << "склад.kalvera";
    }
    void proposedFileNames() {
        QFETCH(QString, object);
        QFETCH(QString, mark);
        QFETCH(QString, name);
        GiveParticulars({object, mark, "", ""});
        QString proposed;
        shell_.AskProjectSavePath = [&](QWidget *, const QString &path) {
            proposed = path;
            return QString();
        };
        Control<QAction>("ActionSaveProjectAs")->trigger();
        QCOMPARE(QFileInfo(proposed).fileName(), name);
    }

    void restoreAtStart_data() {
        QTest::addColumn<QString>("last"); // "good", "bad", "" (none)
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("span");
        QTest::addColumn<QString>("box");
        QTest::newRow("the last project") << "good"
                                          << "дом.kalvera — " + kTitle << "3000"
                                          << "";
        QTest::newRow("a last project that cannot be read")
            << "bad" << kTitle << "3000"
            << "Файл проекта записан в формате версии 9; эта программа читает версию 1.";
        QTest::newRow("no project: the last inputs") << "" << kTitle << "2700"
                                                     << "";
    }
    void restoreAtStart() {
        QFETCH(QString, last);
        QFETCH(QString, title);
        QFETCH(QString, span);
        QFETCH(QString, box);
        const QString path = SavedTwoElementProject(); // ends on "СН-2", span 4500
        if (last.isEmpty()) {
            shell_.Unsaved = TUnsavedAnswer::Discard;
            Control<QAction>("ActionNewProject")->trigger();
            Type("LEA", "2700");
        } else if (last == "bad") {
            Write(path, Patched(ValidProject(), "\"version\": 1", "\"version\": 9"));
        }
        const QByteArray onDisk = Bytes(path);
        QVERIFY(window_->close());

        Start(true);
        QCOMPARE(window_->windowTitle(), title);
        QCOMPARE(Control("LEA")->text(), span);
        QStringList boxes;
        for (const TMessageBox &shown : shell_.Boxes)
            boxes << shown.Text;
        QCOMPARE(boxes, box.isEmpty() ? QStringList{} : QStringList{box});
        // Opened, every element is calculated again.
        if (last == "good")
            QCOMPARE(LineTexts(), (QStringList{"СН-1 — прочность не обеспечена",
                                               "СН-2 — прочность не обеспечена"}));
        // Said once: the next start opens nothing and says nothing; the
        // file that could not be read is never written over.
        QVERIFY(window_->close());
        Start(true);
        QCOMPARE(shell_.Boxes.size(), std::size_t(0));
        QCOMPARE(window_->windowTitle(), title);
        if (last != "good")
            QCOMPARE(Bytes(path), onDisk);
    }

    void recentProjects() {
        const QString a = Path("а.kalvera");
        const QString b = Path("б.kalvera");
        SaveAs(a);
        Control<QAction>("ActionNewProject")->trigger();
        SaveAs(b);
        auto *file = Control<QMenu>("MenuFile");
        auto *recent = Control<QMenu>("MenuRecent");
        const auto shown = [&] {
            emit file->aboutToShow();
            QStringList texts;
            for (const QAction *action : recent->actions())
                texts << action->text();
            return texts;
        };
        QCOMPARE(shown(), (QStringList{"&1 " + b, "&2 " + a}));
        recent->actions().at(1)->trigger();
        QCOMPARE(window_->windowTitle(), "а.kalvera — " + kTitle);
        QCOMPARE(shown(), (QStringList{"&1 " + a, "&2 " + b}));
        // Kept for the next start.
        Start();
        file = Control<QMenu>("MenuFile");
        recent = Control<QMenu>("MenuRecent");
        QCOMPARE(shown(), (QStringList{"&1 " + a, "&2 " + b}));
        // One that is gone says so and leaves the list.
        QVERIFY(QFile::remove(b));
        recent->actions().at(1)->trigger();
        QCOMPARE(shell_.Boxes.size(), std::size_t(1));
        QVERIFY(shell_.Boxes[0].Text.startsWith("Не удалось открыть " + b + ": "));
        QCOMPARE(shown(), QStringList{"&1 " + a});
        QCOMPARE(shell_.Session.value("Projects/Recent").toStringList(), QStringList{a});
    }

    void elementList() {
        auto *remove = Control<QPushButton>("ButtonElemDelete");
        QCOMPARE(Lines().size(), std::size_t(1));
        QVERIFY(!remove->isEnabled());
        const QRgb grey = Control<QListWidget>("ListElements")
                              ->palette()
                              .color(QPalette::Disabled, QPalette::Text)
                              .rgb() &
                          0xFFFFFF;
        QCOMPARE(Lines()[0].Colour, grey);
        Calculate(); // the defaults: strength fails
        QCOMPARE(Lines()[0].Text, QStringLiteral("СН-1 — прочность не обеспечена"));
        QCOMPARE(Lines()[0].Colour, kRed);

        // Add: a new element with the defaults, grey until calculated.
        QTest::mouseClick(Control<QPushButton>("ButtonElemAdd"), Qt::LeftButton);
        QCOMPARE(LineTexts(),
                 (QStringList{"СН-1 — прочность не обеспечена", "СН-2 — не рассчитан"}));
        QCOMPARE(Lines()[1].Colour, grey);
        QVERIFY(remove->isEnabled());
        QTest::mouseClick(Control<QCheckBox>("CB1"), Qt::LeftButton);
        Calculate(); // the given loads pass
        QCOMPARE(Lines()[1].Text, QStringLiteral("СН-2 — проходит"));
        QCOMPARE(Lines()[1].Colour, kGreen);
        QVERIFY(Control<QTextEdit>("Report")->toPlainText().startsWith("Прочность обеспечена."));

        // Duplicate: the same texts and verdict under a new mark.
        QTest::mouseClick(Control<QPushButton>("ButtonElemCopy"), Qt::LeftButton);
        QTest::mouseClick(Control<QPushButton>("ButtonElemCopy"), Qt::LeftButton);
        QCOMPARE(LineTexts(),
                 (QStringList{"СН-1 — прочность не обеспечена", "СН-2 — проходит",
                              "СН-2 (копия) — проходит", "СН-2 (копия 2) — проходит"}));
        QVERIFY(Control<QCheckBox>("CB1")->isChecked());

        // Choosing an element shows its texts and its report.
        Choose(0);
        QVERIFY(!Control<QCheckBox>("CB1")->isChecked());
        QVERIFY(Control<QTextEdit>("Report")->toPlainText().startsWith("Прочность не обеспечена."));
        // What was typed but not calculated is kept when another is chosen.
        Type("LEB", "1500");
        Choose(1);
        Choose(0);
        QCOMPARE(Control("LEB")->text(), QStringLiteral("1500"));
        QCOMPARE(Lines()[0].Text, QStringLiteral("СН-1 — не рассчитан"));

        // Rename: the mark is the title block's, one fact with the sheet dialog.
        Rename("Стропило А");
        QCOMPARE(Lines()[0].Text, QStringLiteral("Стропило А — не рассчитан"));
        QCOMPARE(OfferedParticulars().at(1), QStringLiteral("Стропило А"));
        GiveParticulars({"", "СН-1б", "", ""});
        QCOMPARE(Lines()[0].Text, QStringLiteral("СН-1б — не рассчитан"));
        // F2 in the list renames too.
        auto *list = Control<QListWidget>("ListElements");
        shell_.RunDialog = [](QDialog &dialog) {
            auto *input = qobject_cast<QInputDialog *>(&dialog);
            if (input)
                input->setTextValue(QStringLiteral("СН-1"));
            return int(input ? QDialog::Accepted : QDialog::Rejected);
        };
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F2);
        QCOMPARE(Lines()[0].Text, QStringLiteral("СН-1 — не рассчитан"));
        // A mark another element has, or none, is refused with why.
        Rename("СН-2");
        Rename("");
        QStringList boxes;
        for (const TMessageBox &shown : shell_.Boxes)
            boxes << shown.Text;
        QCOMPARE(boxes,
                 (QStringList{"Марка «СН-2» уже есть в проекте.", "Укажите марку элемента."}));
        QCOMPARE(Lines()[0].Text, QStringLiteral("СН-1 — не рассчитан"));

        // Delete: asked first; the element goes, the next one is shown; the
        // last one stays.
        Choose(2);
        shell_.DeleteElement = false;
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(shell_.DeleteQuestions, QStringList{"СН-2 (копия)"});
        QCOMPARE(Lines().size(), std::size_t(4));
        shell_.DeleteElement = true;
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(LineTexts(), (QStringList{"СН-1 — не рассчитан", "СН-2 — проходит",
                                           "СН-2 (копия 2) — проходит"}));
        QCOMPARE(Control<QListWidget>("ListElements")->currentRow(), 2);
        QTest::mouseClick(remove, Qt::LeftButton);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(LineTexts(), QStringList{"СН-1 — не рассчитан"});
        QVERIFY(!remove->isEnabled());
        QCOMPARE(Control("LEB")->text(), QStringLiteral("1500"));

        // Fields that end in a message: red, the message beside it.
        shell_.Boxes.clear();
        Type("LEA", "x");
        Calculate();
        QCOMPARE(shell_.Boxes.size(), std::size_t(1));
        QCOMPARE(Lines()[0].Text, QStringLiteral("СН-1 — не рассчитывается"));
        QCOMPARE(Lines()[0].Colour, kRed);
        QCOMPARE(Control<QListWidget>("ListElements")->item(0)->toolTip() + u'.',
                 shell_.Boxes[0].Text);
    }
};

QTEST_MAIN(TProjectWindowTest)
#include "project_window_test.moc"
