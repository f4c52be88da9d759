#include "ui/USection.h"

#include "report/selection_texts.h"

#include "ui/window_font.h"
#include "ui/window_placement.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidgetItem>

namespace {

// Column widths of the section table, px; the last column takes the rest.
constexpr int kColumnWidths[] = {92, 96, 76, 80};

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString SectionText(const kalvera::TSection &section) {
    return QStringLiteral("%1 × %2").arg(section.B).arg(section.H);
}

QString Summary(const kalvera::TSelection &selection) {
    QString text;
    if (!selection.Passing.empty()) {
        text = QStringLiteral("Обе проверки проходят сечения: %1 из %2. Самое легкое, %3 мм, "
                              "выделено.")
                   .arg(selection.Passing.size())
                   .arg(selection.Tried)
                   .arg(SectionText(selection.Passing.front().Section));
    } else if (selection.Closest) {
        text = QStringLiteral("Ни одно сечение не проходит обе проверки. Ближе всего подходит "
                              "%1 мм.")
                   .arg(SectionText(selection.Closest->Section));
    } else {
        text = QStringLiteral("Ни одно сечение не удалось рассчитать.");
    }
    if (!selection.Failed.empty() && (!selection.Passing.empty() || selection.Closest)) {
        QStringList failed;
        for (const kalvera::TCandidate &candidate : selection.Failed)
            failed << SectionText(candidate.Section);
        text +=
            QStringLiteral(" Не удалось рассчитать: %1.").arg(failed.join(QStringLiteral(", ")));
    }
    return text;
}

} // namespace

TFSection::TFSection(const kalvera::TSelection &selection, const QString &decimalSymbol,
                     QWidget *parent)
    : QDialog(parent) {
    setFont(UiFont()); // before the controls exist, so that every one inherits it
    setupUi(this);
    SetUpFixedWindow(*this, {500, 345}, Qt::Dialog);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);

    for (int column = 0; column < static_cast<int>(std::size(kColumnWidths)); ++column)
        GridSections->setColumnWidth(column, kColumnWidths[column]);
    GridSections->verticalHeader()->setDefaultSectionSize(GridSections->fontMetrics().height() + 6);

    LabelSummary->setText(Summary(selection));
    for (const kalvera::TCandidate &candidate : selection.Passing)
        AddRow(candidate, decimalSymbol);
    if (selection.Passing.empty() && selection.Closest)
        AddRow(*selection.Closest, decimalSymbol);

    if (GridSections->rowCount() > 0) {
        GridSections->setCurrentCell(0, 0);
        GridSections->selectRow(0);
    }
    ButtonApply->setEnabled(GridSections->rowCount() > 0);

    connect(ButtonApply, &QPushButton::clicked, this, [this] { accept(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(GridSections, &QTableWidget::doubleClicked, this, [this] { ButtonApply->click(); });
    GridSections->setFocus();
    CentreOnScreen(*this);
}

void TFSection::AddRow(const kalvera::TCandidate &candidate, const QString &decimalSymbol) {
    const kalvera::TCandidateTexts texts =
        kalvera::DescribeCandidate(candidate, decimalSymbol.toStdString());
    const int row = GridSections->rowCount();
    GridSections->insertRow(row);
    const QString cells[] = {FromUtf8(texts.Section), FromUtf8(texts.Area),
                             FromUtf8(texts.StrengthUse), FromUtf8(texts.DeflectionUse),
                             FromUtf8(texts.Governs)};
    for (int column = 0; column < static_cast<int>(std::size(cells)); ++column) {
        auto *item = new QTableWidgetItem(cells[column]);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        if (column > 0 && column < 4)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridSections->setItem(row, column, item);
    }
    rowSections_.push_back(candidate.Section);
}

std::optional<kalvera::TSection> TFSection::ChosenSection() const {
    const int row = GridSections->currentRow();
    if (row < 0 || row >= static_cast<int>(rowSections_.size()))
        return std::nullopt;
    return rowSections_[static_cast<std::size_t>(row)];
}
