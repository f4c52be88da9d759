#include "ui/UMain.h"

#include "report/calculation.h"
#include "ui/UAbout.h"
#include "ui/picture.h"
#include "ui/window_font.h"
#include "ui/window_placement.h"

#include <exception>
#include <variant>

TFKalvera *FKalvera = nullptr;

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TFKalvera::TFKalvera(TShellServices services, QWidget *parent)
    : QMainWindow(parent), services_(std::move(services)) {
    setFont(UiFont()); // before the controls exist, so that every one inherits it
    setupUi(this);
    // The client area keeps its fixed 650 x 415; the window adds the menu bar.
    SetUpFixedWindow(*this, minimumSizeHint());
    setWindowIcon(QIcon(RenderPicture(QStringLiteral(":/kalvera/mainicon.svg"), {32, 32})));
    Image1->setPixmap(RenderPicture(QStringLiteral(":/kalvera/scheme.svg"), {245, 218}));
    reportBox_.emplace(*Report);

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
    connect(ActionExit, &QAction::triggered, this, [this] { close(); });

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
    // Qt cannot carry an exception through its event dispatch, so whatever
    // escapes the calculation ends here, in the failure box.
    try {
        const auto outcome = kalvera::RunCalculation(GatherRequest(), *reportBox_);
        if (const auto *missing = std::get_if<kalvera::TMissingField>(&outcome)) {
            services_.ShowMessageBox(PlainBox(FromUtf8(missing->Message)));
            FieldEdit(missing->Field)->setFocus();
        } else if (const auto *failure = std::get_if<kalvera::TCalcFailure>(&outcome)) {
            services_.ShowMessageBox(FailureBox(FromUtf8(failure->Message)));
        }
    } catch (const std::exception &error) {
        services_.ShowMessageBox(FailureBox(QString::fromUtf8(error.what())));
    }
}

void TFKalvera::Button2Click() {
    if (FAbout) {
        FAbout->exec();
    }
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
