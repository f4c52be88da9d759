// The calculation sheet on pages other than A4 portrait, as a printer may
// hand it: the whole sheet is scaled to the page, every word stays on it and
// no block is lost; and on A4 it is still one page at full size, even for a
// request full of warnings.
#include "calc/calculation.h"
#include "report/recording_report_box.h"
#include "report/sheet_builder.h"
#include "sheet/sheet_painter.h"
#include "support/command_output.h"

#include <QGuiApplication>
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

TSheet SheetOf(TRafterRequest request) {
    const TCalculationOutcome outcome = Calculate(request);
    return BuildSheet(request, std::get<TCalculation>(outcome), {2026, 12, 13, 10, 0},
                      {"Жилой дом по ул. Садовой", "СН-1", "Петров", "Сидоров"});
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

TEST_P(SheetPage, WholeSheetOnOnePage) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("sheet.pdf"));
    for (const TSheet &sheet : {SheetOf(DefaultRequest(",")), Implausible()}) {
        double scale = 0;
        {
            QPdfWriter pdf(path);
            pdf.setResolution(600);
            pdf.setPageLayout(
                QPageLayout(QPageSize(GetParam().Size), GetParam().Orientation, QMarginsF()));
            QPainter painter(&pdf);
            scale = SheetScale(painter, pdf, sheet);
            PaintSheet(painter, pdf, sheet);
        }
        const bool a4Portrait =
            GetParam().Size == QPageSize::A4 && GetParam().Orientation == QPageLayout::Portrait;
        if (a4Portrait)
            EXPECT_GT(scale, 0.999); // the page is whole device pixels, a fraction under 210 mm
        else
            EXPECT_LT(scale, 1.0);

        const std::string file = "'" + path.toStdString() + "'";
        EXPECT_NE(test_support::CommandOutput("pdfinfo " + file).find("\nPages:           1\n"),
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
        }
        EXPECT_GT(words, 300);
        // The first and the last of every block.
        const std::string text = test_support::CommandOutput("pdftotext -enc UTF-8 " + file + " -");
        for (const char *piece :
             {"Расчет стропильной ноги", "Исходные данные", "Основы расчета", "Нагрузки на 1 м",
              "Геометрия", "Статический расчет", "Расчетная схема", "Проверка прочности",
              "Проверка прогиба", "Не проверялось", "Результат расчета",
              "Расчетное сопротивление на изгиб fmd", "Жилой дом по ул. Садовой", "Сидоров",
              "Лист 1 из 1"})
            EXPECT_NE(text.find(piece), std::string::npos) << piece;
    }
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
