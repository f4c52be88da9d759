// libkalvera-sheet.so: the calculation sheet as a PDF file.
#include "sheet/sheet_entry.h"
#include "ui/sheet_painter.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cstdio>

namespace {

constexpr int kPdfResolution = 1200; // dots per inch of the page's coordinates

QString Text(const std::string &text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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
// and the subject; this one repeats, as PDF/A requires, every entry Qt puts
// in the document information (title, creator, producer, creation date)
// with the same value, the date taken as Qt takes it, just before writing.
QByteArray XmpMetadata(const kalvera::TSheet &sheet, const QDateTime &created) {
    const auto escaped = [](const QString &text) { return text.toHtmlEscaped(); };
    const QString date = created.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
    QString xmp;
    xmp += QStringLiteral("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                          "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                          "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                          "<rdf:Description xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                          "rdf:about=\"\">\n<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">");
    xmp += escaped(Text(sheet.Title));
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

// Draws into `device` opened on a temporary file; the caller commits it.
bool WritePdf(const kalvera::TSheet &sheet, QSaveFile &file, std::string &error) {
    QPdfWriter pdf(&file);
    pdf.setResolution(kPdfResolution);
    // PDF/A-1b, for the archive: fonts embedded, colours device-independent.
    pdf.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    pdf.setCreator(Text(sheet.Program));
    pdf.setTitle(Text(sheet.Title));
    pdf.setDocumentXmpMetadata(XmpMetadata(sheet, QDateTime::currentDateTimeUtc()));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        error = "the PDF could not be started";
        return false;
    }
    PaintSheet(painter, pdf, sheet);
    return painter.end();
}

} // namespace

extern "C" bool KalveraWriteSheetPdf(const kalvera::TSheet &sheet, const char *path,
                                     std::string &error) {
    const QString target = QString::fromUtf8(path);
    const QFileInfo info(target);
    if (info.exists() && !info.isFile()) {
        error = "Не удалось сохранить " + std::string(path) + ": это не обычный файл";
        return false;
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        error =
            "Не удалось сохранить " + std::string(path) + ": " + file.errorString().toStdString();
        return false;
    }
    if (!WritePdf(sheet, file, error) || !file.commit()) {
        if (error.empty())
            error = "Не удалось сохранить " + std::string(path) + ": " +
                    file.errorString().toStdString();
        file.cancelWriting();
        return false;
    }
    return true;
}

namespace {

// A table tool has no one to read Qt's notes on its environment; only its
// critical messages reach standard error.
void CriticalOnly(QtMsgType type, const QMessageLogContext &, const QString &message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "kalvera-batch: %s\n", message.toLocal8Bit().constData());
}

} // namespace

extern "C" void *KalveraBeginDrawing() {
    if (QCoreApplication::instance() != nullptr)
        return nullptr;
    qInstallMessageHandler(CriticalOnly);
    // The fonts and the PDF engine need a GUI application, but never a screen.
    static int argc = 3;
    static char name[] = "kalvera-batch";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char *argv[] = {name, option, platform, nullptr};
    return new QGuiApplication(argc, argv);
}

extern "C" void KalveraEndDrawing(void *owner) {
    delete static_cast<QGuiApplication *>(owner);
}
