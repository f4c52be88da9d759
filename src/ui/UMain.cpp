#include "ui/UMain.h"

#include "calc/calculation.h"
#include "calc/section_selection.h"
#include "report/calculation_warnings.h"
#include "report/sheet_builder.h"
#include "report/title_block_text.h"
#include "ui/UAbout.h"
#include "ui/USection.h"
#include "ui/USheetInfo.h"
#include "ui/picture.h"
#include "ui/sheet_output.h"
#include "ui/window_font.h"
#include "ui/window_placement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDir>
#include <QFileInfo>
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
    connect(ActionSheetInfo, &QAction::triggered, this, [this] { SheetInfoClick(); });

    CB1->setFocus();
    CentreOnScreen(*this);
    FormCreate();
}

void TFKalvera::FormCreate() {
    LEYf->setText(QString::number(1.6, 'g', 15).replace(u'.', services_.DecimalSymbol()));
}

void TFKalvera::LEYfKeyPress(QChar &Key) {
    if ((Key >= u'0' && Key <= u'9') || Key == u'\b') {
        return;
    }
    if (Key == u',' || Key == u'.') {
        Key = services_.DecimalSymbol().at(0);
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
        const kalvera::TRafterRequest request = GatherRequest();
        const QDateTime now = services_.Now();
        const kalvera::TCalculationOutcome outcome = kalvera::Calculate(request);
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
        const auto outcome = kalvera::SelectSection(request, kalvera::StandardSections(),
                                                    TFSection::RememberedOptions());
        if (const auto *missing = std::get_if<kalvera::TMissingField>(&outcome)) {
            services_.ShowMessageBox(PlainBox(FromUtf8(missing->Message)));
            FieldEdit(missing->Field)->setFocus();
            return;
        }
        if (const auto *failure = std::get_if<kalvera::TCalcFailure>(&outcome)) {
            services_.ShowMessageBox(FailureBox(FromUtf8(failure->Message)));
            return;
        }
        TFSection dialog(request, std::get<kalvera::TSelection>(outcome), services_.DecimalSymbol(),
                         this);
        if (services_.RunDialog(dialog) != QDialog::Accepted)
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

void TFKalvera::SaveSheetClick() {
    // The sheet always describes the fields as they are now.
    if (!CalculateFromFields())
        return;
    if (saveFolder_.isEmpty())
        saveFolder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString proposed = QDir(saveFolder_).filePath(kProposedSheetName);
    // After a failure the dialog opens again where the user was, with the
    // name they gave, until the sheet is saved or the dialog cancelled.
    for (;;) {
        const QString chosen = services_.AskSavePath(this, proposed);
        if (chosen.isEmpty())
            return;
        const QString path = WithPdfSuffix(chosen);
        saveFolder_ = QFileInfo(path).absolutePath();
        QString error;
        QString detail;
        if (SaveSheetPdf(*sheet_, path, error, detail))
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
    particulars_ = dialog.Particulars();
    services_.SaveParticulars(*particulars_);
    if (sheet_)
        sheet_->Particulars = kalvera::TitleBlockParticulars(*particulars_);
}

const kalvera::TSheetParticulars &TFKalvera::Particulars() {
    if (!particulars_)
        particulars_ =
            services_.LoadParticulars ? services_.LoadParticulars() : kalvera::TSheetParticulars{};
    return *particulars_;
}

kalvera::TRafterRequest TFKalvera::GatherRequest() const {
    kalvera::TRafterRequest request;
    for (std::size_t i = 0; i < fieldEdits_.size(); ++i) {
        request.Texts[i] = fieldEdits_[i]->text().toStdString();
    }
    request.Sort = CBSort->currentText().toStdString();
    request.GivenLoads = CB1->isChecked();
    request.DecimalSymbol = services_.DecimalSymbol().toStdString();
    return request;
}

TLabeledEdit *TFKalvera::FieldEdit(kalvera::TInputField field) const {
    return fieldEdits_[static_cast<std::size_t>(field)];
}
