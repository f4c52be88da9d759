#include "ui/USection.h"

#include "report/selection_texts.h"

#include "ui/message_box.h"
#include "ui/settings_store.h"
#include "ui/window_font.h"
#include "ui/window_placement.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableWidgetItem>

#include <algorithm>
#include <charconv>

namespace {

const QString kSizeKey = QStringLiteral("SectionDialog/Size");
const QString kSmallestWidthKey = QStringLiteral("SectionDialog/SmallestWidth");

// The standard sections' own smallest width, mm: the thickness field's least
// value, where the selection leaves no standard section out.
constexpr int kSmallestStandardWidth = 40;

enum TColumn {
    kColumnSection,
    kColumnArea,
    kColumnStrength,
    kColumnDeflection,
    kColumnGoverns,
    kColumnNote,
    kColumnCount
};

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString SectionInMillimetres(const kalvera::TSection &section) {
    return FromUtf8(kalvera::SectionText(section)) + QStringLiteral(" мм");
}

// The section typed in the main window, when both fields hold whole millimetres.
std::optional<kalvera::TSection> TypedSection(const kalvera::TRafterRequest &request) {
    auto whole = [&](kalvera::TInputField field) -> std::optional<std::int32_t> {
        const std::string &text = request.Text(field);
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value <= 0)
            return std::nullopt;
        return value;
    };
    const auto b = whole(kalvera::TInputField::LEStrB);
    const auto h = whole(kalvera::TInputField::LEStrH);
    if (!b || !h)
        return std::nullopt;
    return kalvera::TSection{*b, *h};
}

bool AskWithABox(const QString &question, QWidget *owner) {
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(PlainBox(question), owner);
    box->setIcon(QMessageBox::Warning);
    box->setStandardButtons(QMessageBox::NoButton);
    QPushButton *apply = box->addButton(QStringLiteral("&Применить"), QMessageBox::AcceptRole);
    QPushButton *cancel = box->addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    box->exec();
    return box->clickedButton() == apply;
}

} // namespace

QSize TFSection::RememberedSizeOnScreen(QSize remembered, const QWidget *owner) const {
    // The room of the owner's screen, less a frame as thick as the owner's;
    // a setting edited by hand, or left by a larger screen, is no larger.
    const QScreen *place = owner ? owner->screen() : screen();
    QSize room = place ? place->availableGeometry().size() : remembered;
    if (owner)
        room -= owner->window()->frameGeometry().size() - owner->window()->size();
    return remembered.boundedTo(room).expandedTo(minimumSizeHint());
}

TFSection::TFSection(const kalvera::TRafterRequest &request, const kalvera::TSelection &selection,
                     const QString &decimalSymbol, QWidget *parent,
                     std::optional<int> smallestWidth)
    : QDialog(parent), request_(request), decimalSymbol_(decimalSymbol),
      current_(TypedSection(request)),
      confirm_([this](const QString &question) { return AskWithABox(question, this); }) {
    setFont(UiFont()); // before the controls exist, so that every one inherits it
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    const QSize remembered = WindowSettings().Value(kSizeKey).toSize();
    if (remembered.isValid())
        resize(RememberedSizeOnScreen(remembered, parent));

    GridSections->verticalHeader()->setDefaultSectionSize(GridSections->fontMetrics().height() + 6);
    LabelSlender->setText(FromUtf8(kalvera::kSlenderExplanation));
    SpinMinStrB->setValue(smallestWidth.value_or(RememberedOptions().SmallestWidth));
    ShowSelection(selection);

    connect(SpinMinStrB, &QSpinBox::valueChanged, this, [this](int value) { Reselect(value); });
    connect(ButtonApply, &QPushButton::clicked, this, [this] { ApplyClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(GridSections, &QTableWidget::doubleClicked, this, [this] { ButtonApply->click(); });
    // A section whose calculation stopped has nothing to apply.
    connect(GridSections, &QTableWidget::currentCellChanged, this, [this](int row) {
        ButtonApply->setEnabled(row >= 0 && row < static_cast<int>(rows_.size()) &&
                                rows_[static_cast<std::size_t>(row)].Ran);
    });
    GridSections->setFocus();
}

int TFSection::SmallestWidth() const {
    return SpinMinStrB->value();
}

kalvera::TSelectionOptions TFSection::RememberedOptions() {
    const int width = WindowSettings().Value(kSmallestWidthKey, kSmallestStandardWidth).toInt();
    return kalvera::TSelectionOptions{std::max(width, kSmallestStandardWidth)};
}

void TFSection::ShowSelection(const kalvera::TSelection &selection) {
    GridSections->setRowCount(0);
    rows_.clear();
    for (const auto *list : {&selection.Passing, &selection.Rejected, &selection.Failed})
        for (const kalvera::TCandidate &candidate : *list)
            AddRow(candidate);
    GridSections->resizeColumnsToContents();

    const QString summary = FromUtf8(kalvera::SelectionSummary(selection, SpinMinStrB->value()));
    LabelSummary->setText(summary);
    LabelSummary->setAccessibleName(summary);
    LabelSlender->setVisible(std::any_of(rows_.begin(), rows_.end(), [](const TRow &row) {
        return !kalvera::SlenderMark(row.Section).empty();
    }));

    // The proposal, or when none passes the closest, is the row selected.
    int chosen = -1;
    if (!selection.Passing.empty()) {
        chosen = 0;
    } else if (selection.Closest) {
        const auto closest = std::find_if(rows_.begin(), rows_.end(), [&](const TRow &row) {
            return row.Section == selection.Closest->Section;
        });
        chosen = static_cast<int>(closest - rows_.begin());
    }
    if (chosen >= 0) {
        GridSections->setCurrentCell(chosen, 0);
        GridSections->selectRow(chosen);
        GridSections->scrollToItem(GridSections->item(chosen, 0));
    }
    ButtonApply->setEnabled(chosen >= 0);
}

void TFSection::ShowFailure(const QString &message) {
    GridSections->setRowCount(0);
    rows_.clear();
    LabelSummary->setText(message);
    LabelSummary->setAccessibleName(message);
    LabelSlender->setVisible(false);
    ButtonApply->setEnabled(false);
}

void TFSection::Reselect(int smallestWidth) {
    WindowSettings().SetValue(kSmallestWidthKey, smallestWidth);
    const kalvera::TSelectionOutcome outcome = kalvera::SelectSection(
        request_, kalvera::StandardSections(), kalvera::TSelectionOptions{smallestWidth});
    // The request passed its checks when the window opened; only a fault that
    // every remaining section meets alike can stop the selection now.
    if (const auto *selection = std::get_if<kalvera::TSelection>(&outcome))
        ShowSelection(*selection);
    else if (const auto *failure = std::get_if<kalvera::TCalcFailure>(&outcome))
        ShowFailure(FromUtf8(failure->Message));
    else
        ShowFailure(FromUtf8(std::get<kalvera::TMissingField>(outcome).Message));
}

void TFSection::AddRow(const kalvera::TCandidate &candidate) {
    const std::string symbol = decimalSymbol_.toStdString();
    TRow row{candidate.Section, candidate.Passes(), candidate.Ran(),
             FromUtf8(kalvera::CandidateVerdict(candidate))};
    QString cells[kColumnCount];
    cells[kColumnSection] = FromUtf8(kalvera::SectionText(candidate.Section));
    cells[kColumnArea] = FromUtf8(kalvera::AreaText(candidate.Section, symbol));
    if (candidate.Ran()) {
        const kalvera::TCandidateTexts texts = kalvera::DescribeCandidate(candidate, symbol);
        cells[kColumnStrength] = FromUtf8(texts.StrengthUse);
        cells[kColumnDeflection] = FromUtf8(texts.DeflectionUse);
        cells[kColumnGoverns] = FromUtf8(texts.Governs);
    }
    const bool current = current_ && *current_ == candidate.Section;
    cells[kColumnNote] = FromUtf8(kalvera::CandidateNote(candidate, current));

    const int index = GridSections->rowCount();
    GridSections->insertRow(index);
    QFont font = GridSections->font();
    font.setBold(current);
    const QBrush grey = palette().brush(QPalette::Disabled, QPalette::Text);
    for (int column = 0; column < kColumnCount; ++column) {
        auto *item = new QTableWidgetItem(cells[column]);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        if (column >= kColumnArea && column <= kColumnDeflection)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (!row.Passes)
            item->setForeground(grey);
        item->setFont(font);
        GridSections->setItem(index, column, item);
    }
    rows_.push_back(std::move(row));
}

void TFSection::ApplyClick() {
    const int index = GridSections->currentRow();
    if (index < 0 || index >= static_cast<int>(rows_.size()))
        return;
    const TRow &row = rows_[static_cast<std::size_t>(index)];
    if (!row.Ran)
        return;
    if (!row.Passes && !confirm_(QStringLiteral("Сечение %1 %2. Применить его?")
                                     .arg(SectionInMillimetres(row.Section), row.Verdict)))
        return;
    accept();
}

std::optional<kalvera::TSection> TFSection::ChosenSection() const {
    const int row = GridSections->currentRow();
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return std::nullopt;
    return rows_[static_cast<std::size_t>(row)].Section;
}

void TFSection::done(int result) {
    WindowSettings().SetValue(kSizeKey, size());
    QDialog::done(result);
}

void TFSection::showEvent(QShowEvent *event) {
    // Centred on the main window wherever it has been moved, frame to frame.
    if (const QWidget *owner = parentWidget(); owner && !event->spontaneous())
        CentreOnOwner(*this, *owner);
    QDialog::showEvent(event);
}
