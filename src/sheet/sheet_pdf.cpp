// libkalvera-sheet.so: the calculation sheet as a PDF file.
#include "sheet/sheet_entry.h"
#include "sheet/sheet_painter.h"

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

// Draws into `device` opened on a temporary file; the caller commits it.
bool WritePdf(const kalvera::TSheet &sheet, QSaveFile &file, std::string &error) {
    QPdfWriter pdf(&file);
    pdf.setResolution(kPdfResolution);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    pdf.setCreator(
        QString::fromUtf8(sheet.Program.data(), static_cast<qsizetype>(sheet.Program.size())));
    pdf.setTitle(QString::fromUtf8(sheet.Title.data(), static_cast<qsizetype>(sheet.Title.size())));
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
