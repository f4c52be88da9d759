#include "batch/header_names.h"

#include "report/field_captions.h"

#include <array>
#include <utility>

namespace kalvera::batch {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::string FoldedName(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 'A' && byte <= 'Z') {
            folded += static_cast<char>(byte + ('a' - 'A'));
            continue;
        }
        // Cyrillic capitals are two bytes: U+0410..U+042F (А..Я) are D0 90..D0 AF,
        // their small letters D0 B0..D0 BF and D1 80..D1 8F; U+0400..U+040F (Ѐ..Џ,
        // Ё among them) are D0 80..D0 8F, small D1 90..D1 9F.
        if (byte == 0xD0 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x90 && next <= 0x9F) {
                folded += '\xD0';
                folded += static_cast<char>(next + 0x20);
                ++i;
                continue;
            }
            if (next >= 0xA0 && next <= 0xAF) {
                folded += '\xD1';
                folded += static_cast<char>(next - 0x20);
                ++i;
                continue;
            }
            if (next >= 0x80 && next <= 0x8F) {
                folded += '\xD1';
                folded += static_cast<char>(next + 0x10);
                ++i;
                continue;
            }
        }
        folded += static_cast<char>(byte);
    }
    return folded;
}

THeaderColumn HeaderColumn(std::string_view name) {
    if (const auto field = InputFieldByName(name))
        return {THeaderKind::Field, *field};
    // The controls' names exactly as written, as tables have always named them.
    static constexpr std::array<std::pair<std::string_view, THeaderKind>, 6> kExact{{
        {"CBSort", THeaderKind::Grade},
        {"CB1", THeaderKind::Mode},
        {"Object", THeaderKind::Object},
        {"Element", THeaderKind::Element},
        {"Designer", THeaderKind::Designer},
        {"Checker", THeaderKind::Checker},
    }};
    for (const auto &[exact, kind] : kExact)
        if (name == exact)
            return {kind, TInputField::LEA};
    const std::string folded = FoldedName(name);
    if (folded == "id")
        return {THeaderKind::Id, TInputField::LEA};
    for (std::size_t i = 0; i < kInputFieldCount; ++i) {
        const auto field = static_cast<TInputField>(i);
        if (folded == FoldedName(SheetCaption(field)))
            return {THeaderKind::Field, field};
    }
    static const std::array<std::pair<std::string, THeaderKind>, 7> kWords{{
        {FoldedName(kGradeCaption), THeaderKind::Grade},
        {FoldedName(kGivenLoadsCaption), THeaderKind::Mode},
        {FoldedName("Марка"), THeaderKind::Mark},
        {FoldedName("Марка элемента"), THeaderKind::Mark},
        {FoldedName("Объект"), THeaderKind::Object},
        {FoldedName("Разработал"), THeaderKind::Designer},
        {FoldedName("Проверил"), THeaderKind::Checker},
    }};
    for (const auto &[word, kind] : kWords)
        if (folded == word)
            return {kind, TInputField::LEA};
    return {};
}

std::optional<std::size_t> IdColumn(std::span<const std::string> header) {
    std::optional<std::size_t> mark;
    for (std::size_t column = 0; column < header.size(); ++column) {
        const THeaderKind kind = HeaderColumn(header[column]).Kind;
        if (kind == THeaderKind::Id)
            return column;
        if (kind == THeaderKind::Mark && !mark)
            mark = column;
    }
    return mark;
}

TParticularColumns::TParticularColumns(std::span<const std::string> header) {
    std::optional<std::size_t> mark;
    for (std::size_t column = 0; column < header.size(); ++column) {
        switch (HeaderColumn(header[column]).Kind) {
        case THeaderKind::Object:
            Object = column;
            break;
        case THeaderKind::Element:
            Element = column;
            break;
        case THeaderKind::Designer:
            Designer = column;
            break;
        case THeaderKind::Checker:
            Checker = column;
            break;
        case THeaderKind::Mark:
            if (!mark)
                mark = column;
            break;
        default:
            break;
        }
    }
    if (!Element)
        Element = mark;
}

TSheetParticulars TParticularColumns::Of(std::span<const std::string> row,
                                         const TSheetParticulars &table) const {
    TSheetParticulars particulars = table;
    const auto take = [&](const std::optional<std::size_t> &column, std::string &text) {
        if (column && *column < row.size() && !row[*column].empty())
            text = row[*column];
    };
    take(Object, particulars.Object);
    take(Element, particulars.Element);
    take(Designer, particulars.Designer);
    take(Checker, particulars.Checker);
    return particulars;
}

} // namespace kalvera::batch
