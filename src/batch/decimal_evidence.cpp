#include "batch/decimal_evidence.h"

namespace kalvera::batch {

namespace {

TDecimalEvidence Joined(TDecimalEvidence a, TDecimalEvidence b) {
    if (a == TDecimalEvidence::None)
        return b;
    if (b == TDecimalEvidence::None || a == b)
        return a;
    return TDecimalEvidence::Ambiguous;
}

TDecimalEvidence CellEvidence(const std::string &cell) {
    const bool comma = cell.find(',') != std::string::npos;
    const bool point = cell.find('.') != std::string::npos;
    if (comma && point)
        return TDecimalEvidence::Ambiguous;
    if (comma)
        return TDecimalEvidence::Comma;
    return point ? TDecimalEvidence::Point : TDecimalEvidence::None;
}

} // namespace

TDecimalEvidence DecimalEvidenceOf(std::span<const std::string> row, const TColumnMap &columns) {
    if (row.size() != columns.ColumnCount())
        return TDecimalEvidence::None;
    TDecimalEvidence evidence = TDecimalEvidence::None;
    for (std::size_t column : columns.FieldColumns())
        evidence = Joined(evidence, CellEvidence(row[column]));
    return evidence;
}

} // namespace kalvera::batch
