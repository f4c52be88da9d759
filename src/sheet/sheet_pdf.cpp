// libkalvera-sheet.so: the calculation sheet as a PDF file.
#include "sheet/sheet_entry.h"
#include "sheet/sheet_painter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cstdio>
#include <new>

namespace {

constexpr int kPdfResolution = 1200; // dots per inch of the page's coordinates

QString Text(const std::string &text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Draws into `buffer`. Throws what Qt throws, std::bad_alloc above all.
bool DrawInto(const kalvera::TSheet &sheet, QBuffer &buffer, QPdfWriter *&pdf, QPainter *&painter,
              std::string &error) {
    pdf = new QPdfWriter(&buffer);
    pdf->setResolution(kPdfResolution);
    pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    pdf->setCreator(Text(sheet.Program));
    pdf->setTitle(Text(sheet.Title));
    painter = new QPainter;
    if (!painter->begin(pdf)) {
        error = "the PDF writer could not be started";
        return false;
    }
    PaintSheet(*painter, *pdf, sheet);
    if (!painter->end()) {
        error = "the PDF writer could not finish the page";
        return false;
    }
    return true;
}

} // namespace

extern "C" TSheetDrawing KalveraDrawSheetPdf(const kalvera::TSheet &sheet, std::string &pdf,
                                             std::string &error) {
    // The painter and the writer live on the heap so that, when memory runs
    // out inside QPainter::end(), neither is destroyed: ~QPainter() would
    // end the page again, throw again while the first exception is in
    // flight, and abort the program. What they hold is left to the process,
    // whose end an exhausted memory brings.
    QBuffer *buffer = nullptr;
    QPdfWriter *writer = nullptr;
    QPainter *painter = nullptr;
    try {
        buffer = new QBuffer;
        buffer->open(QIODevice::WriteOnly);
        const bool drawn = DrawInto(sheet, *buffer, writer, painter, error);
        delete painter;
        painter = nullptr;
        delete writer;
        writer = nullptr;
        if (drawn)
            pdf.assign(buffer->data().constData(), static_cast<std::size_t>(buffer->size()));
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
    if (SheetFontDrawsRussian())
        return true;
    error = "no font with Cyrillic letters is installed (Liberation Sans or DejaVu Sans, Debian's "
            "fonts-liberation or fonts-dejavu-core); the sheets would have no text";
    return false;
}

extern "C" bool KalveraWriteSheetPdf(const kalvera::TSheet &sheet, const char *path,
                                     std::string &error) {
    const QString target = QString::fromUtf8(path);
    const QFileInfo info(target);
    if (info.exists() && !info.isFile()) {
        error = "Не удалось сохранить " + std::string(path) + ": это не обычный файл";
        return false;
    }
    std::string bytes;
    std::string reason;
    switch (KalveraDrawSheetPdf(sheet, bytes, reason)) {
    case TSheetDrawing::Drawn:
        break;
    case TSheetDrawing::OutOfMemory:
        error = "Не удалось сохранить " + std::string(path) + ": недостаточно памяти";
        return false;
    case TSheetDrawing::Failed:
        error = "Не удалось сохранить " + std::string(path) + ": " + reason;
        return false;
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        error =
            "Не удалось сохранить " + std::string(path) + ": " + file.errorString().toStdString();
        file.cancelWriting();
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
