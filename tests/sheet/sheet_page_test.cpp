// The calculation sheet on pages other than A4 portrait, as a printer may
// hand it: the whole sheet is scaled to the page, every word stays on it and
// no block is lost; on A4 it is drawn at full size, no text under 8 pt, on
// the pages the model gives it, even for a request full of warnings or a
// title block of long texts; and the model's estimate of a text's width is
// never short of the face's.
#include "calc/calculation.h"
#include "report/recording_report_box.h"
#include "report/sheet_builder.h"
#include "report/sheet_pages.h"
#include "report/sheet_style.h"
#include "sheet/sheet_painter.h"
#include "support/command_output.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>

namespace {

using namespace kalvera;

TSheet SheetOf(TRafterRequest request,
               TSheetParticulars particulars = {"Жилой дом по ул. Садовой", "СН-1", "Петров",
                                                "Сидоров"}) {
    const TCalculationOutcome outcome = Calculate(request);
    return BuildSheet(request, std::get<TCalculation>(outcome), {2026, 12, 13, 10, 0}, particulars);
}

// Texts of 300 characters in every cell of the title block.
TSheet LongParticulars() {
    std::string text;
    while (text.size() < 560)
        text += "Многоквартирный жилой дом по ул. Центральной ";
    return SheetOf(DefaultRequest(","), {text, text, text, text});
}

TSheet Implausible() {
    TRafterRequest request = DefaultRequest(",");
    request.Text(TInputField::LEB) = "-800";
    request.Text(TInputField::LEUgol) = "100";
    request.Text(TInputField::LEPokr) = "-10";
    request.Text(TInputField::LESnow) = "-120";
    request.Text(TInputField::LEStrStep) = "0";
    return SheetOf(request);
}

struct TPage {
    const char *Name;
    QPageSize::PageSizeId Size;
    QPageLayout::Orientation Orientation;
};

class SheetPage : public testing::TestWithParam<TPage> {};

TEST_P(SheetPage, WholeSheetOnItsPages) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("sheet.pdf"));
    for (const TSheet &sheet : {SheetOf(DefaultRequest(",")), Implausible(), LongParticulars()}) {
        double scale = 0;
        int pages = 0;
        {
            QPdfWriter pdf(path);
            pdf.setResolution(600);
            pdf.setPageLayout(
                QPageLayout(QPageSize(GetParam().Size), GetParam().Orientation, QMarginsF()));
            QPainter painter(&pdf);
            scale = SheetScale(painter, pdf, sheet);
            pages = SheetPages(painter, pdf, sheet);
            PaintSheet(painter, pdf, sheet);
        }
        const bool a4Portrait =
            GetParam().Size == QPageSize::A4 && GetParam().Orientation == QPageLayout::Portrait;
        if (a4Portrait)
            EXPECT_GT(scale, 0.999); // the page is whole device pixels, a fraction under 210 mm
        else
            EXPECT_LT(scale, 1.0);

        // The pages the model broke the sheet into, none added for content
        // that outgrew its page.
        EXPECT_EQ(std::size_t(pages), sheet.SheetNumbers.size());
        const std::string file = "'" + path.toStdString() + "'";
        EXPECT_NE(test_support::CommandOutput("pdfinfo " + file)
                      .find("\nPages:           " + std::to_string(pages) + "\n"),
                  std::string::npos);
        // Every word's box inside the page.
        const std::string boxes = test_support::CommandOutput("pdftotext -bbox " + file + " -");
        const std::regex pageSize(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
        std::smatch page;
        ASSERT_TRUE(std::regex_search(boxes, page, pageSize));
        const double width = std::stod(page[1]);
        const double height = std::stod(page[2]);
        const std::regex word(
            R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">)re");
        int words = 0;
        for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word);
             it != std::sregex_iterator(); ++it, ++words) {
            const std::smatch &m = *it;
            EXPECT_GE(std::stod(m[1]), 0) << m.str();
            EXPECT_GE(std::stod(m[2]), 0) << m.str();
            EXPECT_LE(std::stod(m[3]), width) << m.str();
            EXPECT_LE(std::stod(m[4]), height) << m.str();
            // A word's box is its face's height, 1.1 times its size: no
            // text under 8 pt on an A4 page.
            if (a4Portrait) {
                EXPECT_GE(std::stod(m[4]) - std::stod(m[2]), 8.0) << m.str();
            }
        }
        EXPECT_GT(words, 300);
        // The first and the last of every block.
        const std::string text = test_support::CommandOutput("pdftotext -enc UTF-8 " + file + " -");
        for (const char *piece :
             {"Расчет стропильной ноги", "Исходные данные", "Основы расчета", "Нагрузки на 1 м",
              "Геометрия", "Статический расчет", "Расчетная схема", "Проверка прочности",
              "Проверка прогиба", "Не проверялось", "Результат расчета",
              "Расчетное сопротивление на изгиб fmd", "Лист 1 из ", "Лист 2 из "})
            EXPECT_NE(text.find(piece), std::string::npos) << piece;
        // The title block's texts whole on every page, wrapped, never cut.
        const auto spaced = [](const std::string &all) {
            return std::regex_replace(all, std::regex("\\s+"), " ");
        };
        const std::string flowing = spaced(text);
        for (const std::string *given : {&sheet.Particulars.Object, &sheet.Particulars.Checker}) {
            const std::string whole = spaced(*given);
            std::size_t found = 0;
            for (std::size_t at = flowing.find(whole); at != std::string::npos;
                 at = flowing.find(whole, at + 1))
                ++found;
            EXPECT_GE(found, std::size_t(pages)) << whole;
        }
    }
}

// Every row text of the sheets, and every title block text, is no wider in
// the face than the model's estimate, from which it decides the pages.
TEST(SheetEstimate, NeverShortOfTheFace) {
    QImage device(100, 100, QImage::Format_RGB32);
    device.setDotsPerMeterX(11811); // 300 dots per inch
    device.setDotsPerMeterY(11811);
    const double mm = device.logicalDpiX() / 25.4;
    for (const TSheet &sheet : {SheetOf(DefaultRequest(",")), Implausible(), LongParticulars()}) {
        std::vector<std::pair<std::string, bool>> texts; // text, bold
        for (const TSheetSection &section : sheet.Sections)
            for (const TSheetRow &row : section.Rows) {
                texts.emplace_back(row.Label, row.Kind == TSheetRowKind::Warning);
                texts.emplace_back(row.Label + " = " + row.Value + " " + row.Unit, false);
            }
        for (const TReportLine &line : sheet.Report)
            texts.emplace_back(line.Text, line.Bold);
        texts.emplace_back(sheet.Particulars.Object, false);
        for (const auto &[text, bold] : texts) {
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPointSizeF(kSheetBodyPoints);
            font.setBold(bold);
            const QString shown = QString::fromStdString(text);
            // Word by word, as the estimate wraps them.
            for (const QString &piece : shown.split(u' ')) {
                const double face = QFontMetricsF(font, &device).horizontalAdvance(piece) / mm;
                EXPECT_GE(EstimatedTextWidthMm(piece.toStdString(), kSheetBodyPoints, bold), face)
                    << piece.toStdString();
            }
        }
    }
}

// Over a table of requests (pitches, spans from equal to 1:12, given loads,
// warnings, long title block texts) the painter's pages are the model's:
// the model's estimate never leaves a page fuller than it thought.
TEST(SheetEstimate, ThePainterNeedsNoMorePagesThanTheModelGives) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(600);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&pdf);
    std::string longText;
    while (longText.size() < 900)
        longText += "Многоквартирный жилой дом по ул. Центральной ";
    int sheets = 0;
    for (const char *pitch : {"0", "15", "30", "45", "59", "75", "100"})
        for (const auto &[a, b] : {std::pair{"3000", "2000"},
                                   {"6000", "500"},
                                   {"4200", "1800"},
                                   {"500", "6000"},
                                   {"29000", "31000"}})
            for (const bool given : {false, true})
                for (const bool longParticulars : {false, true}) {
                    TRafterRequest request = DefaultRequest(",");
                    request.Text(TInputField::LEUgol) = pitch;
                    request.Text(TInputField::LEA) = a;
                    request.Text(TInputField::LEB) = b;
                    request.GivenLoads = given;
                    const TCalculationOutcome outcome = Calculate(request);
                    if (!std::holds_alternative<TCalculation>(outcome))
                        continue;
                    const TSheetParticulars particulars =
                        longParticulars ? TSheetParticulars{longText, longText, longText, longText}
                                        : TSheetParticulars{};
                    const TSheet sheet =
                        BuildSheet(request, std::get<TCalculation>(outcome), {}, particulars);
                    EXPECT_EQ(std::size_t(SheetPages(painter, pdf, sheet)),
                              sheet.SheetNumbers.size())
                        << pitch << " " << a << "/" << b << (given ? " given" : "")
                        << (longParticulars ? " long" : "");
                    ++sheets;
                }
    EXPECT_GT(sheets, 100);
}

// A section longer than a page, which the model cannot break, goes on to
// further pages, each with its title block and a number of the pages it
// takes, every row drawn once and none under the title block.
TEST(SheetOverflow, ContinuesOnFurtherPagesRenumbered) {
    TSheet sheet = SheetOf(DefaultRequest(","));
    TSheetSection notes{"Примечания", 1, {}, false};
    for (int i = 1; i <= 150; ++i)
        notes.Rows.push_back(
            {TSheetRowKind::Note, "Примечание номер " + std::to_string(i) + ".", {}, {}});
    sheet.Sections.push_back(notes);
    BreakIntoPages(sheet);
    NumberPages(sheet, 1, PageCount(sheet));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("sheet.pdf"));
    int pages = 0;
    {
        QPdfWriter pdf(path);
        pdf.setResolution(600);
        pdf.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&pdf);
        pages = SheetPages(painter, pdf, sheet);
        PaintSheet(painter, pdf, sheet);
    }
    ASSERT_GT(std::size_t(pages), sheet.SheetNumbers.size());
    const std::string file = "'" + path.toStdString() + "'";
    EXPECT_NE(test_support::CommandOutput("pdfinfo " + file)
                  .find("\nPages:           " + std::to_string(pages) + "\n"),
              std::string::npos);
    const std::string text = test_support::CommandOutput("pdftotext -enc UTF-8 " + file + " -");
    for (int page = 1; page <= pages; ++page)
        EXPECT_NE(text.find(SheetNumberText(page, pages)), std::string::npos) << page;
    for (int i = 1; i <= 150; ++i)
        EXPECT_NE(text.find("Примечание номер " + std::to_string(i) + "."), std::string::npos) << i;
    // No row of content reaches down to the title block's top ("Объект").
    const std::string boxes = test_support::CommandOutput("pdftotext -bbox " + file + " -");
    const std::regex word(
        R"re(<word xMin="[-0-9.]+" yMin="([-0-9.]+)" xMax="[-0-9.]+" yMax="([-0-9.]+)">([^<]*)</word>)re");
    double blockTop = 1e9;
    double lowestNote = 0;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word);
         it != std::sregex_iterator(); ++it) {
        if ((*it)[3] == "Объект")
            blockTop = std::min(blockTop, std::stod((*it)[1]));
        if ((*it)[3] == "Примечание")
            lowestNote = std::max(lowestNote, std::stod((*it)[2]));
    }
    EXPECT_LT(lowestNote, blockTop);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, SheetPage,
    testing::Values(TPage{"A4Portrait", QPageSize::A4, QPageLayout::Portrait},
                    TPage{"A4Landscape", QPageSize::A4, QPageLayout::Landscape},
                    TPage{"LetterPortrait", QPageSize::Letter, QPageLayout::Portrait},
                    TPage{"LetterLandscape", QPageSize::Letter, QPageLayout::Landscape},
                    TPage{"A5Portrait", QPageSize::A5, QPageLayout::Portrait},
                    TPage{"A5Landscape", QPageSize::A5, QPageLayout::Landscape}),
    [](const testing::TestParamInfo<TPage> &row) { return std::string(row.param.Name); });

} // namespace

int main(int argc, char **argv) {
    // Listing the tests at build time runs this program without a screen too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
