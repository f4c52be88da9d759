// Saves the default calculation's sheet to the path it is given, through
// the window's own save (SaveSheetPdf): the process that
// save_interruption_test interrupts. Ends with 0 when saved, 1 when not.
#include "calc/calculation.h"
#include "report/sheet_builder.h"
#include "ui/sheet_output.h"

#include <QApplication>

#include <cstdio>
#include <variant>

int main(int argc, char *argv[]) {
    if (argc != 2)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    QApplication application(argc, argv);
    const kalvera::TRafterRequest request = kalvera::DefaultRequest(",");
    const kalvera::TCalculationOutcome outcome = kalvera::Calculate(request);
    const kalvera::TSheet sheet = kalvera::BuildSheet(
        request, std::get<kalvera::TCalculation>(outcome), {2026, 12, 1, 14, 30});
    QString error;
    QString detail;
    if (SaveSheetPdf(sheet, path, error, detail))
        return 0;
    std::fprintf(stderr, "%s\n", error.toUtf8().constData());
    return 1;
}
