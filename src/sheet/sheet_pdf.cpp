// libkalvera-sheet.so: the calculation sheet as a PDF file.
#include "sheet/file_replacement.h"
#include "sheet/pdf_information.h"
#include "sheet/sheet_entry.h"
#include "sheet/sheet_painter.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <memory>
#include <new>
#include <span>

namespace {

constexpr int kPdfResolution = 1200; // dots per inch of the page's coordinates

// Address space a sheet is drawn in, with room to spare: measured under
// address-space limits, drawing and writing one sheet takes under 40 MiB
// beyond what the loaded libraries hold. Qt's PDF writer does not check
// every allocation (embedding a font writes into a failed one), so the
// room is asked for before drawing: when it is not there, the sheet ends
// as exhausted memory instead of as a crash inside Qt.
constexpr std::size_t kDrawingHeadroom = std::size_t{64} << 20;

bool HeadroomAvailable() {
    // Reserved, never touched: only the address space is asked for.
    std::unique_ptr<char[]> room(new (std::nothrow) char[kDrawingHeadroom]);
    return room != nullptr;
}

QString Text(const std::string &text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The document's title: the sheet's, with the element mark when given.
QString DocumentTitle(const kalvera::TSheet &sheet) {
    QString title = Text(sheet.Title);
    if (!sheet.Particulars.Element.empty())
        title += QStringLiteral(" — ") + Text(sheet.Particulars.Element);
    return title;
}

// What the archive's catalogue shows besides the title: the object and the
// element when given, else what the sheet checks.
QString Subject(const kalvera::TSheet &sheet) {
    QStringList parts;
    if (!sheet.Particulars.Object.empty())
        parts << Text(sheet.Particulars.Object);
    if (!sheet.Particulars.Element.empty())
        parts << Text(sheet.Particulars.Element);
    parts << QStringLiteral("проверка прочности и прогиба по СНБ 5.05.01-2000");
    return parts.join(QStringLiteral(", "));
}

// The document's XMP metadata for PDF/A-1b. Qt's own would lack the author
// and the subject; this one repeats, as PDF/A requires, every entry of the
// document information (title, author, subject, creator, producer, creation
// date) with the same value (Information).
QByteArray XmpMetadata(const kalvera::TSheet &sheet, const QDateTime &created) {
    const auto escaped = [](const QString &text) { return text.toHtmlEscaped(); };
    const QString date = created.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
    QString xmp;
    xmp += QStringLiteral("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                          "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                          "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                          "<rdf:Description xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                          "rdf:about=\"\">\n<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">");
    xmp += escaped(DocumentTitle(sheet));
    xmp += QStringLiteral("</rdf:li></rdf:Alt></dc:title>\n");
    if (!sheet.Particulars.Designer.empty()) {
        xmp += QStringLiteral("<dc:creator><rdf:Seq><rdf:li>");
        xmp += escaped(Text(sheet.Particulars.Designer));
        xmp += QStringLiteral("</rdf:li></rdf:Seq></dc:creator>\n");
    }
    xmp += QStringLiteral("<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">");
    xmp += escaped(Subject(sheet));
    xmp += QStringLiteral("</rdf:li></rdf:Alt></dc:description>\n</rdf:Description>\n"
                          "<rdf:Description xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
                          "rdf:about=\"\" xmp:CreatorTool=\"");
    xmp += escaped(Text(sheet.Program));
    xmp += QStringLiteral("\" xmp:CreateDate=\"") + date + QStringLiteral("\" xmp:ModifyDate=\"") +
           date +
           QStringLiteral("\"/>\n<rdf:Description xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" "
                          "rdf:about=\"\" pdf:Producer=\"Qt ") +
           QString::fromLatin1(qVersion()) +
           QStringLiteral("\"/>\n<rdf:Description xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\" "
                          "rdf:about=\"\" pdfaid:part=\"1\" pdfaid:conformance=\"B\"/>\n"
                          "</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>");
    return xmp.toUtf8();
}

// The document information the metadata repeats (XmpMetadata).
TPdfInformation Information(const kalvera::TSheet &sheet, const QDateTime &created) {
    return {DocumentTitle(sheet),
            Text(sheet.Particulars.Designer),
            Subject(sheet),
            Text(sheet.Program),
            QStringLiteral("Qt ") + QString::fromLatin1(qVersion()),
            created.toString(QStringLiteral("'D:'yyyyMMddHHmmss'Z'"))};
}

// Draws `sheets` one after the other into `buffer`, the document named
// after the first. Throws what Qt throws, std::bad_alloc above all.
bool DrawInto(std::span<const kalvera::TSheet> sheets, const QDateTime &created, QBuffer &buffer,
              QPdfWriter *&pdf, QPainter *&painter, std::string &error) {
    const kalvera::TSheet &sheet = sheets.front();
    pdf = new QPdfWriter(&buffer);
    pdf->setResolution(kPdfResolution);
    // PDF/A-1b, for the archive: fonts embedded, colours device-independent.
    pdf->setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    pdf->setCreator(Text(sheet.Program));
    pdf->setTitle(DocumentTitle(sheet));
    pdf->setDocumentXmpMetadata(XmpMetadata(sheet, created));
    painter = new QPainter;
    if (!painter->begin(pdf)) {
        error = "the PDF writer could not be started";
        return false;
    }
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (i > 0 && !pdf->newPage()) {
            error = "the PDF writer could not start a page";
            return false;
        }
        PaintSheet(*painter, *pdf, sheets[i]);
    }
    if (!painter->end()) {
        error = "the PDF writer could not finish the page";
        return false;
    }
    return true;
}

} // namespace

extern "C" TSheetDrawing KalveraDrawSheetPdf(const kalvera::TSheet &sheet, std::string &pdf,
                                             std::string &error) {
    return KalveraDrawBookletPdf(&sheet, 1, pdf, error);
}

extern "C" TSheetDrawing KalveraDrawBookletPdf(const kalvera::TSheet *sheets, std::size_t count,
                                               std::string &pdf, std::string &error) {
    if (count == 0) {
        error = "a booklet of no sheets";
        return TSheetDrawing::Failed;
    }
    const std::span<const kalvera::TSheet> all(sheets, count);
    // The painter and the writer live on the heap so that, when memory runs
    // out inside QPainter::end(), neither is destroyed: ~QPainter() would
    // end the page again, throw again while the first exception is in
    // flight, and abort the program. What they hold is left to the process,
    // whose end an exhausted memory brings.
    QBuffer *buffer = nullptr;
    QPdfWriter *writer = nullptr;
    QPainter *painter = nullptr;
    if (!HeadroomAvailable())
        return TSheetDrawing::OutOfMemory;
    try {
        buffer = new QBuffer;
        buffer->open(QIODevice::WriteOnly);
        // One time for the metadata and the information that repeats it.
        const QDateTime created = QDateTime::currentDateTimeUtc();
        bool drawn = DrawInto(all, created, *buffer, writer, painter, error);
        delete painter;
        painter = nullptr;
        delete writer;
        writer = nullptr;
        if (drawn) {
            pdf.assign(buffer->data().constData(), static_cast<std::size_t>(buffer->size()));
            if (!AppendInformation(pdf, Information(all.front(), created))) {
                error = "the PDF writer's trailer could not be read";
                drawn = false;
            }
        }
        delete buffer;
        return drawn ? TSheetDrawing::Drawn : TSheetDrawing::Failed;
    } catch (const std::bad_alloc &) {
        return TSheetDrawing::OutOfMemory;
    } catch (...) {
        error = "the PDF writer failed";
        return TSheetDrawing::Failed;
    }
}

extern "C" bool KalveraCheckSheetFonts(std::string &error) {
    // Short of memory, Qt finds no font at all: that is exhausted memory,
    // not a machine without fonts.
    if (!HeadroomAvailable())
        throw std::bad_alloc();
    if (SheetFontDrawsRussian())
        return true;
    error = "no font with Cyrillic letters is installed (Liberation Sans or DejaVu Sans, Debian's "
            "fonts-liberation or fonts-dejavu-core); the sheets would have no text";
    return false;
}

extern "C" bool KalveraWriteSheetPdf(const kalvera::TSheet &sheet, const char *path,
                                     TSheetSaveFailure &failure) {
    return KalveraWriteBookletPdf(&sheet, 1, path, failure);
}

extern "C" bool KalveraWriteBookletPdf(const kalvera::TSheet *sheets, std::size_t count,
                                       const char *path, TSheetSaveFailure &failure) {
    const QFileInfo info(QString::fromUtf8(path));
    if (info.exists() && !info.isFile()) {
        failure = {TSheetSaveFailure::TKind::NotAFile, {}, {}};
        return false;
    }
    std::string bytes;
    std::string reason;
    switch (KalveraDrawBookletPdf(sheets, count, bytes, reason)) {
    case TSheetDrawing::Drawn:
        break;
    case TSheetDrawing::OutOfMemory:
        failure = {TSheetSaveFailure::TKind::OutOfMemory, {}, {}};
        return false;
    case TSheetDrawing::Failed:
        failure = {TSheetSaveFailure::TKind::Drawing, {}, reason};
        return false;
    }
    if (const std::error_code error = ReplaceFile(path, bytes)) {
        failure = {error == std::errc::too_many_links ? TSheetSaveFailure::TKind::HardLinked
                                                      : TSheetSaveFailure::TKind::System,
                   error,
                   {}};
        return false;
    }
    return true;
}

namespace {

// The name of the program that began drawing, for its messages.
std::string &ClientName() {
    static std::string name;
    return name;
}

// A table tool has no one to read Qt's notes on its environment; only its
// critical messages reach standard error.
void CriticalOnly(QtMsgType type, const QMessageLogContext &, const QString &message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s: %s\n", ClientName().c_str(), message.toLocal8Bit().constData());
}

} // namespace

extern "C" void *KalveraBeginDrawing(const char *client) {
    if (QCoreApplication::instance() != nullptr)
        return nullptr;
    ClientName() = client;
    qInstallMessageHandler(CriticalOnly);
    // The fonts and the PDF engine need a GUI application, but never a screen.
    static int argc = 3;
    static char *name = ClientName().data();
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char *argv[] = {name, option, platform, nullptr};
    return new QGuiApplication(argc, argv);
}

extern "C" void KalveraEndDrawing(void *owner) {
    delete static_cast<QGuiApplication *>(owner);
}
