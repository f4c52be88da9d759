#include "ui/UMain.h"

#include "calc/calculation.h"
#include "calc/section_selection.h"
#include "project/project_file.h"
#include "project/project_marks.h"
#include "report/booklet.h"
#include "report/calculation_warnings.h"
#include "report/sheet_builder.h"
#include "report/title_block_text.h"
#include "ui/UAbout.h"
#include "ui/USection.h"
#include "ui/USheetInfo.h"
#include "ui/element_panel.h"
#include "ui/picture.h"
#include "ui/project_storage.h"
#include "ui/sheet_output.h"
#include "ui/window_font.h"
#include "ui/window_placement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>

#include <exception>
#include <variant>

TFKalvera *FKalvera = nullptr;

namespace {

// Dark red, readable on the window's grey, as the sheet shows its warnings.
const QColor kWarningColour(0xB0, 0x00, 0x00);

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The session's keys in the settings.
const QString kLastProjectKey = QStringLiteral("Projects/Last");
const QString kRecentProjectsKey = QStringLiteral("Projects/Recent");
// The inputs without a project file, kept as a project document.
const QString kUnsavedInputsKey = QStringLiteral("Projects/Unsaved");
constexpr int kRecentProjectCount = 6;
const QString kNewProjectName = QStringLiteral("Новый проект");
const std::string kMarkStem = "СН-";

kalvera::TProjectElement DefaultElement(const std::string &mark, const QString &symbol) {
    return {mark, kalvera::DefaultRequest(symbol.toStdString()), 0};
}

// A file name made of a title-block text: what a file system refuses or a
// shell would misread becomes "_", and it stays short.
QString FileNameOf(const std::string &text) {
    QString name = FromUtf8(kalvera::TitleBlockText(text)).simplified();
    for (QChar &c : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.category() == QChar::Other_Format)
            c = u'_';
    name.truncate(100);
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    return name.trimmed();
}

// Qt describes a top-level plain widget as a client area, which screen
// readers announce as a "filler"; the main window is a frame to them.
QAccessibleInterface *MainWindowAccessible(const QString &className, QObject *object) {
    if (className != QLatin1StringView(TFKalvera::staticMetaObject.className()))
        return nullptr;
    auto *window = qobject_cast<QWidget *>(object);
    return window && window->isWindow() ? new QAccessibleWidget(window, QAccessible::Window)
                                        : nullptr;
}

} // namespace

TFKalvera::TFKalvera(TShellServices services, QWidget *parent)
    : QWidget(parent), services_(std::move(services)) {
    static const bool accessibleAsFrame = [] {
        QAccessible::installFactory(MainWindowAccessible);
        return true;
    }();
    Q_UNUSED(accessibleAsFrame);
    setFont(UiFont()); // before the controls exist, so that every one inherits it
    setupUi(this);
    setWindowTitle(kApplicationTitle); // made from the project's version
    // The menu bar goes above the client area, which keeps its fixed 650 x
    // 415; the window adds the bar's height. A plain window with its layout's
    // menu bar, rather than a main window, spares start-up the main window's
    // dock and tool bar machinery, which this window never uses.
    WindowLayout->setMenuBar(MainMenu);
    // The element list to the right of the client area, as high: the client
    // area keeps its place and size, the window grows by the list's width.
    elementPanel_ = new TElementPanel(ClientArea->maximumHeight(), this);
    WindowLayout->removeWidget(ClientArea);
    auto *areaRow = new QHBoxLayout;
    areaRow->setSpacing(0);
    areaRow->addWidget(ClientArea);
    areaRow->addWidget(elementPanel_);
    WindowLayout->insertLayout(0, areaRow);
    WindowLayout->setAlignment(Warnings, Qt::AlignLeft);
    elementPanel_->OnChoose = [this](int row) { ChooseElement(row); };
    elementPanel_->OnAdd = [this] { AddElementClick(); };
    elementPanel_->OnDuplicate = [this] { DuplicateElementClick(); };
    elementPanel_->OnRename = [this] { RenameElementClick(); };
    elementPanel_->OnDelete = [this] { DeleteElementClick(); };

    SetUpFixedWindow(*this, minimumSizeHint());
    // A menu pops up as a window of its own, which does not inherit the font.
    for (QMenu *menu : {MenuFile, MenuCalc, MenuHelp})
        menu->setFont(font());
    // Shortcuts as key codes: read from text, their key names would be looked
    // up in Qt's translations, which start-up then would have to open.
    ActionSavePdf->setShortcut(QKeyCombination(Qt::CTRL, Qt::Key_S));
    ActionPrint->setShortcut(QKeyCombination(Qt::CTRL, Qt::Key_P));
    ActionExit->setShortcut(QKeyCombination(Qt::CTRL, Qt::Key_Q));
    ActionCalculate->setShortcut(Qt::Key_F9);
    ActionSelectSection->setShortcut(QKeyCombination(Qt::CTRL, Qt::Key_F9));
    // F1 for help and F10 for the menu bar, as elsewhere on the desktop. Qt's
    // menu bar answers Alt but not F10, so the window opens its first menu.
    ActionAbout->setShortcut(Qt::Key_F1);
    connect(new QShortcut(Qt::Key_F10, this), &QShortcut::activated, this,
            [this] { MainMenu->setActiveAction(MainMenu->actions().constFirst()); });
    setWindowIcon(ProgramIcon());
    Image1->setPicture(Picture(u"scheme"));
    reportBox_.emplace(*Report);
    // In the colour its text is drawn with: the window's grey background makes
    // that the button text's role, not the window text's.
    QPalette warningColours = Warnings->palette();
    warningColours.setColor(Warnings->foregroundRole(), kWarningColour);
    Warnings->setPalette(warningColours);

    // Each field's control carries the field's name, as the layout names it.
    for (std::size_t i = 0; i < fieldEdits_.size(); ++i) {
        const auto name = FromUtf8(kalvera::InputFieldName(static_cast<kalvera::TInputField>(i)));
        fieldEdits_[i] = findChild<TLabeledEdit *>(name);
        Q_ASSERT(fieldEdits_[i] != nullptr);
    }
    for (TLabeledEdit *edit : {LEA, LEB, LEUgol, LEStrB, LEStrH, LEStrStep, LEObrB, LEObrH,
                               LEObrStep, LEPokr, LESnow, LEYf}) {
        edit->SetOnKeyPress([this](QChar &Key) { LEYfKeyPress(Key); });
    }
    connect(CB1, &QCheckBox::toggled, this, [this] { CB1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(ActionCalculate, &QAction::triggered, this, [this] { Button1Click(); });
    connect(ActionAbout, &QAction::triggered, this, [this] { Button2Click(); });
    connect(ActionSelectSection, &QAction::triggered, this, [this] { ActionSelectSectionClick(); });
    connect(ActionExit, &QAction::triggered, this, [this] { close(); });
    connect(ActionSavePdf, &QAction::triggered, this, [this] { SaveSheetClick(); });
    connect(ActionPrint, &QAction::triggered, this, [this] { PrintSheetClick(); });
    connect(ActionSaveBooklet, &QAction::triggered, this, [this] { SaveBookletClick(); });
    connect(ActionSheetInfo, &QAction::triggered, this, [this] { SheetInfoClick(); });

    connect(ActionNewProject, &QAction::triggered, this, [this] { NewProjectClick(); });
    connect(ActionOpenProject, &QAction::triggered, this, [this] { OpenProjectClick(); });
    connect(ActionSaveProject, &QAction::triggered, this, [this] { SaveProjectClick(); });
    connect(ActionSaveProjectAs, &QAction::triggered, this, [this] { SaveProjectAsClick(); });
    ActionNewProject->setShortcut(QKeyCombination(Qt::CTRL, Qt::Key_N));
    ActionOpenProject->setShortcut(QKeyCombination(Qt::CTRL, Qt::Key_O));
    MenuRecent->setFont(font());
    connect(MenuFile, &QMenu::aboutToShow, this, [this] { ShowRecentProjects(); });
    // What the user changes marks the project changed; what the window puts
    // into the fields does not.
    for (TLabeledEdit *edit : fieldEdits_)
        connect(edit, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
    connect(CB1, &QCheckBox::clicked, this, [this] { MarkChanged(); });
    connect(CBSort, &QComboBox::activated, this, [this] { MarkChanged(); });

    CB1->setFocus();
    CentreOnScreen(*this);
    FormCreate();
    project_.Elements.push_back({kMarkStem + "1", GatherRequest(), 0}); // the fields as they start
    verdicts_.resize(1);
    ShowList();
}

void TFKalvera::FormCreate() {
    LEYf->setText(QString::number(1.6, 'g', 15).replace(u'.', services_.DecimalSymbol()));
}

void TFKalvera::LEYfKeyPress(QChar &Key) {
    if ((Key >= u'0' && Key <= u'9') || Key == u'\b') {
        return;
    }
    if (Key == u',' || Key == u'.') {
        Key = FieldSymbol().at(0);
        return;
    }
    Key = QChar();
    services_.Beep();
}

void TFKalvera::CB1Click() {
    const bool givenLoads = CB1->isChecked();
    LEqr->setEnabled(givenLoads);
    LEqn->setEnabled(givenLoads);
    for (TLabeledEdit *edit : {LEStrStep, LEObrB, LEObrH, LEObrStep, LEPokr, LEYf, LESnow}) {
        edit->setEnabled(!givenLoads);
    }
}

void TFKalvera::Button1Click() {
    CalculateFromFields();
}

bool TFKalvera::CalculateFromFields() {
    // Qt cannot carry an exception through its event dispatch, so whatever
    // escapes the calculation ends here, in the failure box.
    try {
        ShowWarnings({});
        StoreFields();
        const kalvera::TRafterRequest request = GatherRequest();
        const QDateTime now = services_.Now();
        const kalvera::TCalculationOutcome outcome = kalvera::Calculate(request);
        verdicts_[current_] = kalvera::ElementVerdict(outcome);
        ShowList();
        // Only a finished calculation replaces the previous report.
        kalvera::ReportOutcome(outcome, request.DecimalSymbol, *reportBox_);
        if (const auto *record = std::get_if<kalvera::TCalculation>(&outcome)) {
            const kalvera::TSheetStamp stamp{now.date().year(), now.date().month(),
                                             now.date().day(), now.time().hour(),
                                             now.time().minute()};
            sheet_ = kalvera::BuildSheet(request, *record, stamp, Particulars());
            ShowWarnings(kalvera::CalculationWarnings(*record, request.DecimalSymbol));
            ActionSavePdf->setEnabled(true);
            ActionPrint->setEnabled(true);
            return true;
        }
        if (const auto *missing = std::get_if<kalvera::TMissingField>(&outcome)) {
            services_.ShowMessageBox(PlainBox(FromUtf8(missing->Message)));
            FieldEdit(missing->Field)->setFocus();
        } else if (const auto *failure = std::get_if<kalvera::TCalcFailure>(&outcome)) {
            services_.ShowMessageBox(FailureBox(FromUtf8(failure->Message)));
        }
    } catch (const std::exception &error) {
        services_.ShowMessageBox(FailureBox(QString::fromUtf8(error.what())));
    }
    return false;
}

void TFKalvera::ShowWarnings(const std::vector<std::string> &texts) {
    QStringList lines;
    for (const std::string &text : texts)
        lines << FromUtf8(text);
    if (lines.join(u'\n') == Warnings->text() && Warnings->isVisible() == !lines.isEmpty())
        return;
    Warnings->setText(lines.join(u'\n'));
    Warnings->setVisible(!lines.isEmpty());
    Warnings->setFixedHeight(lines.isEmpty() ? 0 : Warnings->heightForWidth(ClientArea->width()));
    // The window's size stays fixed, now with the warnings' height added.
    WindowLayout->activate();
    setFixedSize(minimumSizeHint());
    if (!lines.isEmpty()) {
        QAccessibleEvent alert(Warnings, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void TFKalvera::Button2Click() {
    if (FAbout) {
        FAbout->exec();
    }
}

void TFKalvera::ActionSelectSectionClick() {
    try {
        const kalvera::TRafterRequest request = GatherRequest();
        const int smallest = CurrentElement().SmallestWidth;
        const auto outcome = kalvera::SelectSection(
            request, kalvera::StandardSections(),
            smallest > 0 ? kalvera::TSelectionOptions{smallest} : TFSection::RememberedOptions());
        if (const auto *missing = std::get_if<kalvera::TMissingField>(&outcome)) {
            services_.ShowMessageBox(PlainBox(FromUtf8(missing->Message)));
            FieldEdit(missing->Field)->setFocus();
            return;
        }
        if (const auto *failure = std::get_if<kalvera::TCalcFailure>(&outcome)) {
            services_.ShowMessageBox(FailureBox(FromUtf8(failure->Message)));
            return;
        }
        TFSection dialog(request, std::get<kalvera::TSelection>(outcome), FieldSymbol(), this,
                         CurrentElement().SmallestWidth > 0
                             ? std::optional<int>(CurrentElement().SmallestWidth)
                             : std::nullopt);
        const int offered = dialog.SmallestWidth();
        const int accepted = services_.RunDialog(dialog);
        // The thickness the user left the selection at is the element's.
        if (dialog.SmallestWidth() != offered) {
            CurrentElement().SmallestWidth = dialog.SmallestWidth();
            MarkChanged();
        }
        if (accepted != QDialog::Accepted)
            return;
        if (const std::optional<kalvera::TSection> chosen = dialog.ChosenSection()) {
            LEStrB->setText(QString::number(chosen->B));
            LEStrH->setText(QString::number(chosen->H));
            Button1Click();
        }
    } catch (const std::exception &error) {
        services_.ShowMessageBox(FailureBox(QString::fromUtf8(error.what())));
    }
}

void TFKalvera::SaveBookletClick() {
    try {
        StoreFields();
        std::vector<kalvera::TBookletElement> elements;
        for (const kalvera::TProjectElement &element : project_.Elements)
            elements.push_back({element.Mark, element.Request});
        const QDateTime now = services_.Now();
        const kalvera::TBooklet booklet =
            kalvera::BuildBooklet(Particulars(), elements,
                                  {now.date().year(), now.date().month(), now.date().day(),
                                   now.time().hour(), now.time().minute()});
        // Named after the object, else the project file, else what it holds.
        QString name = FileNameOf(project_.Object);
        if (name.isEmpty() && !projectPath_.isEmpty())
            name = QFileInfo(projectPath_).completeBaseName();
        if (name.isEmpty())
            name = QStringLiteral("Расчеты стропильных ног");
        SaveSheetsAs(name + QStringLiteral(".pdf"), booklet.Sheets);
    } catch (const std::exception &error) {
        services_.ShowMessageBox(FailureBox(QString::fromUtf8(error.what())));
    }
}

void TFKalvera::SaveSheetClick() {
    // The sheet always describes the fields as they are now.
    if (!CalculateFromFields())
        return;
    SaveSheetsAs(kProposedSheetName, {&*sheet_, 1});
}

void TFKalvera::SaveSheetsAs(const QString &proposedName, std::span<const kalvera::TSheet> sheets) {
    if (saveFolder_.isEmpty())
        saveFolder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString proposed = QDir(saveFolder_).filePath(proposedName);
    // After a failure the dialog opens again where the user was, with the
    // name they gave, until the sheets are saved or the dialog cancelled.
    for (;;) {
        const QString chosen = services_.AskSavePath(this, proposed);
        if (chosen.isEmpty())
            return;
        const QString path = WithPdfSuffix(chosen);
        saveFolder_ = QFileInfo(path).absolutePath();
        QString error;
        QString detail;
        if (SaveSheetsPdf(sheets, path, error, detail))
            return;
        services_.ShowMessageBox(FailureBox(error, detail));
        proposed = path;
    }
}

void TFKalvera::PrintSheetClick() {
    if (!CalculateFromFields())
        return;
    QString error;
    if (!services_.PrintSheet(*sheet_, this, error))
        services_.ShowMessageBox(FailureBox(error));
}

void TFKalvera::SheetInfoClick() {
    TFSheetInfo dialog(Particulars(), this);
    if (services_.RunDialog(dialog) != QDialog::Accepted)
        return;
    const kalvera::TSheetParticulars given = dialog.Particulars();
    const kalvera::TSheetParticulars before = Particulars();
    // The element field is the element's mark: one fact, in the list too.
    if (given.Element != before.Element)
        SetMark(current_, given.Element);
    project_.Object = given.Object;
    project_.Designer = given.Designer;
    project_.Checker = given.Checker;
    const kalvera::TSheetParticulars now = Particulars();
    if (now.Object != before.Object || now.Designer != before.Designer ||
        now.Checker != before.Checker)
        MarkChanged();
    // Without a project file they are kept in the settings for the next run.
    if (projectPath_.isEmpty())
        services_.SaveParticulars(now);
    if (sheet_)
        sheet_->Particulars = kalvera::TitleBlockParticulars(now);
}

kalvera::TSheetParticulars TFKalvera::Particulars() {
    if (!particularsLoaded_)
        LoadKeptParticulars(true);
    return {project_.Object, CurrentElement().Mark, project_.Designer, project_.Checker};
}

void TFKalvera::LoadKeptParticulars(bool takeMark) {
    particularsLoaded_ = true;
    const kalvera::TSheetParticulars kept =
        services_.LoadParticulars ? services_.LoadParticulars() : kalvera::TSheetParticulars{};
    project_.Object = kept.Object;
    project_.Designer = kept.Designer;
    project_.Checker = kept.Checker;
    // The kept mark names the one element the window started with, not one
    // the user has made since.
    if (takeMark && !kept.Element.empty() && project_.Elements.size() == 1 &&
        CurrentElement().Mark == kMarkStem + "1") {
        CurrentElement().Mark = kept.Element;
        ShowList();
    }
}

QString TFKalvera::FieldSymbol() const {
    return symbolOverride_ ? FromUtf8(*symbolOverride_) : services_.DecimalSymbol();
}

std::vector<kalvera::TElementVerdict> TFKalvera::Verdicts(const kalvera::TProject &project) {
    std::vector<kalvera::TElementVerdict> verdicts;
    for (const kalvera::TProjectElement &element : project.Elements)
        verdicts.push_back(kalvera::ElementVerdict(kalvera::Calculate(element.Request)));
    return verdicts;
}

// The session ------------------------------------------------------------

void TFKalvera::RestoreSession() {
    const QVariantMap session = services_.LoadSession ? services_.LoadSession() : QVariantMap{};
    recent_ = session.value(kRecentProjectsKey).toStringList();
    const QString last = session.value(kLastProjectKey).toString();
    if (!last.isEmpty()) {
        // Said once: a project that cannot be read is not tried at the next start.
        if (!OpenProjectPath(last) && services_.SaveSession)
            services_.SaveSession({{kLastProjectKey, QString()}});
        return;
    }
    const std::string unsaved = session.value(kUnsavedInputsKey).toString().toStdString();
    if (unsaved.empty())
        return;
    auto outcome = kalvera::ReadProject(unsaved);
    auto *kept = std::get_if<kalvera::TProject>(&outcome);
    if (kept == nullptr || kept->Elements.empty())
        return;
    project_.Elements = std::move(kept->Elements);
    verdicts_ = Verdicts(project_);
    LoadKeptParticulars(false);
    ShowElement(0);
}

void TFKalvera::closeEvent(QCloseEvent *event) {
    // Without a project file the inputs are kept in the settings whatever
    // happens, so only a project file's changes are asked about.
    if (!projectPath_.isEmpty() && !MayDiscardChanges()) {
        event->ignore();
        return;
    }
    if (services_.SaveSession) {
        QVariantMap session{{kLastProjectKey, projectPath_}};
        if (projectPath_.isEmpty()) {
            StoreFields();
            kalvera::TProject inputs = project_;
            inputs.Object = inputs.Designer = inputs.Checker = {};
            session.insert(kUnsavedInputsKey, FromUtf8(kalvera::WriteProject(inputs)));
        }
        services_.SaveSession(session);
    }
    event->accept();
}

void TFKalvera::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) // not a window the user brings back from the task bar
        Report->verticalScrollBar()->setValue(0);
}

bool TFKalvera::MayDiscardChanges() {
    if (!modified_)
        return true;
    const TUnsavedAnswer answer = services_.AskUnsavedChanges
                                      ? services_.AskUnsavedChanges(this, ProjectName())
                                      : TUnsavedAnswer::Cancel;
    switch (answer) {
    case TUnsavedAnswer::Save:
        return SaveProjectClick();
    case TUnsavedAnswer::Discard:
        return true;
    case TUnsavedAnswer::Cancel:
        break;
    }
    return false;
}

// The project file -------------------------------------------------------

void TFKalvera::NewProjectClick() {
    StoreFields();
    if (!MayDiscardChanges())
        return;
    // The same people design and check the next house too.
    kalvera::TProject fresh;
    fresh.Designer = project_.Designer;
    fresh.Checker = project_.Checker;
    fresh.Elements.push_back(DefaultElement(kMarkStem + "1", services_.DecimalSymbol()));
    AdoptProject(std::move(fresh), QString());
    if (services_.SaveSession)
        services_.SaveSession({{kLastProjectKey, QString()}});
}

void TFKalvera::OpenProjectClick() {
    const QString folder =
        !projectPath_.isEmpty() ? QFileInfo(projectPath_).absolutePath()
        : !saveFolder_.isEmpty()
            ? saveFolder_
            : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    StoreFields();
    if (!MayDiscardChanges())
        return;
    const QString chosen =
        services_.AskProjectOpenPath ? services_.AskProjectOpenPath(this, folder) : QString();
    if (!chosen.isEmpty())
        OpenProjectPath(chosen);
}

bool TFKalvera::OpenProjectPath(const QString &path) {
    TProjectReading reading = ReadProjectFile(path);
    if (!reading.Project) {
        services_.ShowMessageBox(FailureBox(reading.Error, reading.Detail));
        return false;
    }
    AdoptProject(std::move(*reading.Project), QFileInfo(path).absoluteFilePath());
    RememberProject(projectPath_);
    return true;
}

void TFKalvera::AdoptProject(kalvera::TProject project, const QString &path) {
    const bool empty = project.Elements.empty();
    if (empty)
        project.Elements.push_back(DefaultElement(kMarkStem + "1", services_.DecimalSymbol()));
    project_ = std::move(project);
    verdicts_ = Verdicts(project_);
    projectPath_ = path;
    particularsLoaded_ = true;
    current_ = 0;
    modified_ = empty; // the element it was given is not in the file yet
    ShowElement(0);
    UpdateTitle();
}

bool TFKalvera::SaveProjectClick() {
    if (projectPath_.isEmpty())
        return SaveProjectAsClick();
    StoreFields();
    Particulars(); // the kept particulars, if not read yet
    QString error;
    QString detail;
    if (!SaveProjectFile(project_, projectPath_, error, detail)) {
        services_.ShowMessageBox(FailureBox(error, detail));
        return false;
    }
    modified_ = false;
    UpdateTitle();
    return true;
}

bool TFKalvera::SaveProjectAsClick() {
    StoreFields();
    Particulars();
    const QString folder =
        !projectPath_.isEmpty() ? QFileInfo(projectPath_).absolutePath()
        : !saveFolder_.isEmpty()
            ? saveFolder_
            : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString proposed = QDir(folder).filePath(ProposedProjectName());
    // As for the sheet: after a failure the dialog asks again at the same name.
    for (;;) {
        const QString chosen =
            services_.AskProjectSavePath ? services_.AskProjectSavePath(this, proposed) : QString();
        if (chosen.isEmpty())
            return false;
        const QString path = QFileInfo(WithProjectSuffix(chosen)).absoluteFilePath();
        QString error;
        QString detail;
        if (SaveProjectFile(project_, path, error, detail)) {
            projectPath_ = path;
            modified_ = false;
            UpdateTitle();
            RememberProject(path);
            return true;
        }
        services_.ShowMessageBox(FailureBox(error, detail));
        proposed = path;
    }
}

QString TFKalvera::ProposedProjectName() const {
    if (!projectPath_.isEmpty())
        return QFileInfo(projectPath_).fileName();
    QString name = FileNameOf(project_.Object);
    if (name.isEmpty())
        name = FileNameOf(project_.Elements[current_].Mark);
    if (name.isEmpty())
        name = QStringLiteral("Проект");
    return name + kProjectSuffix;
}

void TFKalvera::RememberProject(const QString &path) {
    QStringList recent = RecentProjects();
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > kRecentProjectCount)
        recent.removeLast();
    recent_ = recent;
    if (services_.SaveSession)
        services_.SaveSession({{kRecentProjectsKey, recent}, {kLastProjectKey, path}});
}

const QStringList &TFKalvera::RecentProjects() {
    if (!recent_)
        recent_ = services_.LoadSession
                      ? services_.LoadSession().value(kRecentProjectsKey).toStringList()
                      : QStringList{};
    return *recent_;
}

void TFKalvera::ShowRecentProjects() {
    MenuRecent->clear();
    const QStringList &recent = RecentProjects();
    MenuRecent->setEnabled(!recent.isEmpty());
    const QFontMetrics metrics(MenuRecent->font());
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        // The whole path, shortened in the middle where it is long.
        const QString shown =
            metrics.elidedText(path, Qt::ElideMiddle, 60 * metrics.averageCharWidth());
        QAction *action = MenuRecent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QString(shown).replace(u'&', QStringLiteral("&&"))));
        action->setToolTip(path);
        connect(action, &QAction::triggered, this, [this, path] {
            StoreFields();
            if (!MayDiscardChanges())
                return;
            if (!OpenProjectPath(path)) {
                // One that cannot be read now leaves the list.
                recent_->removeAll(path);
                if (services_.SaveSession)
                    services_.SaveSession({{kRecentProjectsKey, *recent_}});
            }
        });
    }
}

QString TFKalvera::ProjectName() const {
    return projectPath_.isEmpty() ? kNewProjectName : QFileInfo(projectPath_).fileName();
}

void TFKalvera::UpdateTitle() {
    if (projectPath_.isEmpty() && !modified_) {
        setWindowTitle(kApplicationTitle);
        return;
    }
    setWindowTitle(ProjectName() + (modified_ ? QStringLiteral("*") : QString()) +
                   QStringLiteral(" — ") + kApplicationTitle);
}

void TFKalvera::MarkChanged() {
    if (showing_)
        return;
    modified_ = true;
    UpdateTitle();
}

// The element list -------------------------------------------------------

void TFKalvera::StoreFields() {
    kalvera::TProjectElement &element = CurrentElement();
    const kalvera::TRafterRequest fields = GatherRequest();
    // The symbol alone is no change: the texts stay as they were typed.
    if (fields.Texts == element.Request.Texts && fields.Sort == element.Request.Sort &&
        fields.GivenLoads == element.Request.GivenLoads)
        return;
    element.Request = fields;
    verdicts_[current_] = {};
    MarkChanged();
    ShowList();
}

void TFKalvera::ShowElement(std::size_t index) {
    current_ = index;
    const kalvera::TProjectElement &element = project_.Elements[index];
    symbolOverride_.reset();
    if (element.Request.DecimalSymbol != services_.DecimalSymbol().toStdString())
        symbolOverride_ = element.Request.DecimalSymbol;
    showing_ = true;
    for (std::size_t i = 0; i < fieldEdits_.size(); ++i)
        fieldEdits_[i]->setText(FromUtf8(element.Request.Texts[i]));
    CBSort->setCurrentIndex(CBSort->findText(FromUtf8(element.Request.Sort)));
    CB1->setChecked(element.Request.GivenLoads);
    showing_ = false;
    // The report box and the sheet belong to the element now in the fields.
    Report->clear();
    sheet_.reset();
    ActionSavePdf->setEnabled(false);
    ActionPrint->setEnabled(false);
    ShowWarnings({});
    ShowList();
    const kalvera::TElementVerdict &verdict = verdicts_[index];
    if (verdict.Shade != kalvera::TVerdictShade::Grey && verdict.Detail.empty())
        CalculateFromFields();
}

void TFKalvera::ShowList() {
    if (elementPanel_ == nullptr || verdicts_.size() != project_.Elements.size())
        return;
    std::vector<TElementPanel::TLine> lines;
    for (std::size_t i = 0; i < project_.Elements.size(); ++i)
        lines.push_back({project_.Elements[i].Mark, verdicts_[i]});
    elementPanel_->Show(lines, static_cast<int>(current_));
}

void TFKalvera::ChooseElement(int row) {
    const auto index = static_cast<std::size_t>(row);
    if (index == current_ || index >= project_.Elements.size())
        return;
    StoreFields();
    ShowElement(index);
}

void TFKalvera::AddElementClick() {
    StoreFields();
    const std::size_t at = current_ + 1;
    project_.Elements.insert(project_.Elements.begin() + static_cast<std::ptrdiff_t>(at),
                             DefaultElement(kalvera::NewMark(project_), services_.DecimalSymbol()));
    verdicts_.insert(verdicts_.begin() + static_cast<std::ptrdiff_t>(at),
                     kalvera::TElementVerdict{});
    ShowElement(at);
    MarkChanged();
}

void TFKalvera::DuplicateElementClick() {
    StoreFields();
    kalvera::TProjectElement copy = CurrentElement();
    copy.Mark = kalvera::CopyMark(project_, copy.Mark);
    const kalvera::TElementVerdict verdict = verdicts_[current_];
    const std::size_t at = current_ + 1;
    project_.Elements.insert(project_.Elements.begin() + static_cast<std::ptrdiff_t>(at), copy);
    verdicts_.insert(verdicts_.begin() + static_cast<std::ptrdiff_t>(at), verdict);
    ShowElement(at);
    MarkChanged();
}

void TFKalvera::RenameElementClick() {
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("FRenameElement"));
    dialog.setWindowTitle(QStringLiteral("Марка элемента"));
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(QStringLiteral("Новая марка элемента:"));
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    dialog.setTextValue(FromUtf8(kalvera::WithinTitleBlockLimit(CurrentElement().Mark)));
    if (auto *edit = dialog.findChild<QLineEdit *>()) {
        edit->setMaxLength(static_cast<int>(kalvera::kTitleBlockTextLimit));
        // Room for a mark of some words, and for the whole title.
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 50);
    }
    dialog.setMinimumWidth(TitleBarWidth(dialog));
    if (services_.RunDialog(dialog) != QDialog::Accepted)
        return;
    SetMark(current_, dialog.textValue().toStdString());
}

void TFKalvera::DeleteElementClick() {
    if (project_.Elements.size() < 2)
        return;
    // Its texts are gone with it; nothing brings them back but a saved file.
    if (!services_.ConfirmDeleteElement ||
        !services_.ConfirmDeleteElement(this,
                                        FromUtf8(kalvera::TitleBlockText(CurrentElement().Mark))))
        return;
    project_.Elements.erase(project_.Elements.begin() + static_cast<std::ptrdiff_t>(current_));
    verdicts_.erase(verdicts_.begin() + static_cast<std::ptrdiff_t>(current_));
    ShowElement(std::min(current_, project_.Elements.size() - 1));
    MarkChanged();
}

bool TFKalvera::SetMark(std::size_t index, const std::string &mark) {
    if (mark == project_.Elements[index].Mark)
        return true;
    if (const auto problem =
            kalvera::MarkProblem(project_, index, mark, kalvera::TitleBlockText(mark))) {
        services_.ShowMessageBox(PlainBox(FromUtf8(*problem)));
        return false;
    }
    project_.Elements[index].Mark = mark;
    if (sheet_ && index == current_)
        sheet_->Particulars = kalvera::TitleBlockParticulars(Particulars());
    ShowList();
    MarkChanged();
    return true;
}

kalvera::TRafterRequest TFKalvera::GatherRequest() const {
    kalvera::TRafterRequest request;
    for (std::size_t i = 0; i < fieldEdits_.size(); ++i) {
        request.Texts[i] = fieldEdits_[i]->text().toStdString();
    }
    request.Sort = CBSort->currentText().toStdString();
    request.GivenLoads = CB1->isChecked();
    request.DecimalSymbol = FieldSymbol().toStdString();
    return request;
}

TLabeledEdit *TFKalvera::FieldEdit(kalvera::TInputField field) const {
    return fieldEdits_[static_cast<std::size_t>(field)];
}
