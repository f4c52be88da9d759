// The calculation sheet through the real PDF library, as the window and
// kalvera-batch load it, read back with poppler's tools.
#include "calc/calculation.h"
#include "report/recording_report_box.h"
#include "report/sheet_builder.h"
#include "sheet/sheet_loader.h"
#include "support/command_output.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace kalvera;

// Appended piece by piece: g++ 12 at -O3 takes the operator+ of a literal
// and a string for overlapping copies (a false -Wrestrict).
std::string Quoted(const fs::path &path) {
    std::string quoted = "'";
    quoted.append(path.string()).append("'");
    return quoted;
}

TSheet WorkedSheet(bool givenLoads, const char *symbol) {
    TRafterRequest request = DefaultRequest(symbol);
    request.GivenLoads = givenLoads;
    const TCalculationOutcome outcome = Calculate(request);
    return BuildSheet(request, std::get<TCalculation>(outcome), {2026, 12, 1, 14, 30});
}

class SheetPdf : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        write_ =
            LoadSheetEntry<TWriteSheetPdf>(KALVERA_SHEET_LIBRARY, "KalveraWriteSheetPdf", error);
        ASSERT_NE(write_, nullptr) << error;
        auto *begin =
            LoadSheetEntry<TBeginDrawing>(KALVERA_SHEET_LIBRARY, "KalveraBeginDrawing", error);
        ASSERT_NE(begin, nullptr) << error;
        drawing_ = begin("sheet_pdf_test");
    }
    static void TearDownTestSuite() {
        std::string error;
        if (auto *end =
                LoadSheetEntry<TEndDrawing>(KALVERA_SHEET_LIBRARY, "KalveraEndDrawing", error))
            end(drawing_);
    }

    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("kalvera-sheet-" + std::to_string(getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    bool Write(const TSheet &sheet, const fs::path &path, TSheetSaveFailure &failure) {
        return write_(sheet, path.c_str(), failure);
    }

    // The folder's entries besides `except`: temporary files left behind.
    std::vector<std::string> Others(const fs::path &except) const {
        std::vector<std::string> others;
        for (const auto &entry : fs::directory_iterator(folder_))
            if (entry.path() != except)
                others.push_back(entry.path().filename().string());
        return others;
    }

    static inline TWriteSheetPdf *write_ = nullptr;
    static inline void *drawing_ = nullptr;
    fs::path folder_;
};

struct TPdfCase {
    bool GivenLoads;
    const char *Symbol;
    std::vector<std::string> Texts; // pieces the extracted text must hold
};

TEST_F(SheetPdf, TwoPagesWithEmbeddedFontsAndSearchableText) {
    const std::vector<std::string> shared{
        "Расчет стропильной ноги по двухпролетной неразрезной схеме",
        "Кальвера 1.0.1",
        "01.12.2026 14:30",
        "Пролет А, мм",
        "3000",
        "Угол наклона, град",
        "Сорт древесины",
        "cos α = cos 30° = 0#86603",
        "Расчетные параметры.",
        "Момент инерции сечения I = 1406#3 см4.",
        "Расчетное сопротивление на изгиб fmd = 10#4 МПа.",
        "Предельный прогиб fu = L / 200 = 346#41 / 200 = 1#73 см",
        "СНБ 5.05.01-2000",
        "Не проверялось",
        "Объект",
        "Проверил",
        "Лист 1 из 2",
        "Лист 2 из 2",
    };
    const TPdfCase cases[] = {
        {false,
         ",",
         {"Снеговая, кг/м2", "Коэф. надежности для снега γf,s", "Снеговая S",
          "M = qр⊥·(LA³ + LB³) / (8·(LA + LB)) = 207#13·(3#4641³ + 2#3094³) / (8·(3#4641 + "
          "2#3094)) = 241#65 кг·м",
          "f = 5·qн⊥·0#01·L⁴ / (384·E·I) = 5·135#70·0#01·346#41⁴ / (384·80000·1406#3) = 2#26 см",
          "RA⊥ = 289#0 кг", "MB = 241#7", "Прочность не обеспечена.",
          "По прогибам сечение не проходит.",
          "Максимальный момент 241#7 кг*м. Несущая способность 195#0 кг*м.",
          "Максимальный прогиб 2#3 см. Допустимый прогиб 1#7 см."}},
        {true,
         ".",
         {"q(расч), кг/м", "q(норм), кг/м",
          "M = qр⊥·(LA³ + LB³) / (8·(LA + LB)) = 150#00·(3#4641³ + 2#3094³) / (8·(3#4641 + "
          "2#3094)) = 175#00 кг·м",
          "Прочность обеспечена.", "По прогибам сечение проходит.",
          "Максимальный момент 175#0 кг*м. Несущая способность 195#0 кг*м. Запас 11#43%."}},
    };
    for (const TPdfCase &c : cases) {
        SCOPED_TRACE(c.Symbol);
        const fs::path pdf = folder_ / "sheet.pdf";
        TSheetSaveFailure failure;
        ASSERT_TRUE(Write(WorkedSheet(c.GivenLoads, c.Symbol), pdf, failure))
            << failure.Error.message();
        EXPECT_TRUE(Others(pdf).empty());

        EXPECT_NE(
            test_support::CommandOutput("pdfinfo " + Quoted(pdf)).find("\nPages:           2\n"),
            std::string::npos);

        std::istringstream fonts(test_support::CommandOutput("pdffonts " + Quoted(pdf)));
        std::string line;
        int fontCount = 0;
        for (int row = 0; std::getline(fonts, line); ++row) {
            if (row < 2)
                continue; // the heading and its rule
            ++fontCount;
            // Columns: name type encoding emb sub uni object ID
            std::istringstream cells(line);
            std::vector<std::string> words{std::istream_iterator<std::string>(cells), {}};
            ASSERT_GE(words.size(), 7u) << line;
            EXPECT_EQ(words[words.size() - 5], "yes") << line;
        }
        EXPECT_GT(fontCount, 0);

        // pdftotext keeps each drawn line on one line of its output.
        std::string text =
            test_support::CommandOutput("pdftotext -enc UTF-8 " + Quoted(pdf) + " -");
        std::vector<std::string> wanted = shared;
        wanted.insert(wanted.end(), c.Texts.begin(), c.Texts.end());
        for (std::string piece : wanted) {
            for (char &ch : piece)
                if (ch == '#')
                    ch = c.Symbol[0];
            EXPECT_NE(text.find(piece), std::string::npos) << piece;
        }
    }
}

TEST_F(SheetPdf, ArchivableAsPdfA1bWithTitleAuthorAndSubject) {
    TRafterRequest request = DefaultRequest(",");
    const TCalculationOutcome outcome = Calculate(request);
    const TSheet sheet = BuildSheet(request, std::get<TCalculation>(outcome), {2026, 12, 1, 14, 30},
                                    {"Дом <А&Б>", "СН-1", "Петров", ""});
    const fs::path pdf = folder_ / "sheet.pdf";
    TSheetSaveFailure failure;
    ASSERT_TRUE(Write(sheet, pdf, failure)) << failure.Error.message();

    // qpdf's structural check: installed by scripts/install-deps.sh.
    const std::string check =
        test_support::CommandOutput("qpdf --check " + Quoted(pdf) + " 2>&1; echo exit=$?");
    EXPECT_NE(check.find("No syntax or stream encoding errors found"), std::string::npos) << check;
    EXPECT_NE(check.find("exit=0"), std::string::npos) << check;

    const std::string info = test_support::CommandOutput("pdfinfo " + Quoted(pdf));
    // The information dictionary names the element, the author and the
    // subject, and the metadata says the same.
    const std::string title = "Расчет стропильной ноги по двухпролетной неразрезной схеме — СН-1";
    const std::string subject = "Дом <А&Б>, СН-1, проверка прочности и прогиба по СНБ 5.05.01-2000";
    for (const std::string &line :
         {"Title:           " + title, "Author:          " + std::string("Петров"),
          "Subject:         " + subject, "Creator:         " + std::string("Кальвера 1.0.1")})
        EXPECT_NE(info.find(line + "\n"), std::string::npos) << line << "\n" << info;
    const std::string meta = test_support::CommandOutput("pdfinfo -meta " + Quoted(pdf));
    for (const char *piece :
         {"pdfaid:part=\"1\"", "pdfaid:conformance=\"B\"",
          "<dc:creator><rdf:Seq><rdf:li>Петров</rdf:li></rdf:Seq></dc:creator>",
          "Дом &lt;А&amp;Б&gt;, СН-1, проверка прочности и прогиба по СНБ 5.05.01-2000",
          "xmp:CreatorTool=\"Кальвера 1.0.1\"",
          "<rdf:li xml:lang=\"x-default\">Расчет стропильной ноги по двухпролетной неразрезной "
          "схеме "
          "— СН-1</rdf:li>"})
        EXPECT_NE(meta.find(piece), std::string::npos) << piece << "\n" << meta;
    // The information dictionary's date and the metadata's are one.
    const std::string raw = test_support::CommandOutput("pdfinfo -rawdates " + Quoted(pdf));
    const std::smatch date = [&] {
        std::smatch m;
        std::regex_search(
            raw, m, std::regex(R"(CreationDate:\s+D:(\d{4})(\d\d)(\d\d)(\d\d)(\d\d)(\d\d)Z)"));
        return m;
    }();
    ASSERT_EQ(date.size(), 7u) << raw;
    const std::string xmpDate = date[1].str() + "-" + date[2].str() + "-" + date[3].str() + "T" +
                                date[4].str() + ":" + date[5].str() + ":" + date[6].str() + "Z";
    EXPECT_NE(meta.find("xmp:CreateDate=\"" + xmpDate + "\""), std::string::npos) << meta;

    // Without a designer there is no author to name, in either place.
    const TSheet anonymous =
        BuildSheet(request, std::get<TCalculation>(outcome), {2026, 12, 1, 14, 30}, {});
    ASSERT_TRUE(Write(anonymous, pdf, failure)) << failure.Error.message();
    EXPECT_EQ(test_support::CommandOutput("pdfinfo " + Quoted(pdf)).find("Author:"),
              std::string::npos);
    EXPECT_EQ(test_support::CommandOutput("pdfinfo -meta " + Quoted(pdf)).find("dc:creator"),
              std::string::npos);
}

// Texts a hostile or careless hand gave the title block: every C0 control,
// NUL included, DEL, C1, a noncharacter, unbalanced direction overrides. The
// metadata packet stays well-formed XML (xmllint, installed by
// scripts/install-deps.sh), and no override reaches past its own text.
TEST_F(SheetPdf, HostileTitleBlockTextsKeepTheMetadataWellFormed) {
    std::string controls;
    for (char c = 0; c < 0x20; ++c)
        controls += c;
    const TSheetParticulars hostile{"Дом" + controls + "\x7f\u0085\u009b1", "\u202eСН-1",
                                    "Петров\uFFFE\u202d", "\u2069Иванов"};
    TRafterRequest request = DefaultRequest(",");
    const TCalculationOutcome outcome = Calculate(request);
    const TSheet sheet =
        BuildSheet(request, std::get<TCalculation>(outcome), {2026, 12, 1, 14, 30}, hostile);
    const fs::path pdf = folder_ / "sheet.pdf";
    TSheetSaveFailure failure;
    ASSERT_TRUE(Write(sheet, pdf, failure)) << failure.Error.message();

    const std::string check = test_support::CommandOutput(
        "pdfinfo -meta " + Quoted(pdf) + " | xmllint --noout - 2>&1; echo exit=$?");
    EXPECT_EQ(check, "exit=0\n");
    const std::string meta = test_support::CommandOutput("pdfinfo -meta " + Quoted(pdf));
    // Each override closed inside its own isolate, so the subject's join of
    // the object and the element reads in order.
    for (const char *piece : {"<rdf:li>\u2068Петров\u202d\u202c\u2069</rdf:li>",
                              "Дом      1, \u2068\u202eСН-1\u202c\u2069, проверка"})
        EXPECT_NE(meta.find(piece), std::string::npos) << piece << "\n" << meta;
    const std::string text =
        test_support::CommandOutput("pdftotext -enc UTF-8 " + Quoted(pdf) + " -");
    EXPECT_NE(text.find("Иванов"), std::string::npos);
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
}

TEST_F(SheetPdf, ReplacesARegularFileWholly) {
    const fs::path pdf = folder_ / "Расчет стропильной ноги.pdf";
    std::ofstream(pdf) << "an older file";
    TSheetSaveFailure failure;
    ASSERT_TRUE(Write(WorkedSheet(false, ","), pdf, failure)) << failure.Error.message();
    std::ifstream written(pdf, std::ios::binary);
    std::string head(5, '\0');
    written.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    EXPECT_TRUE(Others(pdf).empty());
}

TEST_F(SheetPdf, SaysWhyItRefused) {
    using TKind = TSheetSaveFailure::TKind;
    fs::create_directory(folder_ / "a folder.pdf");
    ASSERT_EQ(mkfifo((folder_ / "pipe.pdf").c_str(), 0600), 0);
    std::ofstream(folder_ / "file") << "not a folder";
    struct TCase {
        const char *What;
        fs::path Target;
        TKind Kind;
        std::errc Error; // for TKind::System
    };
    const TCase cases[] = {
        {"a folder", folder_ / "a folder.pdf", TKind::NotAFile, {}},
        {"a pipe", folder_ / "pipe.pdf", TKind::NotAFile, {}},
        {"a missing folder", folder_ / "missing" / "sheet.pdf", TKind::System,
         std::errc::no_such_file_or_directory},
        {"a file for a folder", folder_ / "file" / "sheet.pdf", TKind::System,
         std::errc::not_a_directory},
        {"a name too long", folder_ / (std::string(300, 'x') + ".pdf"), TKind::System,
         std::errc::filename_too_long},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        TSheetSaveFailure failure;
        ASSERT_FALSE(Write(WorkedSheet(false, ","), c.Target, failure));
        EXPECT_EQ(failure.Kind, c.Kind);
        if (c.Kind == TKind::System) {
            EXPECT_EQ(failure.Error, c.Error) << failure.Error.message();
        }
    }
    EXPECT_TRUE(fs::is_directory(folder_ / "a folder.pdf"));
    EXPECT_TRUE(fs::is_fifo(folder_ / "pipe.pdf"));
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
    // The folder, the pipe and the file: nothing half-written left behind.
    EXPECT_EQ(Others(folder_).size(), 3u);
}

TEST_F(SheetPdf, ReplacesTheFileALinkLeadsTo) {
    const fs::path target = folder_ / "sheet.pdf";
    std::ofstream(target) << "an older file";
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    const fs::path link = folder_ / "link.pdf";
    fs::create_symlink("sheet.pdf", link);
    TSheetSaveFailure failure;
    ASSERT_TRUE(Write(WorkedSheet(false, ","), link, failure)) << failure.Error.message();
    EXPECT_TRUE(fs::is_symlink(link));
    std::ifstream written(target, std::ios::binary);
    std::string head(5, '\0');
    written.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Others(folder_).size(), 2u);
}

// Saving over another user's sheet as root leaves it theirs, with its
// permissions.
TEST_F(SheetPdf, KeepsTheOwnerAndGroupOfAnotherUsersFile) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    constexpr uid_t kOtherUser = 65534; // nobody
    constexpr gid_t kOtherGroup = 65534;
    const fs::path pdf = folder_ / "sheet.pdf";
    std::ofstream(pdf) << "another user's sheet";
    ASSERT_EQ(chown(pdf.c_str(), kOtherUser, kOtherGroup), 0);
    ASSERT_EQ(chmod(pdf.c_str(), 0640), 0);
    TSheetSaveFailure failure;
    ASSERT_TRUE(Write(WorkedSheet(false, ","), pdf, failure)) << failure.Error.message();
    struct stat written {};
    ASSERT_EQ(stat(pdf.c_str(), &written), 0);
    EXPECT_EQ(written.st_uid, kOtherUser);
    EXPECT_EQ(written.st_gid, kOtherGroup);
    EXPECT_EQ(written.st_mode & 07777, 0640u);
    EXPECT_TRUE(Others(pdf).empty());
}

// A file with two names is refused as a whole rather than split: both
// names keep the one file with its old contents.
TEST_F(SheetPdf, RefusesAFileWithOtherNames) {
    const fs::path pdf = folder_ / "sheet.pdf";
    const fs::path other = folder_ / "issued.pdf";
    std::ofstream(pdf) << "the issued sheet";
    fs::create_hard_link(pdf, other);
    for (const fs::path &target : {pdf, folder_ / "link.pdf"}) {
        if (target != pdf)
            fs::create_symlink("sheet.pdf", target);
        SCOPED_TRACE(target.filename().string());
        TSheetSaveFailure failure;
        ASSERT_FALSE(Write(WorkedSheet(false, ","), target, failure));
        EXPECT_EQ(failure.Kind, TSheetSaveFailure::TKind::HardLinked);
        EXPECT_TRUE(fs::equivalent(pdf, other));
        EXPECT_EQ(fs::hard_link_count(pdf), 2u);
        std::ifstream kept(pdf);
        std::string text;
        std::getline(kept, text);
        EXPECT_EQ(text, "the issued sheet");
    }
    EXPECT_EQ(Others(folder_).size(), 3u); // the two names and the link
}

} // namespace
